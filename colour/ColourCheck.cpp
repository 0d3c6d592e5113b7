/*
 * Takes over the colour bytes a monitor reports, rebuilds its three brightness curves from them
 * and judges the result. CheckColourData drives the sequence: read with retries, copy into the
 * working images, then CheckCoefficients, which decodes slot 1, fills the public result fields and
 * tests the curves. A refusal is logged and, at a Write station, recorded from those same fields,
 * so both must follow the check. The buyer index picks the coefficient layout, and copying,
 * decoding and computing must all pick the same one.
 */
#include "colour/ColourCheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "colour/Chromaticity.h"
#include "core/Texts.h"
#include "serials/BuyerTable.h"

namespace orvane {

namespace {

constexpr int kReadAttempts = 5;
constexpr int kReadPauseMs = 100;
constexpr int kPoints = 8;
constexpr double kOffset = 0.06;
// Exclusive upper limits in the order red, green, blue, which kRejection shares.
constexpr double kLimits[3] = {20.0, 60.0, 10.0};
constexpr int kRejection[3] = {-2, -3, -4};
// The coefficients are hundredths; the factor is kept in single precision, as the stored
// records and limits were computed with it.
constexpr float kFactor = 0.01f;

constexpr const char* kSpecOver[3] = {
    "[CMS] ......... RED Coeff. SPEC OVER ........!!!",
    "[CMS] ........ GREEN Coeff. SPEC OVER .......!!!",
    "[CMS] ........ BLUE Coeff. SPEC OVER ........!!!",
};

// First byte of each colour's coefficients in the two layouts.
constexpr int kTwoCoefficientStart[3] = {114, 118, 122};
// Each start is followed by two-byte words for A3, A2 and A1, so green takes 96 to 101 and blue
// 102 to 107.
constexpr int kThreeCoefficientStart[3] = {78, 96, 102};

// High byte first: cells 0x01 and 0x2C give 300, which Scaled turns into 3.00.
int Word(const EdidImage& image, int at) {
    return ((image[at] & 0xFF) << 8) | (image[at + 1] & 0xFF);
}

void CopyCells(const EdidImage& from, EdidState& edid, int first, int last) {
    for (EdidSlot& slot : edid.slots)
        for (int i = first; i <= last; ++i) slot.workingImage[i] = from[i];
}

double Scaled(std::uint32_t coefficient) {
    return static_cast<double>(coefficient) * static_cast<double>(kFactor);
}

}  // namespace

std::string ColourRecordName(const SystemTime& date) {
    return Format("CMS%.4d%.2d%.2d.dat", date.year, date.month, date.day);
}

int CheckBrightnessCurves(const BrightnessCurves& curves) {
    for (int k = 1; k < kPoints; ++k) {
        for (int c = 0; c < 3; ++c) {
            const double p = curves[c][k];
            // The first failing point decides, so blue failing at point 1 is reported even if red
            // fails at point 2. The comparisons are strict, so a flat curve is refused, and the
            // negated test refuses a NaN as well.
            if (!(p > curves[c][0] && p < kLimits[c] && p > curves[c][k - 1])) return kRejection[c];
        }
    }
    return 1;
}

int ColourCheck::CheckColourData(ColourContext& ctx) {
    ctx.ui.AppendLog("[CMS] Read COLOR DATA .......!!", true);
    bool read = false;
    for (int attempt = 1; attempt <= kReadAttempts && !read; ++attempt) {
        if (attempt > 1 && ctx.pause) ctx.pause(kReadPauseMs);
        // A missing readMonitor counts as a failed read, and all the attempts still run.
        read = ctx.readMonitor && ctx.readMonitor();
    }
    if (!read) return 0;

    // A reference, so byte 26 is patched in place before it is copied further down: monitor 0xA7
    // with white bits 0x5 becomes 0xA5.
    EdidImage& monitor = ctx.edid.Slot(1).readBackImage;
    // The white point's low bits are the file's, not the monitor's.
    monitor[26] = (monitor[26] & 0xF0) | static_cast<int>(ctx.edid.whiteLowBits & 0x0F);
    if (TwoCoefficientLayout(ctx.serial.buyerIndex)) {
        CopyCells(monitor, ctx.edid, 114, 125);
    } else {
        CopyCells(monitor, ctx.edid, 78, 83);
        for (EdidSlot& slot : ctx.edid.slots)
            for (int i = 84; i <= 89; ++i) slot.workingImage[i] = 0x20;
        CopyCells(monitor, ctx.edid, 96, 107);
    }
    // Stops at 32 because bytes 33 and 34 hold the white point's upper bits, which are not taken
    // from the monitor.
    CopyCells(monitor, ctx.edid, 25, 32);

    const int result = CheckCoefficients(ctx);
    if (result == 1) return 1;
    LogRejection(ctx, result);
    // The refusal code is returned whether or not the record could be written.
    if (ctx.stationType == StationType::Write) AppendColourRecord(ctx);
    return result;
}

int ColourCheck::CheckCoefficients(ColourContext& ctx) {
    for (auto& curve : brightness) curve[0] = kOffset;
    ctx.ui.AppendLog("[CMS] Check Color Coefficient......  !!!", true);
    DecodeCoefficients(ctx.edid, ctx.serial);
    chromaticity = PrimaryChromaticity(ctx.edid.Slot(1).workingImage);

    // Evaluated exactly in this order: the stored limits were set against these sums.
    const bool two = TwoCoefficientLayout(ctx.serial.buyerIndex);
    const double f = static_cast<double>(kFactor);
    for (int k = 1; k < kPoints; ++k) {
        const double t = (static_cast<double>(k - 1) + 1.0) * 0.1;
        for (int c = 0; c < 3; ++c) {
            const double a3 = static_cast<double>(coefficients[c][A3]);
            const double a2 = static_cast<double>(coefficients[c][A2]);
            const double a1 = static_cast<double>(coefficients[c][A1]);
            const double p0 = brightness[c][0];
            double p;
            if (two) {
                // A3 = 2000 and A2 = 1000 stand for 20 and 10, so t = 0.5 gives 2.5 + 2.5 + 0.06 =
                // 5.06.
                p = (((a3 * f) * t + a2 * f) * t) * t + p0;
            } else {
                // The same example with A1 = 500 adds 5 * 0.5 = 2.5 and gives 7.56.
                p = ((((a3 * f) * t + a2 * f) * t + a1 * f) * t) + p0;
            }
            brightness[c][k] = p;
        }
    }

    return CheckBrightnessCurves(brightness);
}

void ColourCheck::DecodeCoefficients(const EdidState& edid, const SerialState& serial) {
    // Returns before the clearing, so without the mode the cells keep their earlier values.
    if (!serial.colourDataMode) return;
    // Clears A1 too, which the two-coefficient layout does not fill, so the log and the record
    // show 0.00 for it.
    for (auto& colour : coefficients) colour.fill(0);
    const EdidImage& image = edid.Slot(1).workingImage;
    const bool two = TwoCoefficientLayout(serial.buyerIndex);
    for (int c = 0; c < 3; ++c) {
        const int b = two ? kTwoCoefficientStart[c] : kThreeCoefficientStart[c];
        coefficients[c][A3] = static_cast<std::uint32_t>(Word(image, b));
        coefficients[c][A2] = static_cast<std::uint32_t>(Word(image, b + 2));
        if (!two) coefficients[c][A1] = static_cast<std::uint32_t>(Word(image, b + 4));
    }
}

void ColourCheck::LogRejection(ColourContext& ctx, int result) const {
    const int c = result == -2 ? Red : result == -3 ? Green : Blue;
    ctx.ui.AppendLog(LogSeparator(), true);
    ctx.ui.AppendLog(kSpecOver[c], true);
    ctx.ui.AppendLog(Format("Coefficient : %6.2f  %6.2f  %6.2f", Scaled(coefficients[c][A3]),
                            Scaled(coefficients[c][A2]), Scaled(coefficients[c][A1])),
                     true);
    const auto& p = brightness[c];
    ctx.ui.AppendLog(Format("Brightness: %6.2f  %6.2f  %6.2f  %6.2f  %6.2f  %6.2f  %6.2f  %6.2f",
                            p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]),
                     true);
    ctx.ui.AppendLog(LogSeparator(), true);
}

