/*
 * Picks a decoding of bytes 12..15 by the current buyer: characters, a decimal number, hex digits
 * or packed letters and digits. The HP buyers without colour data also need the serial descriptor,
 * and reading it may change the buyer in the shared SerialState. A later call with that state can
 * therefore take another branch, so callers should not assume the buyer is unchanged afterwards.
 */
#include "serials/SerialDisplayText.h"

#include <algorithm>
#include <cstdint>

#include "core/Texts.h"
#include "serials/BuyerTable.h"

namespace orvane {

namespace {

// Byte 12 is the lowest: 0x01, 0x02, 0, 0 gives 513. The members must already be 0..255, or the
// shifted parts would overlap.
struct SerialBytes {
    int b12, b13, b14, b15;
    std::uint32_t Value() const {
        return static_cast<std::uint32_t>(b12) | static_cast<std::uint32_t>(b13) << 8 |
               static_cast<std::uint32_t>(b14) << 16 | static_cast<std::uint32_t>(b15) << 24;
    }
};

// The station's texts are C strings: a zero byte ends them.
std::string UpToZero(std::string text) {
    const std::size_t end = text.find('\0');
    if (end != std::string::npos) text.resize(end);
    return text;
}

// The arguments come in printing order, which for most buyers is byte 15 first. The masks bring a
// negative value, as b12 - 192 can be, back into one byte.
std::string Characters(int a, int b, int c, int d) {
    return UpToZero(Format("%c%c%c%c", a & 0xFF, b & 0xFF, c & 0xFF, d & 0xFF));
}

std::string Decimal(const SerialBytes& s) {
    return Format("%lu", static_cast<unsigned long>(s.Value()));
}

// Three letters and a 17-bit number packed by the colour-data labels; shown as the first
// letter, the first two digits, the other two letters, the last three digits.
std::string PackedForm(const SerialBytes& s) {
    // Letters take five bits each, 1 standing for 'A', and bit 0 of byte 13 is the top bit of the
    // number. Bytes 0x08, 0x86, 0x30, 0x39 give 'A', 'B', 'C' and 12345, shown as "A12BC345".
    const int c1 = 64 + (s.b12 >> 3);
    const int c2 = 64 + ((s.b12 & 7) * 4 + (s.b13 >> 6));
    const int c3 = 64 + ((s.b13 >> 1) & 31);
    const unsigned long n = static_cast<unsigned long>((s.b13 & 1) * 65536 + s.b14 * 256 + s.b15);
    // Padding to five digits guarantees the eight characters indexed below.
    const std::string t = Format("%c%c%c%05lu", c1 & 0xFF, c2 & 0xFF, c3 & 0xFF, n);
    const std::string shown{t[0], t[3], t[4], t[1], t[2], t[5], t[6], t[7]};
    return UpToZero(shown);
}

// HP(New) with colour data: letters, the week and year as two letters, three digits.
std::string HpDateForm(const SerialBytes& s, int week, int year) {
    const int c1 = 64 + (s.b14 >> 3);
    const int c2 = 64 + ((s.b14 & 7) * 4 + (s.b15 >> 6));
    // A year has two letters, one for weeks up to 26 and one for later weeks: year byte 10 gives
    // 'A' in week 26 and 'B' in week 27.
    const int c3 = 65 + (year * 2 - 20) + (week > 26 ? 1 : 0);
    // Weeks 26 and 52 leave no remainder and would print '@' without the special case.
    const int c4 = week % 26 == 0 ? 'Z' : 64 + week % 26;
    const int c5 = 64 + ((s.b15 >> 1) & 31);
    // Byte 13 holds two decimal digits, one in each half. The 24000 removes the 0xF0 mark (240)
    // from byte 12: 241 and 0x23 give 24100 + 20 + 3 - 24000 = 123.
    const int number = s.b12 * 100 + (s.b13 >> 4) * 10 + (s.b13 & 15) - 24000;
    return UpToZero(
        Format("%c%cA%c%c0%c%03d", c1 & 0xFF, c2 & 0xFF, c3 & 0xFF, c4 & 0xFF, c5 & 0xFF, number));
}

// HP buyers without colour data: the serial descriptor's text shows which HP label made it.
std::string DescriptorScan(SerialState& serial, const EdidImage& image, const SerialBytes& s) {
    std::string text;
    // A descriptor without the serial tag only sets a provisional answer, the decimal number and
    // plain HP; a later one that matches replaces both. A tagged descriptor that matches neither
    // test leaves the answer so far, which is empty if it came first.
    for (int start : kDescriptorStarts) {
        const int tag = image[start + 3];
        const auto textAt = [&](int i) { return image[start + kDescriptorTextOffset + i]; };
        if (tag != kSerialDescriptorTag) {
            text = Decimal(s);
            serial.buyerIndex = buyer::Hp;
            continue;
        }
        // This test goes before the one on position 5, so a text that meets both is not taken for
        // HpCompaq.
        if (textAt(2) == 'A') {
            text = Characters(s.b15, s.b14, s.b13, s.b12);
            if (textAt(3) >= 'A')
                serial.buyerIndex = buyer::HpNew;
            else if (textAt(3) <= '9')
                serial.buyerIndex = buyer::HpCpqAj;
            break;
        }
        if (textAt(5) >= 'A') {
            text = Characters(s.b15, s.b14, s.b13, s.b12);
            serial.buyerIndex = buyer::HpCompaq;
            break;
        }
    }
    return text;
}

std::string TextOf(SerialState& serial, const EdidImage& image) {
    const SerialBytes s{image[12] & 0xFF, image[13] & 0xFF, image[14] & 0xFF, image[15] & 0xFF};
    switch (serial.buyerIndex) {
        case buyer::Basic:
        case buyer::Compaq:
        case buyer::CompaqK:
        case buyer::Ecomo:
        case buyer::Dell:
        case buyer::DellK:
        case buyer::DellNew:
        case buyer::Gateway:
        case buyer::HpKorea:
        case buyer::IbmKr:
        case buyer::Itautec:
        case buyer::Legend:
        case buyer::Morivex:
        case buyer::Keldara:
        case buyer::Tft:
        case buyer::Vpr:
            return Characters(s.b15, s.b14, s.b13, s.b12);
        case buyer::FujiSie:
        case buyer::Mitsubishi:
        case buyer::Nokia:
        case buyer::Siemens:
        case buyer::Tulip:
        case buyer::Unisys:
        case buyer::ViewSonic:
            return Decimal(s);
        case buyer::Micron:
            // At least eight digits, filled with zeros: 1234 becomes "00001234".
            return Format("%.8lu", static_cast<unsigned long>(s.Value()));
        case buyer::Ibm:
            // Bytes are printed as decimal numbers without padding: 1, 2, 3, 4 read "1234", and a
            // byte of 10 or more takes more than one place.
            return Format("%d%d%d%d", s.b15, s.b14, s.b13, s.b12);
        case buyer::Icl:
            // One character and six hex digits: 'A', 0x12, 0x34, 0x56 from byte 15 down to 12 read
            // "A123456".
            return UpToZero(Format("%c%X%X%X%X%X%X", s.b15, s.b14 >> 4, s.b14 & 15, s.b13 >> 4,
                                   s.b13 & 15, s.b12 >> 4, s.b12 & 15));
        case buyer::Sun:
            // The number has its high byte in 15 and its low byte in 14: 0x04 and 0xD2 give 1234.
            if (serial.serialModel)
                return UpToZero(Format("%c%c%.4lu", s.b12, s.b13,
                                       static_cast<unsigned long>(s.b15 * 256 + s.b14)));
            return Characters(s.b12, s.b13, s.b14, s.b15);
        case buyer::NewCompaq:
            // A top half of 0xF marks a character serial. Taking 192 off restores the digit: 0xF5
            // becomes 0x35, '5'.
            if ((s.b12 & 0xF0) == 0xF0) return Characters(s.b15, s.b14, s.b13, s.b12 - 192);
            return PackedForm(s);
        case buyer::HpNew:
            if (serial.colourDataMode) return HpDateForm(s, image[kWeekByte], image[kYearByte]);
            return Characters(s.b15, s.b14, s.b13, s.b12 - 192);
        case buyer::Hp:
        case buyer::HpCompaq:
        case buyer::HpCpqAj:
            if (serial.colourDataMode) return PackedForm(s);
            return DescriptorScan(serial, image, s);
        default:
            return {};
    }
}

}  // namespace

std::string SerialDisplayText(SerialState& serial, const EdidImage& workingImage) {
    std::string text = TextOf(serial, workingImage);
    std::erase(text, ' ');
    return text;
}

}  // namespace orvane
