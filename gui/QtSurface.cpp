#include "gui/QtSurface.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include "gui/DialogViews.h"
#include "gui/MainWindow.h"
#include "gui/OrvaneView.h"
#include "station/Station.h"

namespace orvane::gui {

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

std::vector<std::string> QtSurface::FileOpenBox(const FileOpenRequest& request) {
    if (unattended_) return {};
    const QString dir = QString::fromStdString(
        request.initialDir.empty() ? station_.Options().workingDir : request.initialDir);
    const QString title = QString::fromStdString(request.title);
    const QString filter = QtFilter(request.filter);
    std::vector<std::string> chosen;
    if (request.multiSelect) {
        for (const QString& f : QFileDialog::getOpenFileNames(window_, title, dir, filter)) {
            chosen.push_back(f.toStdString());
        }
    } else {
        const QString f = QFileDialog::getOpenFileName(window_, title, dir, filter);
        if (!f.isEmpty()) chosen.push_back(f.toStdString());
    }
    return chosen;
}

DialogResult QtSurface::RunDialog(DialogLogic& dialog) {
    if (unattended_) return DialogResult::Cancel;
    std::unique_ptr<QDialog> view = CreateDialogView(dialog, window_);
    if (!view) return DialogResult::Cancel;
    const ModalToWindow modal(window_, view.get());
    return view->exec() == QDialog::Accepted ? DialogResult::Ok : DialogResult::Cancel;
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
