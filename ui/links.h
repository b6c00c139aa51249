// The web addresses the program opens: the maker's pages and the two links of the rip progress
// dialog (the second fills in the selected tracks' artist).
#pragma once

constexpr const char kHomepageUrl[] = "https://brindleworth.example.org/";
constexpr const char kEncoderDownloadUrl[] = "https://brindleworth.example.org/encoders/";
constexpr const char kDownloadLinkUrl[] = "https://music.example.org/download/";
constexpr const char kMusicShopLinkUrl[] = "https://music.example.org/search?artist=%s";

// Opens link 1 (download) or link 2 (music shop with the selected rows' common artist, blanks
// given as "+") in the desktop's browser.
void OpenWebLink(int link);
