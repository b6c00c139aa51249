// The ACM options panel on the offscreen platform: the codecs the ACM lists, the remembered codec
// and format found again, another codec's formats on a change, OK storing the names and Cancel
// storing nothing, and the panel the Options page makes for the module.
#include "ui/settings/acm_panel.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

#include "config/settings.h"
#include "ui/qt_text.h"

namespace {

QComboBox* Combo(QWidget& panel, int id) {
  for (QComboBox* box : panel.findChildren<QComboBox*>())
    if (box->property("controlId").toInt() == id) return box;
  return nullptr;
}

QStringList Items(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

}  // namespace

class AcmPanelTest : public QObject {
  Q_OBJECT

 private slots:
  void RemembersTheCodecAndTheFirstFormatThatBeginsWithTheStoredOne() {
    Settings settings{};
    SetTextField(settings.ACMCodec, "MS-ADPCM");
    SetTextField(settings.ACMFormat, "44,100 KHZ, 4 bit, s");  // a prefix, in other case
    AcmPanel panel(settings);
    QComboBox* codec = Combo(panel, 2901);
    QComboBox* format = Combo(panel, 2902);
    QVERIFY(codec && format);
    // Codecs only: the PCM converter is not one.
    QCOMPARE(Items(codec), QStringList({"MS-ADPCM", "IMA ADPCM", "GSM 6.10", "CCITT G.711", "MPEG Layer-3"}));
    QCOMPARE(codec->currentText(), QStringLiteral("MS-ADPCM"));
    QCOMPARE(Items(format), QStringList({"44,100 kHz, 4 Bit, Mono", "44,100 kHz, 4 Bit, Stereo"}));
    QCOMPARE(format->currentText(), QStringLiteral("44,100 kHz, 4 Bit, Stereo"));
    bool detailsShown = false;
    for (QLabel* label : panel.findChildren<QLabel*>())
      detailsShown |= label->property("controlId").toInt() == 2903 &&
                      label->text().startsWith(QStringLiteral("Microsoft ADPCM CODEC\n"));
    QVERIFY(detailsShown);

    // Another codec: its formats, the first chosen; OK stores both names.
    codec->setCurrentIndex(codec->findText(QStringLiteral("MPEG Layer-3")));
    emit codec->activated(codec->currentIndex());
    QCOMPARE(format->count(), 28);
    QCOMPARE(format->currentText(), QStringLiteral("32 kBit/s, 44,100 Hz, Stereo"));
    format->setCurrentIndex(format->findText(QStringLiteral("192 kBit/s, 44,100 Hz, Mono")));
    Settings stored = settings;
    panel.Ok(stored);
    QCOMPARE(QString::fromUtf8(stored.ACMCodec), QStringLiteral("MPEG Layer-3"));
    QCOMPARE(QString::fromUtf8(stored.ACMFormat), QStringLiteral("192 kBit/s, 44,100 Hz, Mono"));
  }

  void AnUnknownCodecSelectsNothing() {
    Settings settings{};
    SetTextField(settings.ACMCodec, "ms-adpcm");
    SetTextField(settings.ACMFormat, "44,100 kHz");
    AcmPanel panel(settings);
    QCOMPARE(Combo(panel, 2901)->currentIndex(), -1);
    QCOMPARE(Combo(panel, 2902)->count(), 0);
  }

  void TheOptionsPageMakesThePanelForTheModule() {
    Settings settings{};
    OutputModule acm{};
    acm.OptionsDialogId = kAcmPanelTemplate;
    QWidget parent;
    OptionsPanel* panel = CreateOptionsPanel(acm, settings, &parent);
    QVERIFY(qobject_cast<AcmPanel*>(panel));
  }
};

QTEST_MAIN(AcmPanelTest)
#include "acm_panel_test.moc"
