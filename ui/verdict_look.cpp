#include "ui/verdict_look.h"

#include "i18n/format_text.h"
#include "i18n/language.h"
#include "ui/icons.h"
#include "ui/qt_text.h"

namespace {

constexpr int kProgressTemplate = 100;

struct VerdictLook {
  AppIconId Icon;
  int TextId;  // in the progress dialog's section of a language file
};

// Indexed by the verdict's value.
constexpr VerdictLook kLooks[] = {
    {kIconVerdictAccurate, 130},   {kIconVerdictConsistent, 131}, {kIconVerdictUnverified, 132},
    {kIconVerdictSuspicious, 133}, {kIconVerdictFailed, 134},
};

const VerdictLook& Look(TrackVerdict verdict) { return kLooks[static_cast<size_t>(verdict)]; }

}  // namespace

QString ProgressText(int controlId, const char* english) {
  const auto text = DialogText(kProgressTemplate, controlId);
  return text ? Q(text->substr(0, text->find('\0'))) : QString::fromUtf8(english);
}

QIcon VerdictIcon(TrackVerdict verdict) { return AppIcon(Look(verdict).Icon); }

QString VerdictName(TrackVerdict verdict) { return ProgressText(Look(verdict).TextId, VerdictWord(verdict)); }

QString VerdictRowText(const RipTrackResult& track) {
  QString row = Q(FormatText(S(ProgressText(135, "Track %d: %s")), {track.Number, S(VerdictName(track.Verdict))}));
  // One line: a reason of several lines (an error text) is joined.
  for (size_t i = 0; i < track.Reasons.size(); ++i)
    row += (i ? QStringLiteral("; ") : QStringLiteral(" \u2014 ")) +
           Q(track.Reasons[i]).replace(QLatin1Char('\n'), QLatin1Char(' '));
  return row;
}
