#include "gui/QtSurface.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <cstdio>

#include "gui/DialogViews.h"
#include "gui/MainWindow.h"
#include "gui/OrvaneView.h"
#include "platform/FileLookup.h"
#include "station/Station.h"

namespace orvane::gui {

namespace {

// The factory's files came from a case-insensitive file system: a name typed as "s2421hd" (the
// filter's ".ddc" then appended) opens the "S2421HD.DDC" on disk, as it did there.
class NoCaseFileDialog final : public QFileDialog {
  public:
    using QFileDialog::QFileDialog;
    void accept() override {
        const QStringList typed = selectedFiles();
        if (typed.size() == 1) {
            const FileLookup found = FindPathNoCase(typed.front().toStdString());
            auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (found.found() && found.path != typed.front().toStdString() && name)
                name->setText(QFileInfo(QString::fromStdString(found.path)).fileName());
        }
        QFileDialog::accept();
    }
};

}  // namespace

QtSurface::QtSurface(Station& station, QWidget* window, COrvaneView* view)
    : station_(station), window_(window), view_(view) {}

QtSurface::~QtSurface() {
    for (auto& [id, timer] : timers_) delete timer;
}

bool QtSurface::OnUiThread() const {
    return QThread::currentThread() == thread();
}

void QtSurface::PaintField(int fieldId, const std::string& text, int height, Rgb textColour,
                           Rgb background) {
    if (!OnUiThread()) {
        PostToUi([=, this] { view_->PaintField(fieldId, text, height, textColour, background); });
        return;
    }
    view_->PaintField(fieldId, text, height, textColour, background);
}

void QtSurface::ShowVerdict(int code) {
    if (!OnUiThread()) {
        PostToUi([this, code] { view_->ShowVerdict(code); });
        return;
    }
    view_->ShowVerdict(code);
}

void QtSurface::AppendLog(const std::string& text, bool newline) {
    if (!OnUiThread()) {
        PostToUi([this, text, newline] { view_->AppendLog(text, newline); });
        return;
    }
    view_->AppendLog(text, newline);
}

namespace {

// A box or dialog that waits for the operator is modal to the station's window alone, so that
// the simulated board's strip, which stands for the bench, stays in reach meanwhile.
class ModalToWindow {
  public:
    ModalToWindow(QWidget* window, QWidget* dialog) : frame_(qobject_cast<CMainFrame*>(window)) {
        dialog->setWindowModality(Qt::WindowModal);
        if (frame_) frame_->ModalOpened();
    }
    ~ModalToWindow() {
        if (frame_) frame_->ModalClosed();
    }
    ModalToWindow(const ModalToWindow&) = delete;
    ModalToWindow& operator=(const ModalToWindow&) = delete;

  private:
    QPointer<CMainFrame> frame_;
};

}  // namespace

MsgAnswer QtSurface::MessageBox(const std::string& text, const std::string& title,
                                MsgButtons buttons) {
    if (unattended_) return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
    QMessageBox box(window_);
    box.setWindowTitle(QString::fromStdString(title));
    box.setText(QString::fromStdString(text));
    switch (buttons) {
        case MsgButtons::Ok:
            box.setIcon(QMessageBox::Information);
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MsgButtons::YesNo:
            box.setIcon(QMessageBox::Question);
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case MsgButtons::OkCancel:
            box.setIcon(QMessageBox::Question);
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
    }
    const ModalToWindow modal(window_, &box);
    switch (box.exec()) {
        case QMessageBox::Yes:
            return MsgAnswer::Yes;
        case QMessageBox::No:
            return MsgAnswer::No;
        case QMessageBox::Cancel:
            return MsgAnswer::Cancel;
        default:
            break;
    }
    // Closing a Yes/No box by its title bar counts as No, an OK/Cancel box as Cancel.
    if (buttons == MsgButtons::YesNo && box.clickedButton() == nullptr) return MsgAnswer::No;
    if (buttons == MsgButtons::OkCancel && box.clickedButton() == nullptr) {
        return MsgAnswer::Cancel;
    }
    return MsgAnswer::Ok;
}

QString QtSurface::QtFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) break;
        out << parts[i];
    }
    return out.join(QStringLiteral(";;"));
}

