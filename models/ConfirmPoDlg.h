#pragma once
// "Confirm P/O Number & Model Code..." (template 162): the scanned P/O number and the model
// code the automatic model change found for it, in letters large enough to read from the
// line, with "&OK" to go on and "&Cancel" to stop the change.
//
// Qt-free: a view draws Paints() in the boxes of the template and forwards OK and Cancel; the
// console and the tests act through Act().
#include <string>
#include <vector>

#include "platform/OperatorSurface.h"

namespace orvane {

class CConfirmPoDlg final : public DialogLogic {
  public:
    static constexpr int kTemplateId = 162;
    static constexpr const char* kTitle = "Confirm P/O Number & Model Code...";
    // Control ids of the template: the two framed boxes, their captions, the two values.
    static constexpr int kPoBoxId = 1145, kModelBoxId = 1146;
    static constexpr int kPoCaption1Id = 1147, kPoCaption2Id = 1148;
    static constexpr int kModelCaption1Id = 1149, kModelCaption2Id = 1150;
    static constexpr int kPoNumberId = 1144, kModelCodeId = 1093;
    // The template's sizes (dialog units): each box left of its value field.
    static constexpr int kBoxWidthDlu = 72, kBoxHeightDlu = 64;
    static constexpr int kValueWidthDlu = 324, kValueHeightDlu = 64;
    static constexpr const char* kOkText = "&OK";
    static constexpr const char* kCancelText = "&Cancel";

    // One painted field, as every paint draws it (bold italic "Arial" of the height, the text
    // centred on the filled rectangle).
    struct Paint {
        int id;
        std::string text;
        int height;
        Rgb textColour;
        Rgb background;
    };

    // The caller has put the model code into the station's model code text; the dialog shows
    // that text.
    CConfirmPoDlg(std::string poNumber, std::string modelCodeText);

    int TemplateId() const override { return kTemplateId; }
    std::string Title() const override { return kTitle; }
    // The P/O number and the model code.
    std::vector<DialogField> Fields() const override;
    // Click on OK and Cancel; Key Enter and Return (OK), Escape (Cancel).
    ActionOutcome Act(const DialogAction& action) override;

    // Every field in paint order: the upper box with its captions and the P/O number, then
    // the lower box with its captions and the model code.
    std::vector<Paint> Paints() const;

    const std::string& PoNumber() const { return poNumber_; }
    const std::string& ModelCode() const { return modelCode_; }
    bool Closed() const { return closed_; }
    DialogResult Result() const { return result_; }
    void Ok();
    void Cancel();

  private:
    std::string poNumber_;
    std::string modelCode_;
    bool closed_ = false;
    DialogResult result_ = DialogResult::Cancel;
};

// Shows the dialog modally; true when the operator pressed OK. The close box, Escape and the
// end of a script cancel the change.
bool RunConfirmPo(OperatorSurface& ui, const std::string& poNumber,
                  const std::string& modelCodeText);

}  // namespace orvane
