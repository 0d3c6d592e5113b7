#pragma once
// The form's painted statics: a field keeps what PaintField last gave it and draws it in bold
// italic Arial of the given cell height, centred on one line over an opaque fill. The verdict
// box draws a verdict code in bold italic Times New Roman on black.
#include <QWidget>
#include <string>

#include "core/Enums.h"
#include "platform/OperatorSurface.h"

namespace orvane::gui {

// A font of the family whose cell height (ascent + descent) is cellHeight pixels, narrowed if
// needed so that the widest of the lines fits maxWidth.
QFont CellFont(const char* family, int cellHeight, const QStringList& lines, int maxWidth);

class PaintedField : public QWidget {
    Q_OBJECT
  public:
    explicit PaintedField(int fieldId, QWidget* parent);

    // Returns true when anything changed (the field is then redrawn).
    bool Set(const std::string& text, int height, Rgb textColour, Rgb background);
    void SetFontScale(double scale);

    int FieldId() const { return fieldId_; }
    QString Text() const { return text_; }
    int CellHeight() const { return height_; }
    Rgb TextColour() const { return textColour_; }
    Rgb Background() const { return background_; }
    bool Painted() const { return painted_; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    int fieldId_;
    QString text_;
    int height_ = 0;
    Rgb textColour_{}, background_{255, 255, 255};
    double scale_ = 1.0;
    bool painted_ = false;
};

class VerdictBox : public QWidget {
    Q_OBJECT
  public:
    explicit VerdictBox(QWidget* parent);
    void Show(int code, MenuLanguage language);
    int Code() const { return code_; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    int code_ = 0;
    MenuLanguage language_ = MenuLanguage::English;
};

}  // namespace orvane::gui
