#pragma once
// The "Environment Setup" sheet's window: one tab per page, each page's controls built from
// its control table (drop lists, check boxes, buttons, fixed texts in their group boxes), and
// OK / Cancel. Every change goes to the page logic; all controls are redrawn from it.
#include <QDialog>
#include <map>

#include "station/Environment.h"

class QTabWidget;
class QWidget;

namespace orvane {

class EnvironmentSheetView : public QDialog {
    Q_OBJECT
  public:
    EnvironmentSheetView(CEnvironment& logic, QWidget* parent);

    QTabWidget* Tabs() const { return tabs_; }
    // The widget of control id on page index (0 System Ini., 1 Scanner), or null.
    QWidget* ControlWidget(int page, int id) const;

  private:
    QWidget* BuildPage(int page);
    void Refresh();

    CEnvironment& logic_;
    QTabWidget* tabs_;
    std::map<std::pair<int, int>, QWidget*> widgets_;  // (page, id) -> widget
};

}  // namespace orvane
