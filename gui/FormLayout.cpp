#include "gui/FormLayout.h"

namespace orvane::gui {

namespace {

using K = ControlKind;

// Left: identity of the loaded model, the serial numbers, the verdict box, log and recent
// files. Right: the scanned input, checksum, other model information, mismatch caption, the
// TOLVA panel and the digital I/O boxes. Group frames come before what they hold.
constexpr ControlPlace kControls[] = {
    {1109, K::Field, 0, 0, 170, 38, nullptr},
    {1080, K::Field, 174, 0, 90, 38, nullptr},
    {1082, K::Field, 268, 0, 408, 38, nullptr},

    {1081, K::Field, 0, 42, 120, 104, nullptr},
    {1085, K::Field, 124, 42, 552, 33, nullptr},
    {1084, K::Field, 124, 77, 552, 33, nullptr},
    {1103, K::Field, 124, 112, 552, 34, nullptr},

    {1083, K::Field, 0, 150, 100, 40, nullptr},
    {1088, K::Field, 104, 150, 86, 40, nullptr},
    {1086, K::Field, 194, 150, 110, 40, nullptr},
    {1089, K::Field, 308, 150, 86, 40, nullptr},
    {1087, K::Field, 398, 150, 64, 40, nullptr},
    {1204, K::Field, 466, 150, 210, 40, nullptr},

    {1091, K::Field, 0, 194, 120, 70, nullptr},
    {1094, K::Field, 124, 194, 552, 70, nullptr},
    {1099, K::Field, 0, 268, 120, 70, nullptr},
    {1092, K::Field, 3, 271, 114, 31, nullptr},
    {1098, K::Field, 3, 304, 114, 31, nullptr},
    {1095, K::Field, 124, 268, 552, 70, nullptr},

    {1104, K::Verdict, 0, 344, 676, 130, nullptr},
    {531, K::Log, 0, 478, 500, 202, nullptr},
    {611, K::Grid, 504, 478, 172, 202, nullptr},

    {1100, K::Field, 682, 0, 318, 28, nullptr},
    {1096, K::Field, 682, 30, 318, 64, nullptr},
    {1101, K::Field, 682, 98, 110, 40, nullptr},
    {1105, K::Field, 796, 98, 204, 40, nullptr},

    {0, K::Group, 682, 142, 318, 190, "[ The others infomation ]"},
    {0, K::Label, 688, 162, 132, 32, "Model Code"},
    {1093, K::Field, 824, 162, 170, 32, nullptr},
    {0, K::Label, 688, 196, 132, 32, "DDC Version"},
    {1107, K::Field, 824, 196, 170, 32, nullptr},
    {0, K::Label, 688, 230, 132, 32, "EDID Writed In"},
    {1108, K::Field, 824, 230, 170, 32, nullptr},
    {0, K::Label, 688, 264, 132, 32, "Port no. of DDC manager(ROZ-20ur)"},
    {1090, K::Field, 824, 264, 170, 32, nullptr},
    {0, K::Label, 688, 298, 132, 30, "Use OSD S/No. Write?"},
    {1097, K::Field, 824, 298, 170, 30, nullptr},

    {1102, K::Field, 682, 336, 318, 30, nullptr},

    {1136, K::Group, 682, 370, 318, 150, ""},
    {1135, K::Label, 690, 386, 302, 20, ""},
    {1134, K::Counter, 690, 406, 302, 32, nullptr},
    {1132, K::Field, 690, 442, 302, 36, nullptr},
    {1133, K::Field, 690, 480, 302, 36, nullptr},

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
