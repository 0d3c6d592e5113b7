#include "station/AutoModelChange.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "edid/Loader.h"
#include "edid/ModelChangeFiles.h"
#include "models/ConfirmPoDlg.h"
#include "models/ModelChange.h"
#include "models/ModelTableTexts.h"
#include "models/TableFiles.h"
#include "station/LoadRoutines.h"
#include "station/MainScreen.h"
#include "station/Station.h"

namespace orvane {

namespace {

namespace t = model_texts;

constexpr std::size_t kDateColumn = 30, kDateLength = 8;

void Log(Station& station, const std::string& text) {
    station.Ui().AppendLog(text, true);
}

void Box(Station& station, const std::string& text) {
    station.Ui().MessageBox(text, kStationBoxTitle, MsgButtons::Ok);
}

// A table that cannot be opened is said in the log and counts as not found.
void LogMissingTable(Station& station, const TableLookup& lookup, TableKind table) {
    if (lookup.status == LookupStatus::FileMissing) Log(station, TableNotFoundText(table));
}

std::chrono::year_month_day PoYmd(const PoModelLine& po) {
    return {std::chrono::year{po.year}, std::chrono::month{static_cast<unsigned>(po.month)},
            std::chrono::day{static_cast<unsigned>(po.day)}};
}

// A day of the calendar: 31 February is not one.
bool PoDateOk(const PoModelLine& po) {
    return po.dateValid && PoYmd(po).ok();
}

// The P/O's date with the time of day of now; the day of the week is the date's own.
SystemTime PoDate(const PoModelLine& po) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::chrono::weekday weekday{std::chrono::sys_days{PoYmd(po)}};
    SystemTime date;
    date.year = static_cast<std::uint16_t>(po.year);
    date.month = static_cast<std::uint16_t>(po.month);
    date.dayOfWeek = static_cast<std::uint16_t>(weekday.c_encoding());
    date.day = static_cast<std::uint16_t>(po.day);
    date.hour = static_cast<std::uint16_t>(local.tm_hour);
    date.minute = static_cast<std::uint16_t>(local.tm_min);
    date.second = static_cast<std::uint16_t>(std::min(local.tm_sec, 59));
    return date;
}

// What the P/O line brings besides its model code: the production date (unless the week is
// fixed) and the serial range. The range check stays off for a P/O without a usable range.
void TakePoLine(Station& station, const PoModelLine& po, const std::string& line) {
    if (!station.typed.snWeekFix) {
        if (PoDateOk(po)) {
            station.edid.productionDate = PoDate(po);
        } else {
            const std::string date =
                line.size() > kDateColumn ? line.substr(kDateColumn, kDateLength) : "";
            Log(station, Format(t::kPoDateInvalid.In(station.Language()), po.poNumber.c_str(),
                                date.c_str()));
        }
    }
    SerialRange& range = station.serial.range;
    if (!po.rangeFields) {
        range.found = false;
        station.typed.snRangeCheck = false;
        Box(station, t::kPbdNotUpdated);
        return;
    }
    range.start = po.rangeStart;
    range.end = po.rangeEnd;
    if (!po.rangeUsable) {
        range.found = false;
        station.typed.snRangeCheck = false;
    }
}

// The load of the model's files, as the commit step does it, with the files looked up in the
// working directory beside the tables that name them.
bool CommitModelFiles(Station& station, const PortAssignment& ports) {
    LoadState& load = station.load;
    const std::string browsed = load.currentFolder;
    load.currentFolder = station.Options().workingDir;
    LoadContext ctx = MakeLoadContext(station);
    const bool loaded = CommitLoad(ctx, ports.commitNames[0], ports.commitNames[1],
                                   ports.commitNames[2], static_cast<unsigned>(ports.portSet),
                                   static_cast<int>(station.typed.autoModelChange));
    load.currentFolder = browsed;
    return loaded;
}

// A change that stops after the P/O's line was read leaves neither its model code nor its
// range, nor the range check on: the files loaded before are not the P/O's model, and a check
// against the emptied range would refuse every label.
int Refuse(Station& station) {
    station.load.modelCodeText.clear();
    station.serial.range.start.clear();
    station.serial.range.end.clear();
    station.serial.range.found = false;
    station.typed.snRangeCheck = false;
    return 0;
}

}  // namespace

int ChangeModel(Station& station, const std::string& poNumber) {
    const MenuLanguage lang = station.Language();
    const TypedSettings& typed = station.typed;
    const std::string& dir = station.Options().workingDir;
    SerialRange& range = station.serial.range;

    // 1. Nothing of the previous P/O is kept.
    station.load.modelCodeText.clear();
    range.start.clear();
    range.end.clear();

    // 2. The P/O's line.
    PoModelLine po;
    const TableLookup poLine = LookupPoNumber(dir, poNumber, &po);
    LogMissingTable(station, poLine, TableKind::PoModel);
    if (!poLine.found()) {
        Log(station, PoNotFoundText(lang, poNumber));
        return 0;
    }
    TakePoLine(station, po, poLine.line);

    // 3. The operator confirms the model code.
    station.load.modelCodeText = po.modelCode;
    if (!RunConfirmPo(station.Ui(), poNumber, station.load.modelCodeText)) return Refuse(station);

    // 4. The model's files.
    std::array<std::string, 3> names;
    const TableLookup files = LookupModelFiles(dir, po.modelCode, &names);
    LogMissingTable(station, files, TableKind::ModelCode);
    if (!files.found()) {
        Log(station, ModelNotFoundText(lang, poNumber, po.modelCode));
        Log(station, t::kModelNotRegistered.In(lang));
        return Refuse(station);
    }

    // 5, 6, 7. Each file to the port its kind belongs to, read into a slot of the tester's own
    // so that a change that stops here leaves the loaded model alone.
    station.load.taken.Clear();
    const FileTester tester = MakeModelChangeTester(station.Ui(), lang, station.modelInfo,
                                                    typed.stationType, typed.interfaceType, dir);
    const PortAssignment ports = AssignModelPorts(typed.interfaceType, names, tester, lang);
    if (!ports.thirdFileMessage.empty()) Box(station, ports.thirdFileMessage);
    if (!ports.ok()) {
        Log(station, ports.errorText);
        return Refuse(station);
    }

    // 8. The model code is known: the commit asks for none.
    range.found = true;
    station.typed.snRangeCheck = po.rangeUsable;

    // 9. The load. The 2 DVI-I pair is committed as one; until the load succeeds the flag
    // stays as the loaded model has it.
    LoadedModel& model = station.loadedModel;
    const bool wasTwoDvi = model.twoDviLoaded;
    model.twoDviLoaded = ports.twoDviLoaded;
    if (!CommitModelFiles(station, ports)) {
        model.twoDviLoaded = wasTwoDvi;
        range.found = false;
        std::string listed;
        for (const std::string& name : ports.commitNames) {
            if (name.empty()) continue;
            listed += (listed.empty() ? "" : ",") + name;
        }
        Log(station, t::kLoadFileError.In(lang) + listed);
        return Refuse(station);
    }

    // 10.
    Log(station, ChangeCompleteText(lang, poNumber, po.modelCode, ports.names));
    station.lastInput.clear();
    station.frame.ShowTwoDviIndicator(model.twoDviLoaded);
    station.frame.RefreshStatus();
    RepaintMainScreen(station);
    return 1;
}

}  // namespace orvane
