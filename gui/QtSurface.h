#pragma once
// The Qt operator surface: the station's one way to the operator, drawn on the main window.
// Calls from the start-switch worker (verdicts, log, posted work) are handed to the
// user-interface thread.
#include <QObject>
#include <map>
#include <string>

#include "platform/OperatorSurface.h"

class QTimer;
class QWidget;

namespace orvane {
class Station;
}

namespace orvane::gui {

class COrvaneView;

class QtSurface final : public QObject, public OperatorSurface {
    Q_OBJECT
  public:
    // window: parent of boxes and dialogs; view: the main screen.
    QtSurface(Station& station, QWidget* window, COrvaneView* view);
    ~QtSurface() override;

    void PaintField(int fieldId, const std::string& text, int height, Rgb textColour,
                    Rgb background) override;
    void ShowVerdict(int code) override;
    void AppendLog(const std::string& text, bool newline) override;
    MsgAnswer MessageBox(const std::string& text, const std::string& title,
                         MsgButtons buttons) override;
    std::vector<std::string> FileOpenBox(const FileOpenRequest& request) override;
    DialogResult RunDialog(DialogLogic& dialog) override;
    void PumpMessages() override;
    void PostToUi(std::function<void()> work) override;
    void SetTimer(int id, int periodMs, std::function<void()> onTick) override;
    void KillTimer(int id) override;

    // Unattended (a window grab): boxes and dialogs are answered with their defaults unseen
    // (a dialog as Enter answers it, else cancelled), file-open boxes are cancelled.
    void SetUnattended(bool on) { unattended_ = on; }
    // Unattended, the first dialog of this template is shown and grabbed into file before it
    // is answered.
    void GrabDialog(int templateId, const std::string& file) {
        grabDialog_ = templateId;
        grabDialogFile_ = file;
    }

    // "DDC Files (*.ddc)|*.ddc|All Files (*.*)|*.*||" -> "DDC Files (*.ddc);;All Files (*.*)"
    static QString QtFilter(const std::string& filter);
    // The extension a typed name gets: the filter's first pattern "*.ddc" gives "ddc".
    static QString DefaultSuffix(const std::string& filter);

  private:
    bool OnUiThread() const;
    DialogResult RunUnattended(DialogLogic& dialog);
    static DialogResult AnswerWithDefault(DialogLogic& dialog);

    Station& station_;
    QWidget* window_;
    COrvaneView* view_;
    std::map<int, QTimer*> timers_;
    bool unattended_ = false;
    int grabDialog_ = -1;
    std::string grabDialogFile_;
};

}  // namespace orvane::gui
