#pragma once
// A surface with no operator in front of it: nothing is drawn, a question is answered No,
// any other box with the answer given at construction, posted work runs at once, and no
// timer fires. Programs without a window build on it and override what they do show.
#include "platform/OperatorSurface.h"

namespace orvane {

class NullSurface : public OperatorSurface {
  public:
    explicit NullSurface(MsgAnswer otherBoxes = MsgAnswer::Cancel) : otherBoxes_(otherBoxes) {}

    void PaintField(int, const std::string&, int, Rgb, Rgb) override {}
    void ShowVerdict(int) override {}
    void AppendLog(const std::string&, bool) override {}
    MsgAnswer MessageBox(const std::string&, const std::string&, MsgButtons buttons) override {
        return buttons == MsgButtons::YesNo ? MsgAnswer::No : otherBoxes_;
    }
    std::vector<std::string> FileOpenBox(const FileOpenRequest&) override { return {}; }
    DialogResult RunDialog(DialogLogic&) override { return DialogResult::Cancel; }
    void PumpMessages() override {}
    void PostToUi(std::function<void()> work) override { work(); }
    void SetTimer(int, int, std::function<void()>) override {}
    void KillTimer(int) override {}

  private:
    MsgAnswer otherBoxes_;
};

}  // namespace orvane
