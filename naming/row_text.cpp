/*
 * Reads one track-table cell, cut to a byte limit without splitting a UTF-8 character.
 */
#include "naming/row_text.h"

#include "platform/text_util.h"

std::string RowText(const TrackList& list, int row, int column, size_t maxBytes) {
  return std::string(CutUtf8(list.GetCell(row, column), maxBytes));
}