std::string ColourCheck::RecordLine() const {
    std::string line = labelText + ",";
    for (const auto& colour : coefficients)
        line += Format("%6.2f,%6.2f,%6.2f,", Scaled(colour[A3]), Scaled(colour[A2]),
                       Scaled(colour[A1]));
    line += Format(" %d,%d,%d,%d,%d,%d,", chromaticity[0], chromaticity[1], chromaticity[2],
                   chromaticity[3], chromaticity[4], chromaticity[5]);
    // The records were written in text mode on the original platform: CR LF on disk.
    line += "  NG\r\n";
    return line;
}

bool ColourCheck::AppendColourRecord(ColourContext& ctx) {
    const std::string name = ColourRecordName(ctx.edid.productionDate);
    const std::string path = ctx.recordDirectory.empty() ? name : ctx.recordDirectory + "/" + name;
    // Takes the error as a value, because errno may change while the message is built.
    const auto fail = [&](const char* what, int error) {
        ctx.ui.AppendLog(Format("[ERROR] %s the colour data record %s: %s", what, name.c_str(),
                                std::strerror(error)),
                         true);
        return false;
    };

    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return fail("Cannot open", errno);
    struct stat before {};
    // The size before the append is what a partial write is cut back to; if it is unknown, nothing
    // is truncated.
    const bool sized = ::fstat(fd, &before) == 0;

    // One line or nothing: a write cut short (a full disk) is taken back.
    const std::string line = RecordLine();
    std::size_t done = 0;
    int error = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write that returns 0 sets no errno, so it is reported as a full disk, and leaving the
        // loop keeps it from spinning.
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (error != 0 && sized && done > 0) (void)::ftruncate(fd, before.st_size);
    // Closing can still report a write error, but an error found earlier takes precedence.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) return fail("Cannot write", error);
    return true;
}

}  // namespace orvane
