#pragma once
// What the model-code dialogs' views build alike: dialog units in pixels, their painted fields
// and the OK / Cancel row at their foot.
#include <map>

class QDialog;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace orvane::gui {

class PaintedField;

// Dialog units in pixels (the template's font at 96 dots per inch, a little roomier).
int DluX(int dlu);
int DluY(int dlu);

// A painted field for the control id, named "control<id>" and kept in `fields` under its id.
PaintedField* AddPaintedField(int id, QWidget* parent, std::map<int, PaintedField*>* fields);

// OK (the default button) and Cancel, right-aligned, named "control1" and "control2" and
// wired to the dialog's accept and reject. `ok`, when given, receives the OK button.
QHBoxLayout* OkCancelRow(QDialog* dialog, const char* okText, const char* cancelText,
                         QPushButton** ok = nullptr);

}  // namespace orvane::gui
