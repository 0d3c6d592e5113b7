#pragma once
// The simulated digital I/O board as the operator sees it, through its front panel: a start
// switch to press and release, and the board's lamps (scanner trigger, OK, NG, second scanner).
#include <QToolBar>
#include <cstdint>

class QPushButton;

namespace orvane {
class FrontPanel;
}

namespace orvane::gui {

class Lamp;

class DioPanel : public QToolBar {
    Q_OBJECT
  public:
    DioPanel(FrontPanel& panel, QWidget* parent);
    ~DioPanel() override;

    QPushButton* StartSwitch() const { return start_; }
    bool LampLit(int bit) const;

  private:
    void Show(std::uint8_t inputs, std::uint8_t outputs);

    FrontPanel& panel_;
    QPushButton* start_;
    Lamp* input_;
    Lamp* lamps_[4];
    int listenerId_ = 0;
};

}  // namespace orvane::gui
