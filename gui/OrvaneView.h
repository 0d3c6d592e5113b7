#pragma once
// The station's main screen: form 111 as a Qt widget. It draws what the station paints and
// holds (station/MainScreen.h) and forwards the operator's double-clicks on the recent-file
// grid. It never changes a source value.
#include <QWidget>
#include <map>
#include <string>
#include <vector>

#include "platform/OperatorSurface.h"
#include "station/LogBox.h"
#include "station/MainScreen.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QTableWidget;

namespace orvane {
class Station;
}

namespace orvane::gui {

class PaintedField;
class VerdictBox;

class COrvaneView : public QWidget {
    Q_OBJECT
  public:
    explicit COrvaneView(Station& station, QWidget* parent = nullptr);

    // The surface's calls, on the user-interface thread.
    void PaintField(int fieldId, const std::string& text, int height, Rgb textColour,
                    Rgb background);
    void ShowVerdict(int code);
    void AppendLog(const std::string& text, bool newline);

    // Takes over the screen state (TOLVA panel, boxes, grid) from the station.
    void SyncFromModel();

    // For tests and screenshots.
    PaintedField* Field(int fieldId) const;
    VerdictBox* Verdict() const { return verdict_; }
    QPlainTextEdit* Log() const { return log_; }
    const LogBox& LogModel() const { return logModel_; }
    QTableWidget* Grid() const { return grid_; }
    QWidget* Control(int id) const;
    QCheckBox* Box(int id) const;

    QSize sizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;

  private:
    void Build();
    void Place();
    void SyncBoxes(const std::vector<CheckBoxState>& states);

    Station& station_;
    std::map<int, PaintedField*> fields_;
    std::map<int, QWidget*> controls_;  // by id, every control with one
    std::map<int, QCheckBox*> boxes_;
    std::vector<std::pair<QWidget*, int>> placed_;  // widget, index in the layout table
    VerdictBox* verdict_ = nullptr;
    QPlainTextEdit* log_ = nullptr;
    LogBox logModel_;
    QTableWidget* grid_ = nullptr;
    QGroupBox* tolvaFrame_ = nullptr;
    QLabel* tolvaTitle_ = nullptr;
    QLabel* tolvaCounter_ = nullptr;
};

}  // namespace orvane::gui
