#include "naming/row_text.h"

#include <string_view>

#include "disc/track_list.h"

namespace {

std::string CutUtf8(std::string_view text, size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  size_t n = maxBytes;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return std::string(text.substr(0, n));
}

}  // namespace

std::string RowText(int row, int column, size_t maxBytes) {
  return CutUtf8(gTrackList.GetCell(row, column), maxBytes);
}

std::string CommonSelectedText(int column, size_t maxBytes) {
  if (gTrackList.NoDisc()) return {};
  int row = gTrackList.NextSelected(-1);
  if (row < 0) return RowText(0, column, maxBytes);
  std::string common = gTrackList.GetCell(row, column);
  while ((row = gTrackList.NextSelected(row)) >= 0)
    if (gTrackList.GetCell(row, column) != common) return {};
  return CutUtf8(common, maxBytes);
}
