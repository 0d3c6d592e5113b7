/*
 * Moves through the ports of a loaded set by table lookup. EdidPortSelect must come first: it
 * selects the starting port and resets the slot index, and NextPort then advances both together
 * until no row follows. The bus holds the current port while the walk holds the index. A 2 DVI-I
 * load follows its own fixed sequence instead of the table. The slot helpers work on whichever
 * slot the index points at.
 */
#include "bus/JigWalk.h"

#include "core/Texts.h"

namespace orvane::bus {

namespace {

struct FirstPortRow {
    std::uint32_t set;
    int port;
};
// Each hex digit of a set stands for a port, port 1 leftmost: 0x10000 is port 1 and 0x1 is port 5.
// A row gives the leftmost loaded port, so 0x1100 starts at port 2.
constexpr FirstPortRow kFirstPorts[] = {
    {0x10000, 1}, {0x10010, 1}, {0x10011, 1}, {0x10100, 1}, {0x11000, 1},
    {0x11010, 1}, {0x11100, 1}, {0x1000, 2},  {0x1010, 2},  {0x1100, 2},
    {0x100, 3},   {0x10, 4},    {0x11, 4},    {0x1, 5},
};

enum class Needs { Any, NotTwoPort, FivePort };

struct NextPortRow {
    std::uint32_t set;
    int afterIndex;
    int nextPort, nextIndex;
    Needs needs;
};
// A row applies when both the whole set and the index of the slot just handled match. For 0x11100
// the walk goes from port 1 to port 2 with index 1, then to port 3 with index 2, and ends there
// because no row follows index 2.
constexpr NextPortRow kNextPorts[] = {
    {0x11000, 0, 2, 1, Needs::Any},        {0x11100, 0, 2, 1, Needs::Any},
    {0x11010, 0, 2, 1, Needs::Any},        {0x1100, 0, 3, 1, Needs::NotTwoPort},
    {0x10100, 0, 3, 1, Needs::NotTwoPort}, {0x11100, 1, 3, 2, Needs::NotTwoPort},
    {0x1010, 0, 4, 1, Needs::FivePort},    {0x10010, 0, 4, 1, Needs::FivePort},
    {0x10011, 0, 4, 1, Needs::FivePort},   {0x1011, 0, 4, 1, Needs::FivePort},
    {0x11010, 1, 4, 2, Needs::FivePort},   {0x11, 0, 5, 1, Needs::FivePort},
    {0x10011, 1, 5, 2, Needs::FivePort},
};

// The three phrasings of a missing jig, by phase.
const char* MissingJigText(Needs needs, PortPhase phase) {
    if (needs == Needs::FivePort)
        return "[Error] Can not Verify 3rd EDID. Please Selecte RAD-2059(5-Port) ...";
    switch (phase) {
        case PortPhase::Write:
            return "[Error] Can not Write 3rd EDID. Slected ZAR-2055(2-Port) ...";
        case PortPhase::Verify:
            return "[Error] Can't Write 3rd EDID. Slected ZAR-2055(2-Port) ...";
        case PortPhase::Read:
            break;
    }
    return "[Error] Can not Verify 3rd EDID. Selected ZAR-2055(2-Port) ...";
}

}  // namespace

int FirstPortOf(std::uint32_t loadedPortSet) {
    for (const FirstPortRow& row : kFirstPorts) {
        if (row.set == loadedPortSet) return row.port;
    }
    return 0;
}

std::string PortName(int jigPort, bool readingStation) {
    return Format(readingStation ? "[DDC READ] #%d PORT:" : "[DDC] #%d PORT:", jigPort);
}

void JigWalk::EdidPortSelect() {
    const int port = FirstPortOf(env_.loadedPortSet);
    // An unknown set only shows the box: no port is selected, yet the index is still reset to 0.
    if (port == 0) {
        env_.Ui().MessageBox("EdidPortSelect Error: Call Mr.Tenvik", kStationBoxTitle,
                             MsgButtons::Ok);
    } else {
        env_.bus.SelectPort(port, 0, env_.settings.interfaceType);
    }
    slotIndex_ = 0;
}

NextPortResult JigWalk::NextPort(PortPhase phase) {
    const int s = slotIndex_;
    const int j = JigPort();
    int nextPort = 0, nextIndex = 0;
    // The sequence is ports 2 and 3 with index 0, then ports 2 and 3 with index 1, so it takes
    // port and index together to tell the steps apart.
    if (env_.model.twoDviLoaded) {
        // Two DVI-I connectors on ports 2 and 3, each with an analog and a digital image.
        if (s == 0 && j == 2) {
            nextPort = 3, nextIndex = 0;
        } else if (s == 0 && j == 3) {
            nextPort = 2, nextIndex = 1;
        } else if (s == 1 && j == 2) {
            nextPort = 3, nextIndex = 1;
        } else {
            return NextPortResult::Done;
        }
    } else {
        const NextPortRow* row = nullptr;
        for (const NextPortRow& r : kNextPorts) {
            if (r.set == env_.loadedPortSet && r.afterIndex == s) {
                row = &r;
                break;
            }
        }
        if (row == nullptr) return NextPortResult::Done;
        const InterfaceType type = env_.settings.interfaceType;
        const bool missing = (row->needs == Needs::NotTwoPort && type == InterfaceType::ZAR2055) ||
                             (row->needs == Needs::FivePort && type != InterfaceType::RAD2059);
        // Checked before anything is selected, so an error leaves the port and the index on the
        // slot just handled.
        if (missing) {
            env_.Log(MissingJigText(row->needs, phase));
            return NextPortResult::Error;
        }
        nextPort = row->nextPort, nextIndex = row->nextIndex;
    }
    env_.bus.SelectPort(nextPort, 0, env_.settings.interfaceType);
    slotIndex_ = nextIndex;
    if (!env_.Infrared()) env_.bus.Delay(phase == PortPhase::Write ? 100 : 10);
    return NextPortResult::Continue;
}

void JigWalk::ApplyDigitalSelect() {
    if (env_.model.twoDviLoaded) env_.bus.selection.digitalSelect = SlotIsDigital() ? 1 : 0;
}

bool JigWalk::SlotIsDigital() const {
    return (CurrentSlot().workingImage[20] & 0x80) != 0;
}

std::string JigWalk::SlotKindText() const {
    if (!SlotIsDigital()) return "Analog";
    const int port = JigPort();
    if ((port == 4 || port == 5) && env_.settings.interfaceType == InterfaceType::RAD2059) {
        return "HDMI";
    }
    return "Digital";
}

void JigWalk::RestoreCurrentSlot() {
    // Slots are numbered from 1 in this call, while the index starts at 0.
    RestoreWorkingImage(env_.edid, slotIndex_ + 1);
}

}  // namespace orvane::bus
