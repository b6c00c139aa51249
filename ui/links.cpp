/*
 * Link 1 gives the fixed download address and any other number the music shop search; OpenWebLink
 * hands the result to the desktop's URL opener.
 */
#include "ui/links.h"

#include <QDesktopServices>
#include <QUrl>

#include "disc/tracks.h"
#include "i18n/format_text.h"
#include "platform/text_util.h"

std::string WebLinkAddress(int link) {
  auto field = [](int column) {
    // Each field is cut to 63 bytes on a UTF-8 boundary before blanks become '+'.
    std::string text(CutUtf8(CommonSelectedText(gTrackList, column), 63));
    for (char& c : text)
      if (c == ' ') c = '+';
    return text;
  };
  return link == 1 ? std::string(kDownloadLinkUrl)
                   : FormatText(kMusicShopLinkUrl, {field(kColArtist), field(kColAlbum)});
}

void OpenWebLink(int link) { QDesktopServices::openUrl(QUrl(QString::fromUtf8(WebLinkAddress(link).c_str()))); }
