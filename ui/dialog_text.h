// Translating windows by the language layer: a dialog carries its template id, and each control
// its control id, as the widget properties "templateId" and "controlId", so that a language file's
// section for the template reaches them.
#pragma once
#include <QWidget>

// Tags a control with its control id and returns it, for use while a dialog is built.
template <typename W>
W* WithId(W* widget, int controlId) {
  widget->setProperty("controlId", controlId);
  return widget;
}

// Sets the dialog's title and its controls' texts from the active language, where it has them;
// without an active language nothing changes. Labels, buttons, check boxes and group boxes take
// their text; a label with word wrap keeps its line breaks.
void TranslateDialog(QWidget* dialog, int templateId);
