// Language files (*.lng): made active, then every text read from them, unescaped and formatted as
// the program formats it, the language list and a dialog's texts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_file.h"
#include "i18n/format_text.h"
#include "i18n/language.h"
#include "i18n/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!SetActiveLanguage(WriteFuzzFile("lang.lng", data, size))) return 0;
  for (int id = 1; id <= 74; ++id)
    if (FormatText(GetText(id), {42, "text", 'c'}).size() > kFormatMaxResult) std::abort();
  ScanLanguageFiles(FuzzFolder());
  DialogText(200, 201);
  SetActiveLanguage("");
  return 0;
}
