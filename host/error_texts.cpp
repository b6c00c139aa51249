/*
 * Turns an error number into the text of the error box. The active language's text for that number
 * is used when there is one, and otherwise the built-in English string.
 */
#include "host/host.h"
#include "i18n/language.h"

namespace {

// Indexed by number minus one, so the entries must stay in ErrorNumber order, and a new number
// needs its text added here at the same position.
const char* const kBuiltInErrors[kErrorCount] = {
    "Error creating the Main Window. Very odd!",
    "Error loading ASPI. Make sure ASPI is installed and up to date.\nSee readme.txt for information on how "
    "to update your ASPI drivers.",
    "Error loading config. Reinstallation of Brindleworth is recommended.",
    "Could not read the table of contents (TOC) of the current CD drive.\nMake sure that you have inserted a "
    "readable cd into the current drive.",
    "No supported CD drives were found in your PC. Either they are not properly set up or they are not yet "
    "supported by Brindleworth.",
    "You did not select any audio tracks! Try again...",
    "Error creating thread!",
    "Error allocating buffers. You may not have enough memory.",
    "Error intializing output module! Make sure all installation files are present and that the output "
    "directory contains a valid path.",
    "Error reading audio data from the current CD.\nIt is possible that this drive does not support any "
    "digital audio extraction.",
    "Error encoding audio data!",
    "Error closing output!",
    "Could not connect to freedb server!",
    "Error during freedb request!",
    "Error loading WINSOCK.DLL!\nfreedb request failed.",
    "Error creating playlist!",
    "Error creating directory!",
    "The specified directory does not exist!\nUse the 'Create Directory' option to avoid this error.",
    "Error creating the SFV checksum file!",
    "Could not open SFV file!",
    "Error saving configuration!",
    "Error during freedb submission!\nSubmission was unsuccessful or rejected by the server.",
    "Brindleworth failed to access your CD drive using SPTI due to a lack of user privileges.\nIf you are "
    "using Windows NT/2000/XP, make sure that you are logged in with administrator priveleges or install a "
    "3rd party ASPI layer.\nSee the manual for more help.",
};

}  // namespace

std::string ErrorText(int number) {
  // Zero, negative numbers and numbers past kErrorCount get an empty text; this check also keeps
  // the array index below in range.
  if (number < 1 || number > kErrorCount) return {};
  // A translated error is used unchanged, without escapes. A language file that lacks it shows the
  // English text rather than an empty box.
  if (auto translated = LanguageValue("2", std::to_string(number), 1024)) return *translated;
  // Number 1 reads index 0 and number 23 reads index 22, the last entry.
  return kBuiltInErrors[number - 1];
}
