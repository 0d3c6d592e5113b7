// The console's dialog words of any text, one line each ("select 541 1", "page 2", "check
// 1040 1", "date 2024-06-11", ...), as the operator types them into a dialog: each line is an
// action of the kind its word names or no action, never a trap; a refusal's reason names the
// line's own word; a date the week dialog takes is a real date.
#include <sstream>

#include "console/DialogWords.h"
#include "edid/WeekInputDlg.h"
#include "fuzz/FuzzSupport.h"

using namespace orvane;

namespace {

// Fields as the settings sheet and a dialog list their choices.
const std::vector<DialogField> kFields = {
    {"Page", "1 [1 | 2 | 3]"},
    {"541 Menu Language", "1 [0 Korean | 1 English]"},
    {"542 Station", "0 [0 Write | 1 Read | 2 QC | 3 Service]"},
    {"543 Odd", "5 [1 a | 5 b | 9 c]"},
    {"544 Broken", "[x | y"},
};

std::string FirstWord(const std::string& line) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) return "";
    return line.substr(start, line.find_first_of(" \t", start) - start);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(fuzz::AsText(data, size));
    std::string line;
    for (int n = 0; n < 32 && std::getline(in, line); ++n) {
        const std::string verb = FirstWord(line);
        const std::optional<DialogAction> a = console::ParseDialogWords(line);
        if (a) {
            switch (a->kind) {
                case DialogActionKind::Check:
                    FUZZ_CHECK(verb == "check" && (a->value == 0 || a->value == 1));
                    break;
                case DialogActionKind::Key:
                    FUZZ_CHECK(verb == "key" && !a->text.empty());
                    break;
                case DialogActionKind::Text:
                    FUZZ_CHECK(verb == "type");
                    break;
                case DialogActionKind::Scroll:
                    FUZZ_CHECK(verb == "wheel" && (a->value == 1 || a->value == -1));
                    break;
                case DialogActionKind::Select:
                    FUZZ_CHECK(verb == "select" || verb == "page" || verb == "date");
                    break;
                case DialogActionKind::Click:
                case DialogActionKind::DoubleClick:
                    break;
            }
        }
        const std::string why = console::OutOfRange(line, kFields);
        if (!why.empty()) FUZZ_CHECK(why.rfind(verb + " ", 0) == 0);

        if (const auto date = ParseCalendarDate(line)) FUZZ_CHECK(IsCalendarDate(*date));
    }
    return 0;
}
