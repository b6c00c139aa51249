// "Welcome to Brindleworth!": shown at start-up when no MP3 encoder library can be loaded; offers
// the encoder download page. "Don't ask me again" sets NoEncoderRemind.
#pragma once
#include <QDialog>

class QCheckBox;

class EncoderReminder : public QDialog {
 public:
  explicit EncoderReminder(QWidget* owner);
  QCheckBox* DontAsk() const { return dontAsk_; }

 private:
  QCheckBox* dontAsk_;
};

// Neither encoder library loads from the program folder (bladeenc first, lame_enc only then).
bool NoMp3EncoderFound();
