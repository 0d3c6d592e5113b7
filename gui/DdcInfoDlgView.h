#pragma once
// The DDC information dialog's window (template 131): the model-file radios, the vendor,
// basic-parameter and chromaticity statics, the established-timing check boxes, the standard
// timing list, the checksum, the four descriptor tabs with their list and E&xit, in the groups
// the dialog names. Everything shown comes from CDdcInfoDlg; the radios and tabs go back to it.
#include <QDialog>
#include <array>
#include <map>

#include "edid/DdcInfoDlg.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QTabBar;

namespace orvane {

class DdcInfoDlgView : public QDialog {
    Q_OBJECT
  public:
    DdcInfoDlgView(CDdcInfoDlg& logic, QWidget* parent);

    QRadioButton* Radio(int index) const { return radios_[std::size_t(index)]; }
    QLabel* Value(int id) const;
    QCheckBox* Established(int id) const;
    QListWidget* StandardList() const { return standard_; }
    QTabBar* Tabs() const { return tabs_; }
    QListWidget* DescriptorList() const { return descriptor_; }

  private:
    QWidget* BuildGroup(ddc_info::Group group);
    void Refresh();

    CDdcInfoDlg& logic_;
    std::array<QRadioButton*, 3> radios_{};
    QLabel* modelsLoaded_ = nullptr;
    std::map<int, QLabel*> values_;
    std::map<int, QCheckBox*> checks_;
    QListWidget* standard_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QListWidget* descriptor_ = nullptr;
    bool refreshing_ = false;  // the view is being set from the logic, not by the operator
};

}  // namespace orvane
