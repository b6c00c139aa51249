#include <cstring>

#include "config/settings.h"

void SetTextField(char* field, int fieldSize, const char* text) {
  if (fieldSize <= 0) return;
  size_t n = std::strlen(text);
  size_t room = static_cast<size_t>(fieldSize) - 1;
  if (n > room) {
    n = room;
    // Never leave half a UTF-8 character at the end.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  }
  std::memcpy(field, text, n);
  field[n] = 0;
}
