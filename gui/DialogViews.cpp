/*
 * Chooses the window for a dialog's logic object by its template id. A table pairs each id with a
 * factory that checks the logic's real class before building the view. When no row matches, or the
 * class check fails, the generic view is built instead.
 */
#include "gui/DialogViews.h"

#include "gui/AboutDlgView.h"
#include "gui/DdcInfoDlgView.h"
#include "gui/EnvironmentSheetView.h"
#include "gui/GenericDialogView.h"
#include "gui/HexViewDlgView.h"
#include "gui/IoTestDlgView.h"
#include "gui/LoadEdidFileView.h"
#include "gui/ModelInfoDlgView.h"
#include "gui/SelectModelCodeView.h"
#include "gui/SequenceDlgView.h"
#include "gui/WeekInputView.h"

namespace orvane {

namespace {

// The view of one template, for its logic class.
template <class View, class Logic>
std::unique_ptr<QDialog> Make(DialogLogic& logic, QWidget* parent) {
    // The template id alone does not prove the class, so the cast is checked; null tells the
    // caller to go on looking.
    auto* typed = dynamic_cast<Logic*>(&logic);
    if (!typed) return nullptr;
    return std::make_unique<View>(*typed, parent);
}

// Holds a plain function pointer, so the instances of Make, which differ in view and logic type,
// share one signature and fit in one table.
struct ViewRow {
    int templateId;
    std::unique_ptr<QDialog> (*make)(DialogLogic&, QWidget*);
};

const ViewRow kViews[] = {
    {CEnvironment::kTemplateId, Make<EnvironmentSheetView, CEnvironment>},
    {CModelInfoDlg::kTemplate, Make<ModelInfoDlgView, CModelInfoDlg>},
    {IoTestDlg::kTemplate, Make<IoTestDlgView, IoTestDlg>},
    {WeekInputDlg::kTemplateId, Make<WeekInputView, WeekInputDlg>},
    {CAboutDlg::kTemplateId, Make<gui::AboutDlgView, CAboutDlg>},
    {CDdcInfoDlg::kTemplate, Make<DdcInfoDlgView, CDdcInfoDlg>},
    {CHexViewDlg::kTemplate, Make<HexViewDlgView, CHexViewDlg>},
    {CLoadEdidFileDlg::kTemplateId, Make<gui::LoadEdidFileView, CLoadEdidFileDlg>},
    {CSelectModelCodeDlg::kTemplateId, Make<gui::SelectModelCodeView, CSelectModelCodeDlg>},
    {kSequenceDlgTemplate, Make<gui::SequenceDlgView, SequenceDlgLogic>},
};

}  // namespace

std::unique_ptr<QDialog> CreateDialogView(DialogLogic& logic, QWidget* parent) {
    for (const ViewRow& row : kViews) {
        if (row.templateId != logic.TemplateId()) continue;
        // A null view does not end the search: the loop goes on and falls through to the generic
        // view if no later row fits.
        if (auto view = row.make(logic, parent)) return view;
    }
    return std::make_unique<GenericDialogView>(logic, parent);
}

}  // namespace orvane
