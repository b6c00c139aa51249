// The web addresses the program opens: the MP3 encoder's and Monkey's Audio's home pages, and the
// two links of the rip progress dialog (a free music download site, and a music shop's search that
// takes the selected tracks' artist). The program's own pages are the topics of its help file.
#pragma once
#include <string>

constexpr const char kEncoderDownloadUrl[] = "https://lame.sourceforge.io/";
constexpr const char kApeHomepageUrl[] = "https://www.monkeysaudio.com/";
constexpr const char kDownloadLinkUrl[] = "https://www.jamendo.com/";
constexpr const char kMusicShopLinkUrl[] = "https://bandcamp.com/search?q=%s";

// The address of link 1 (download) or link 2 (music shop with the selected rows' common artist,
// blanks given as "+").
std::string WebLinkAddress(int link);
// Opens link 1 or link 2 in the desktop's browser.
void OpenWebLink(int link);
