/*
 * Holds the built-in English texts as a fixed table of id and string_view pairs and returns a copy
 * of one by id. The sv suffix gives each view the full length of its literal. Embedded zero bytes
 * therefore reach the returned string, including the separators of the zero-separated lists such
 * as ids 1, 31 and 36 and their closing double zero. Building the string from a plain char pointer
 * would stop at the first zero. Ids have gaps (38, 44 and 64 are absent), so the table is searched
 * rather than indexed. GetText in language.cpp calls BuiltInText when the active language file has
 * no text for an id.
 */
#include "i18n/text.h"

#include <string_view>
#include <utility>

using namespace std::literals;

namespace {

// Built-in English texts by text id. Some are lists of zero-separated strings, and keep them.
const std::pair<int, std::string_view> kBuiltInTexts[] = {
    {1, "Refresh\0Rip!\0ID3 Tag\0freedb\0\0"sv},
    {2, "Welcome to Brindleworth!"sv},
    {3, "Error"sv},
    {4, "No CD in current drive"sv},
    {5, "Data Track"sv},
    {6, "Track %d"sv},
    {7, "Do you want to query the freedb for track information about this CD?"sv},
    {8, "Remaining time: %d:%02d"sv},
    {9, "Remaining: %d:%02d:%02d"sv},
    {10, "Close"sv},
    {11, "%d KB read/%d KB written %d.%02dx (%d KB/s)"sv},
    {12, "Directory"sv},
    {13, "Format"sv},
    {14, "Options"sv},
    {15, "Normalization"sv},
    {16, "Post-Process"sv},
    {17, "Rip..."sv},
    {18, "Select destination folder:"sv},
    {19, "Naming"sv},
    {20, "freedb"sv},
    {21, "CD Drives"sv},
    {22, "Misc"sv},
    {23, "Configuration..."sv},
    {24, "Do you really want to restore the default settings?"sv},
    {25, "Connect..."sv},
    {26, "Sites..."sv},
    {27, "You must insert a CD that has audio tracks on it!"sv},
    {28, "Could not detect any usable audio extraction method!"sv},
    {29, "Vendor:\t\t%s\nModel:\t\t%s\nRevision:\t%s\nInterface:\t%s\nBuffer size:\t%d KB"sv},
    {30, "HA:\t%d\nTGT:\t%d\nLUN:\t%d\nDrive:\t%c\nSpeed:\t%dX"sv},
    {31, "SFV Checksum Files (*.sfv)\0*.sfv\0All Files (*.*)\0*.*\0\0"sv},
    {32, "Select SFV File..."sv},
    {33, "Verifing Files..."sv},
    {34, "Raw Audio Data (*.raw)"sv},
    {35, "Command Line Encoder Interface (*.*)"sv},
    {36, "Executables (*.exe)\0*.exe\0All Files (*.*)\0*.*\0\0"sv},
    {37, "Select Encoder..."sv},
    {39, "Querying the freedb..."sv},
    {40, "No CD information found."sv},
    {41, "freedb Request"sv},
    {42, "Reading freedb entry..."sv},
    {43, "Welcome to the freedb Submission Wizard!"sv},
    {45, "Email Address"sv},
    {46, "Disc Information"sv},
    {47, "CD Category"sv},
    {48, "Track Titles"sv},
    {49, "Ready to Submit"sv},
    {50, "Submitting..."sv},
    {51, "Submit complete"sv},
    {52, "You must specify a valid Email address in order to submit CD information to the freedb!"sv},
    {53, "You must specify at least a valid disc title in order to submit this CD information to the freedb!"sv},
    {54,
     "You must not leave the default track name setting (i.e. 'Track x')\n if you want to submit this CD information to the freedb!"sv},
    {55, "%s\n\nError code: %ld"sv},
    {56, "Brindleworth SCSI Pass Through Error"sv},
    {57, "Skipping data track %d..."sv},
    {58, "Ripping track %d as '%s'..."sv},
    {59, "Scanning for maximum peak value..."sv},
    {60, "0 KB read/0 KB written 0.00x (0 KB/s)"sv},
    {61, "Operation canceled by user."sv},
    {62, "Track %d ripped successfully."sv},
    {63, "ERROR: Process canceled."sv},
    {65, "Verifying %s..."sv},
    {66, "Error opening file!"sv},
    {67, "File check Ok!"sv},
    {68, "File is invalid!"sv},
    {69, "%d Track(s)"sv},
    {70, "%d Track(s) selected."sv},
    {71, "Monkey's Audio Lossless Compressor (*.ape)"sv},
    {72, "Rip Mode"sv},
    {73, "Paranoia"sv},
    {74, "MPEG-AAC Advanced Audio Coding (*.aac)"sv},
    {75, "Querying MusicBrainz..."sv},
    {76, "MusicBrainz Request"sv},
    {77, "Could not connect to the MusicBrainz server!"sv},
    {78, "Error during MusicBrainz request!"sv},
    {79, "Multiple MusicBrainz releases"sv},
    {80, "Not in MusicBrainz. Add the disc to its release at:"sv},
};

}  // namespace

// A linear scan over the table in which the first entry with the id wins, so the table needs no
// sorting. The std::string is built from the view with its length, which copies every zero byte.
std::string BuiltInText(int id) {
  for (const auto& [textId, text] : kBuiltInTexts)
    if (textId == id) return std::string(text);
  // Ids absent from the table give an empty string, and GetText passes it on unchanged.
  return {};
}
