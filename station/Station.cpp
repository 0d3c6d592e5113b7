#include "station/Station.h"

namespace orvane {

namespace {
// Until a front end attaches, nothing is shown.
class DetachedSurface final : public OperatorSurface {
public:
    void PaintField(int, const std::string&, int, Rgb, Rgb) override {}
    void ShowVerdict(int) override {}
    void AppendLog(const std::string&, bool) override {}
    MsgAnswer MessageBox(const std::string&, const std::string&, MsgButtons b) override {
        return b == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Cancel;
    }
    std::vector<std::string> FileOpenBox(const FileOpenRequest&) override { return {}; }
    DialogResult RunDialog(DialogLogic&) override { return DialogResult::Cancel; }
    void PumpMessages() override {}
    void PostToUi(std::function<void()> work) override { work(); }
    void SetTimer(int, int, std::function<void()>) override {}
    void KillTimer(int) override {}
};
DetachedSurface& Detached() {
    static DetachedSurface surface;  // stateless
    return surface;
}
}  // namespace

Station::Station(StationOptions options, Clock& clock)
    : options_(std::move(options)), clock_(clock), ui_(&Detached()) {}

Station::~Station() = default;

}  // namespace orvane
