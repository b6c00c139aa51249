// A group box of radio buttons or check boxes, each tagged with its control id, which is also its id
// in the button group (so checkedId() names the control).
#pragma once
#include <initializer_list>
#include <utility>

class QButtonGroup;
class QGroupBox;
class QWidget;

QGroupBox* ButtonGroupBox(QButtonGroup* group, int boxId, const char* title,
                          std::initializer_list<std::pair<int, const char*>> buttons, bool radios, QWidget* parent);
