#include "edid/RecentFiles.h"

#include "edid/LoadEntry.h"
#include "edid/LoadTexts.h"
#include "edid/Loader.h"
#include "edid/Week.h"

namespace orvane {

namespace t = load_texts;

namespace {

std::string Key(int row) {
    return "File" + std::to_string(row);
}

std::string Row(const LoadContext& ctx, int row) {
    return ctx.profile.GetString(recent::kSection, Key(row), "");
}

// Writes rows as one batch, all or none, and tells the operator when the profile could not be
// written. Row by row, a row that cannot be stored (a hand-edited value with a bare CR, which
// reads but does not write back) left the row above it twice in the list and lost the rest.
class RowWriter {
  public:
    explicit RowWriter(LoadContext& ctx) : ctx_(ctx) {}
    ~RowWriter() {
        if (!ctx_.profile.WriteStrings(recent::kSection, rows_))
            ctx_.Ui().AppendLog(Format(t::kRecentWriteError, ctx_.profile.Path().c_str()), true);
    }
    void Write(int row, const std::string& value) { rows_.emplace_back(Key(row), value); }

  private:
    LoadContext& ctx_;
    std::vector<std::pair<std::string, std::string>> rows_;
};

// Rows 1..last-1 move down by one (row `last` is overwritten) and the text becomes row 1.
void MoveToTop(LoadContext& ctx, int last, const std::string& text) {
    RowWriter writer(ctx);
    for (int row = last; row >= 2; --row) writer.Write(row, Row(ctx, row - 1));
    writer.Write(1, text);
}

void RemoveRow(LoadContext& ctx, int removed) {
    RowWriter writer(ctx);
    for (int row = removed; row < recent::kRows; ++row) writer.Write(row, Row(ctx, row + 1));
    writer.Write(recent::kRows, "");
}

void Refresh(LoadContext& ctx) {
    if (ctx.refreshRecentList) ctx.refreshRecentList();
}

void TwoDviIndicator(LoadContext& ctx) {
    if (ctx.showTwoDviIndicator) ctx.showTwoDviIndicator(ctx.model.twoDviLoaded);
}

// The jig cannot take the ports of the entry's last tag: the refusal names the file after it.
bool PortsRefused(LoadContext& ctx, const std::string& text) {
    const std::size_t hash = text.rfind('#');
    if (hash == std::string::npos || hash + 1 >= text.size()) return false;
    const char c = text[hash + 1];
    const std::string file = hash + 4 < text.size() ? text.substr(hash + 4) : std::string();
    const InterfaceType jig = ctx.interfaceType;
    const BiText* refusal = nullptr;
    if ((c == '3' || c == '4' || c == '5') &&
        (jig == InterfaceType::ZAR2055 || jig == InterfaceType::IR))
        refusal = &t::kNoPorts3To5;
    else if ((c == '4' || c == '5') && jig == InterfaceType::ZUV2058)
        refusal = &t::kNoPorts4To5;
    if (!refusal) return false;
    ctx.Ui().MessageBox(refusal->In(ctx.Language()) + file + ")", kStationBoxTitle, MsgButtons::Ok);
    return true;
}

}  // namespace

std::string RecentRowText(const std::string& value) {
    return FileNamePart(value);
}

std::array<std::string, recent::kRows> RecentRows(const AppProfile& profile) {
    std::array<std::string, recent::kRows> rows;
    for (int row = 1; row <= recent::kRows; ++row)
        rows[static_cast<std::size_t>(row - 1)] =
            RecentRowText(profile.GetString(recent::kSection, Key(row), ""));
    return rows;
}

void PutEntryOnTop(LoadContext& ctx, const std::string& entry) {
    int found = recent::kRows;
    for (int row = 1; row <= recent::kRows; ++row) {
        if (RecentRowText(Row(ctx, row)) == entry) {
            found = row;
            break;
        }
    }
    MoveToTop(ctx, found, RecentRowText(entry));
    Refresh(ctx);
}

void OpenRecentEntry(LoadContext& ctx, int row) {
    if (row < 1 || row > recent::kRows) return;
    const std::string text = RecentRowText(Row(ctx, row));

    if (ctx.autoModelChange != AutoModelChangeMode::ModelAndWeek)
        ctx.load.modelCodeText = t::kManualSelectRecent;
    ctx.range.start.clear();
    ctx.range.end.clear();
    ctx.rangeCheckOn = false;

    if (PortsRefused(ctx, text)) return;
    if (text.size() < 3) return;
    if (ctx.autoModelChange != AutoModelChangeMode::None && ctx.selectModelCode &&
        !ctx.selectModelCode(text))
        return;

    if (LoadEntryFiles(ctx, text, true)) {
        MoveToTop(ctx, row, text);
        if (ctx.edid.snWeekFix) {
            const EdidImage& first = ctx.State().Slot(1).workingImage;
            ShowWeekField(ctx.edid, WeekText(first[16], first[17] + 1990));
            if (ctx.edid.repaintMainScreen) ctx.edid.repaintMainScreen();
        }
    } else {
        ctx.model.twoDviLoaded = false;
        RemoveRow(ctx, row);
    }
    Refresh(ctx);
    TwoDviIndicator(ctx);
}

}  // namespace orvane
