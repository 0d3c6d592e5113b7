#include "station/InputCycle.h"

#include <algorithm>

#include "core/Texts.h"
#include "serials/LabelStep.h"
#include "serials/Mismatch.h"
#include "station/PoInput.h"
#include "station/ProcessCycle.h"
#include "station/RepaintTable.h"
#include "station/SerialSteps.h"
#include "station/Station.h"
#include "station/TolvaCalls.h"

namespace orvane {

namespace {

constexpr unsigned char kBackspace = 0x08;
constexpr unsigned char kEscape = 0x1B;
constexpr unsigned char kCarriageReturn = 0x0D;

constexpr BiText kNoFileText{"[ERROR] 먼저 DDC 파일을 열어주세요",
                             "[ERROR] Please... Load EDID Data File!!"};
constexpr BiText kBadFileText{"[ERROR] DDC 파일에 오류가 감지되었습니다...(Header or Checksum)",
                              "[ERROR] Please... Check EDID Data File!!...(Header or Checksum)"};
constexpr const char* kNoSerialModelText = "No Serial model..";
constexpr const char* kNotTolvaLabelText = "[READ TOLVA LABEL] ERROR!!! Different PO/Control Label";

// The verdict of a refused label.
struct LabelVerdict {
    int result;
    int verdict;
};
constexpr LabelVerdict kLabelVerdicts[] = {
    {label_result::ColourData, cycle_verdict::kCmsNg},
    {label_result::DateMismatch, cycle_verdict::kYearWeekNg},
    {label_result::OutOfRange, cycle_verdict::kOutOfRange},
};

int VerdictOfLabel(int result) {
    for (const LabelVerdict& row : kLabelVerdicts)
        if (row.result == result) return row.verdict;
    return cycle_verdict::kBarcodeNg;
}

std::string UpperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The "Serial No. Input" field with the input as it stands.
void ShowInput(Station& station, const std::string& text) {
    station.Ui().PaintField(field::kInput, text, 45, colour::kBlue, colour::kLightYellow);
}

void SystemError(Station& station, const BiText& text) {
    station.Ui().ShowVerdict(cycle_verdict::kSystemError);
    station.Ui().AppendLog(text.In(station.Language()), true);
    station.Ui().AppendLog(LogSeparator(), true);
}

// The verdict of the label kind the label step recorded: IBM's long label asks for the rating
// label, every other for the box label.
int SecondLabelVerdict(const Station& station) {
    return station.serial.labelKind == 2 ? cycle_verdict::kReadRatingLabel
                                         : cycle_verdict::kReadBoxLabel;
}

// Steps 3 to 11; false when the cycle ends before the processing step.
bool InputSteps(Station& station, std::string& buf) {
    OperatorSurface& ui = station.Ui();
    const TypedSettings& t = station.typed;

    if (t.autoModelChange != AutoModelChangeMode::None && CheckPoInput(station, buf)) {
        if (t.tolvaInUse && TolvaCheckLabel(station, buf)) station.lastTolvaLabel = buf;
        return false;
    }
    if (!station.edid.fileLoaded) {
        SystemError(station, kNoFileText);
        return false;
    }
    if (!station.edid.fileValid) {
        SystemError(station, kBadFileText);
        return false;
    }
    if (!station.serial.serialModel) {
        buf = kNoSerialModelText;
        station.inputBuffer = buf;
    }
    ShowInput(station, buf);

    bool tolvaOk = true;
    if (t.tolvaInUse) {
        tolvaOk = TolvaCheckLabel(station, buf);
        if (tolvaOk) {
            station.lastTolvaLabel = buf;
            if (t.stationType != StationType::QC) return false;  // only a TOLVA label
        } else if (station.lastTolvaLabel.empty()) {
            ui.AppendLog(kNotTolvaLabelText, true);
        }
    }

    ui.ShowVerdict(cycle_verdict::kWaiting);
    ui.PumpMessages();

    const int label = RunLabelStep(station, buf);
    if (label != label_result::Accepted) {
        ui.ShowVerdict(VerdictOfLabel(label));
        PulseDioBit(station, kDioNgLamp, kLampPulseMs);
        return false;
    }

    ui.PumpMessages();
    // A QC station with the TOLVA link in use processes only inputs the link took.
    if (tolvaOk || t.stationType == StationType::Write || t.stationType == StationType::Read) {
        // A unit that was not written leaves nothing of its serial in the images for the next.
        if (ProcessCycle(station) != CycleResult::Ok) RestoreUnstampedImages(station.edid);
    }

    if (t.mismatchMode != MismatchMode::None && t.stationType == StationType::Write &&
        station.inputLocked) {
        ui.PumpMessages();
        ui.ShowVerdict(SecondLabelVerdict(station));
        station.mismatchPending = true;
        station.mismatchErrors = 0;
        station.firstLabel = buf;
    }
    return true;
}

}  // namespace

void KeyboardFilter(Station& station, unsigned char ch) {
    if (station.inputLocked) return;  // pumped while an input is handled: swallowed
    HandleInputChar(station, ch);
}

void HandleInputChar(Station& station, unsigned char ch) {
    std::string& buffer = station.inputBuffer;
    switch (ch) {
        case kBackspace:
            if (!buffer.empty()) buffer.pop_back();
            break;
        case kEscape:
            buffer.clear();
            break;
        case kCarriageReturn:
            RunInputCycle(station);
            return;
        default:
            // The buffer is upper case already: the one character added is enough to turn.
            buffer.push_back(static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch));
            break;
    }
    ShowInput(station, buffer);
}

void RunInputCycle(Station& station) {
    station.inputLocked = true;
    // The previous unit's blink ends with the next input: its "DDC OK" must never paint over
    // this input's verdict (a label refused within 2 s of a good unit showed success).
    StopBlinkTimers(station);
    if (station.mismatchPending) {
        RunMismatchStep(station);
        return;
    }
    std::string buf = UpperCase(station.inputBuffer);
    const bool processed = InputSteps(station, buf);
    station.inputBuffer.clear();
    if (processed) station.Ui().PumpMessages();
    station.inputLocked = false;
    RunWaitingSwitchCycle(station);
}

void RunMismatchStep(Station& station) {
    OperatorSurface& ui = station.Ui();
    ui.PumpMessages();
    ui.ShowVerdict(SecondLabelVerdict(station));

    MismatchContext ctx(ui, station.typed.mismatchMode, station.serial.buyerIndex,
                        station.serial.ibmDashStyle);
    if (station.typed.startMethod != StartMethod::None)
        ctx.pulseSecondScanner = [&station] {
            PulseDioBit(station, kDioSecondScanner, kScannerPulseMs);
        };
    if (CheckMismatch(ctx, station.firstLabel, station.inputBuffer)) {
        ui.AppendLog("[MISMATCH] Mismatch Check Good !!!", true);
        ui.AppendLog(LogSeparator(), true);
        station.mismatchErrors = 0;
        ui.ShowVerdict(cycle_verdict::kMatchOk);
    } else {
        ++station.mismatchErrors;
        ui.ShowVerdict(cycle_verdict::kMatchError);
    }

    station.inputBuffer.clear();
    ui.PumpMessages();
    // After a failure the second label is asked for again, twice; the third failure ends it.
    if (station.mismatchErrors == 0 || station.mismatchErrors > 2) {
        ui.AppendLog(LogSeparator(), true);
        station.mismatchPending = false;
    }
    station.inputLocked = false;
    RunWaitingSwitchCycle(station);
}

}  // namespace orvane
