#include "naming/row_text.h"

#include "disc/track_list.h"
#include "platform/text_util.h"

std::string RowText(int row, int column, size_t maxBytes) {
  return std::string(CutUtf8(gTrackList.GetCell(row, column), maxBytes));
}
