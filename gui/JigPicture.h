#pragma once
// The load dialog's picture of the DDC interface jig: the board with its numbered video ports
// (what each port takes written beneath it) and the cable to the PC's parallel port, drawn for
// the jig in use. A port that has a file in the current selection is ringed.
#include <QWidget>
#include <array>

#include "core/Enums.h"

namespace orvane::gui {

class JigPicture : public QWidget {
    Q_OBJECT
  public:
    JigPicture(InterfaceType jig, QWidget* parent);

    // Which of ports 1..5 have a file chosen.
    void SetChosen(const std::array<bool, 5>& chosen);

    QSize sizeHint() const override { return {430, 190}; }
    QSize minimumSizeHint() const override { return {360, 170}; }

    // The board's name and its number of ports, as the picture shows them.
    static const char* BoardName(InterfaceType jig);
    static int PortCount(InterfaceType jig);

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    InterfaceType jig_;
    std::array<bool, 5> chosen_{};
};

}  // namespace orvane::gui
