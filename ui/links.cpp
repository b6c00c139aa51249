#include "ui/links.h"

#include <QDesktopServices>
#include <QUrl>

#include "disc/tracks.h"
#include "i18n/format_text.h"
#include "platform/text_util.h"

void OpenWebLink(int link) {
  auto field = [](int column) {
    std::string text(CutUtf8(CommonSelectedText(column), 63));
    for (char& c : text)
      if (c == ' ') c = '+';
    return text;
  };
  const std::string address =
      link == 1 ? std::string(kDownloadLinkUrl) : FormatText(kMusicShopLinkUrl, {field(kColArtist), field(kColAlbum)});
  QDesktopServices::openUrl(QUrl(QString::fromUtf8(address.c_str())));
}
