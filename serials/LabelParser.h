#pragma once
// Inside the label step: one parser per label family, sharing the label, the date fields
// and the writes into the working images. Used only by the label step's own files.
#include <string>

#include "core/Texts.h"
#include "serials/LabelStep.h"
#include "serials/SerialRules.h"

namespace orvane::detail {

// Shown when a label's date has replaced the station's under automatic model change.
inline constexpr BiText kWeekChangedByBarcode{
    "주의!!!\n자동모델변경시 주차가 바코드 기준으로 변경되었습니다.",
    "Warning\nChanged Week by Barcode in AutoModelChange System"};

class LabelParser {
  public:
    explicit LabelParser(LabelContext& ctx) : ctx_(ctx) {}

    // Runs the parser of the current buyer; a label_result code.
    int Dispatch();

    // Families (LabelOwnFormat.cpp, LabelCompaqDell.cpp, LabelHp.cpp, LabelOtherBuyers.cpp).
    int OwnFormat();
    int Compaq();
    int Dell();
    int Dell20();
    int Hp();
    int Ibm();
    int Icl();
    int Siemens();
    int Legend();
    int Micron();
    int Mitsubishi();
    int Nokia();
    int ViewSonic();
    int Sun();
    int Tulip();
    int Unisys();
    int Vpr();

  private:
    int HpTwoLetter(int s);
    int HpTwoDigit(int s);
    int PackCompaq();
    int PackHpCompaq(int s);
    void PackHpTwoLetter(int s);
    // The own-format label's month letter one month off: moves the date when the station
    // may, keeping the week. True when the label's month is taken.
    bool TakeNeighbouringMonth();
    // The family's own-format route: the label step for the monitor maker's label, and the
    // buyer variant it moves to on success.
    int OwnFormatAs(int buyerOnSuccess);

    // The label.
    int Length() const { return ctx_.serial.barcode.length; }
    // The character at position i; '\0' past the label's end.
    char At(int i) const;
    int D(int i) const { return At(i) - '0'; }
    bool IsDigit(int i) const { return At(i) >= '0' && At(i) <= '9'; }
    bool IsLetter(int i) const { return At(i) >= 'A' && At(i) <= 'Z'; }
    bool DigitsAt(int first, int last) const;
    const std::string& Label() const { return ctx_.serial.barcode.label; }

    // Date fields against the EDID's week and year (slot 1) and the station date.
    int EdidWeek() const;
    int EdidYear() const;  // byte 17: year - 1990
    bool WeekPair(int i) const { return 10 * D(i) + D(i + 1) == EdidWeek(); }
    bool YearDigit(int i) const { return D(i) == EdidYear() % 10; }
    bool TwoDigitYear(int i) const { return 10 * D(i) + D(i + 1) == (EdidYear() + 90) % 100; }
    int StationMonth() const { return ctx_.edid.edid.productionDate.month; }
    int StationDay() const { return ctx_.edid.edid.productionDate.day; }
    bool ChangeModelAndWeek() const {
        return ctx_.autoModelChange == AutoModelChangeMode::ModelAndWeek;
    }

    // Steps.
    bool Rule(SerialRule rule) { return ApplySerialRule(ctx_, rule); }
    // Serial field = the character codes at positions a, b, c, d (byte 12 first).
    void Field(int a, int b, int c, int d);
    void Digits(int first, int count);
    // Text = count characters from offset.
    void Text(int count, int offset);
    bool HasSerialDescriptor() const;
    int ColourStep();
    void SetBuyer(int index) { ctx_.serial.buyerIndex = index; }
    int Buyer() const { return ctx_.serial.buyerIndex; }

    LabelContext& ctx_;
};

}  // namespace orvane::detail
