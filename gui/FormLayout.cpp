#include "gui/FormLayout.h"

namespace orvane::gui {

namespace {

using K = ControlKind;

// Left: identity of the loaded model, the serial numbers, the verdict box, log and recent
// files. Right: the scanned input, checksum, other model information, mismatch caption, the
// TOLVA panel and the digital I/O boxes. Group frames come before what they hold.
constexpr ControlPlace kControls[] = {
    {1109, K::Field, 0, 0, 170, 34, nullptr},
    {1080, K::Field, 174, 0, 90, 34, nullptr},
    {1082, K::Field, 268, 0, 408, 34, nullptr},

    {1081, K::Field, 0, 38, 120, 94, nullptr},
    {1085, K::Field, 124, 38, 552, 30, nullptr},
    {1084, K::Field, 124, 70, 552, 30, nullptr},
    {1103, K::Field, 124, 102, 552, 30, nullptr},

    {1083, K::Field, 0, 136, 100, 36, nullptr},
    {1088, K::Field, 104, 136, 86, 36, nullptr},
    {1086, K::Field, 194, 136, 110, 36, nullptr},
    {1089, K::Field, 308, 136, 86, 36, nullptr},
    {1087, K::Field, 398, 136, 64, 36, nullptr},
    {1204, K::Field, 466, 136, 210, 36, nullptr},

    {1091, K::Field, 0, 176, 120, 60, nullptr},
    {1094, K::Field, 124, 176, 552, 60, nullptr},
    {1099, K::Field, 0, 240, 120, 60, nullptr},
    {1092, K::Field, 3, 243, 114, 26, nullptr},
    {1098, K::Field, 3, 271, 114, 26, nullptr},
    {1095, K::Field, 124, 240, 552, 60, nullptr},

    // The verdict box where the form has it: (0,144)-(342,207) of its 506 x 325 units.
    {1104, K::Verdict, 0, 302, 676, 132, nullptr},
    // The recent-file grid: its file column 5100 twips wide (340 pixels at 96 dpi in a window
    // of the station's default size) and all 16 rows shown; the log box takes the rest.
    {531, K::Log, 0, 438, 312, 242, nullptr},
    {611, K::Grid, 316, 438, 360, 242, nullptr},

    {1100, K::Field, 682, 0, 318, 28, nullptr},
    {1096, K::Field, 682, 30, 318, 64, nullptr},
    {1101, K::Field, 682, 98, 110, 40, nullptr},
    {1105, K::Field, 796, 98, 204, 40, nullptr},

    // Rows 36 apart, so that a label of two lines keeps clear of the next one.
    {0, K::Group, 682, 142, 318, 198, "[ The others infomation ]"},
    {0, K::Label, 688, 160, 132, 32, "Model Code"},
    {1093, K::Field, 824, 160, 170, 32, nullptr},
    {0, K::Label, 688, 196, 132, 32, "DDC Version"},
    {1107, K::Field, 824, 196, 170, 32, nullptr},
    {0, K::Label, 688, 232, 132, 32, "EDID Writed In"},
    {1108, K::Field, 824, 232, 170, 32, nullptr},
    {0, K::Label, 688, 268, 132, 32, "Port no. of DDC manager(ROZ-20ur)"},
    {1090, K::Field, 824, 268, 170, 32, nullptr},
    {0, K::Label, 688, 304, 132, 32, "Use OSD S/No. Write?"},
    {1097, K::Field, 824, 304, 170, 32, nullptr},

    {1102, K::Field, 682, 344, 318, 28, nullptr},

    {1136, K::Group, 682, 376, 318, 144, ""},
    {1135, K::Label, 690, 390, 302, 18, ""},
    {1134, K::Counter, 690, 408, 302, 30, nullptr},
    {1132, K::Field, 690, 442, 302, 36, nullptr},
    {1133, K::Field, 690, 481, 302, 35, nullptr},

    {0, K::Group, 682, 524, 156, 156, "[ INPUT ]"},
    {1021, K::InputBox, 692, 544, 140, 130, nullptr},
    {0, K::Group, 844, 524, 156, 156, "[ OUTPUT ]"},
    {1029, K::OutputBox, 854, 544, 140, 130, nullptr},
};

}  // namespace

std::span<const ControlPlace> FormControls() {
    return kControls;
}

}  // namespace orvane::gui