QString QtSurface::DefaultSuffix(const std::string& filter) {
    // The first pattern of the first filter: "*.ddc" gives "ddc"; "*.*" or "a*.txt" nothing.
    const QStringList parts = QString::fromStdString(filter).split('|');
    if (parts.size() < 2) return {};
    const QString pattern = parts[1].section(';', 0, 0).trimmed();
    static const QRegularExpression kOneExtension(QStringLiteral("^\\*\\.([A-Za-z0-9]+)$"));
    const QRegularExpressionMatch match = kOneExtension.match(pattern);
    return match.hasMatch() ? match.captured(1) : QString();
}

std::vector<std::string> QtSurface::FileOpenBox(const FileOpenRequest& request) {
    if (unattended_) return {};
    const QString dir = QString::fromStdString(
        request.initialDir.empty() ? station_.Options().workingDir : request.initialDir);
    // A file dialog of its own, so that a name typed without its extension gets the filter's.
    NoCaseFileDialog box(window_, QString::fromStdString(request.title), dir,
                         QtFilter(request.filter));
    box.setObjectName(QStringLiteral("fileOpenBox"));
    box.setOption(QFileDialog::DontUseNativeDialog);  // the same name rules on every desktop
    box.setAcceptMode(QFileDialog::AcceptOpen);
    box.setFileMode(request.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    box.setDefaultSuffix(DefaultSuffix(request.filter));
    std::vector<std::string> chosen;
    if (box.exec() != QDialog::Accepted) return chosen;
    for (const QString& f : box.selectedFiles()) {
        chosen.push_back(f.toStdString());
        if (!request.multiSelect) break;
    }
    return chosen;
}

DialogResult QtSurface::RunDialog(DialogLogic& dialog) {
    if (unattended_) return RunUnattended(dialog);
    std::unique_ptr<QDialog> view = CreateDialogView(dialog, window_);
    if (!view) return DialogResult::Cancel;
    const ModalToWindow modal(window_, view.get());
    return view->exec() == QDialog::Accepted ? DialogResult::Ok : DialogResult::Cancel;
}

DialogResult QtSurface::AnswerWithDefault(DialogLogic& dialog) {
    // Enter presses a dialog's default button; a dialog that takes no Enter is cancelled.
    ActionOutcome outcome = dialog.Act(action::Key("Enter"));
    if (!outcome.closed) outcome = dialog.Act(action::Click(kIdCancel));
    return outcome.closed ? outcome.result : DialogResult::Cancel;
}

DialogResult QtSurface::RunUnattended(DialogLogic& dialog) {
    if (dialog.TemplateId() != grabDialog_ || grabDialogFile_.empty())
        return AnswerWithDefault(dialog);
    // The dialog to grab is shown as the operator would see it, grabbed once it is drawn, and
    // then answered as Enter would answer it.
    for (const DialogAction& a : grabDialogActions_) dialog.Act(a);
    std::unique_ptr<QDialog> view = CreateDialogView(dialog, window_);
    if (!view) return AnswerWithDefault(dialog);
    DialogResult result = DialogResult::Cancel;
    QDialog* shown = view.get();
    QTimer::singleShot(400, shown, [&, shown] {
        QApplication::processEvents();
        if (!shown->grab().save(QString::fromStdString(grabDialogFile_)))
            std::fprintf(stderr, "orvane: cannot write %s\n", grabDialogFile_.c_str());
        grabDialogFile_.clear();  // one grab
        result = AnswerWithDefault(dialog);
        shown->done(QDialog::Rejected);
    });
    view->exec();
    return result;
}

void QtSurface::PumpMessages() {
    QCoreApplication::processEvents();
}

void QtSurface::PostToUi(std::function<void()> work) {
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

void QtSurface::SetTimer(int id, int periodMs, std::function<void()> onTick) {
    KillTimer(id);  // a timer set again with its id replaces the old one
    auto* timer = new QTimer;
    timer->setInterval(periodMs);
    connect(timer, &QTimer::timeout, this, std::move(onTick));
    timers_[id] = timer;
    timer->start();
}

void QtSurface::KillTimer(int id) {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    it->second->stop();
    it->second->deleteLater();
    timers_.erase(it);
}

}  // namespace orvane::gui
