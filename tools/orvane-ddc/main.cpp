// orvane-ddc: the jig service tool. It drives one jig port with the station's own bus stack:
// the in-process simulated jig (--simulate DIR) or kestrixd's socket (--device PATH).
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BuildInfo.h"
#include "bus/BusAccess.h"
#include "bus/ConnectionTexts.h"
#include "bus/DdcOperations.h"
#include "bus/DdcTransaction.h"
#include "bus/HostTexts.h"
#include "core/Texts.h"
#include "edid/EdidBytes.h"
#include "edid/EdidState.h"
#include "hardware/HardwareChoice.h"
#include "platform/DeviceIo.h"
#include "platform/NullSurface.h"
#include "platform/ProfileFile.h"
#include "tools/orvane-ddc/DecodeCommands.h"
#include "tools/orvane-ddc/ImageChecks.h"

namespace {

using namespace orvane;

// This is a printf format: its one %s takes kDecodeUsage, and a literal percent sign added here
// would have to be doubled.
constexpr const char* kUsage =
    "usage: orvane-ddc (--simulate DIR | --device PATH) [--ports 2|3|5] [--analog]\n"
    "                  [--bytes 128|256] [--fix-checksums] [--force] COMMAND\n"
    "       orvane-ddc decode FILE.ddc\n"
    "       orvane-ddc --version | --help\n"
    "\n"
    "Commands (PORT is the jig port, 1..5, or up to the --ports N given):\n"
    "  probe PORT             is anything answering at the EEPROM address 0xA0, and if not, why\n"
    "  read PORT FILE.ddc     read the monitor's EDID into a .ddc file: 128 bytes, or 256 when\n"
    "                         the base block announces an extension (--bytes N decides instead)\n"
    "  write PORT FILE.ddc    write a .ddc file onto the monitor with the station's own write\n"
    "                         and verify; its log goes to standard output. The file must pass\n"
    "                         the station's load checks (header, both checksums) and fit a\n"
    "                         monitor (at most 256 bytes, every extension it announces)\n"
    "  controller PORT        the display controller type the monitor reports (VCP 0xC8)\n"
    "%s"
    "\n"
    "The jig:\n"
    "  --simulate DIR         the simulated jig and monitors kept in DIR, run in this process\n"
    "  --device PATH          kestrixd's socket (for example /run/kestrix.sock)\n"
    "  --ports N              the board the station drives: 2 (ZAR-2055), 3 (ZUV-2058) or 5\n"
    "                         (RAD-2059, default); a simulated jig's own board is in DIR/jig.ini\n"
    "  --analog               probe, read, controller, decode, dump: use the analog DDC lines\n"
    "                         of ports 2..5 (default: digital). write always takes the\n"
    "                         station's lines: the digital lines of ports 2..5, the analog\n"
    "                         lines of port 1\n"
    "  --bytes 128|256        read: the image size of the model\n"
    "  --fix-checksums        write: repair stale checksums as the station's load offers to\n"
    "  --force                write: an image that does not fit the monitor all the same\n"
    "\n"
    "Exit status:\n"
    "  0  done (write: verified; read: saved; probe: a device answered; dump: identical)\n"
    "  1  the jig or the monitor failed (no answer, not verified); dump: they differ\n"
    "  2  bad command line\n"
    "  3  the file cannot be used: missing, a directory, empty, too short, odd length, not\n"
    "     upper-case hexadecimal; or what was read, or the dump, cannot be saved\n"
    "  4  the station's load refuses the image: header, checksums (--fix-checksums)\n"
    "  5  the image does not fit a monitor: longer than 256 bytes, or announcing extension\n"
    "     blocks it does not hold (--force)\n"
    "  6  the bus host went away in the middle of the operation (kestrixd stopped)\n"
    "  7  the jig cannot be reached: no kestrixd at the socket, no permission to open it, in\n"
    "     use by another station, or the simulation cannot be opened\n";

void PrintUsage(std::FILE* to) {
    std::fprintf(to, kUsage, tool::kDecodeUsage);
}

// The station's log on standard output, boxes on standard error.
class ToolSurface final : public NullSurface {
  public:
    // The flag follows the newline argument and not the text itself. A "." without newline opens
    // the line, an empty text with newline closes it, and an empty text without one changes
    // nothing.
    void AppendLog(const std::string& text, bool newline) override {
        std::fputs(text.c_str(), stdout);
        if (newline) std::fputc('\n', stdout);
        if (!text.empty() || newline) lineOpen_ = !newline;
        // Standard output is usually buffered when piped; flushing each entry keeps the log in
        // step with the messages on standard error.
        std::fflush(stdout);
    }
    // The tool's own lines start on a fresh line, after any retry marks left open.
    void EndLine() {
        if (lineOpen_) std::fputc('\n', stdout);
        lineOpen_ = false;
    }
    MsgAnswer MessageBox(const std::string& text, const std::string& title, MsgButtons b) override {
        std::fprintf(stderr, "orvane-ddc: %s: %s\n", title.c_str(), text.c_str());
        // The base class still chooses the answer; this override only makes the question visible.
        return NullSurface::MessageBox(text, title, b);
    }

  private:
    bool lineOpen_ = false;
};

// Parse fills this and Tool then only reads it. A port of 0 carries meaning: together with decode
// it tells Run that file names a .ddc file and no jig is wanted.
struct Options {
    std::string simulate, device;
    int ports = 5;
    bool analog = false;
    int bytes = 0;  // 0: by the extension flag
    bool fixChecksums = false, force = false;
    std::string command;
    int port = 0;
    std::string file;
    std::string out;  // dump: the text file
};

// One line for a bad command line, and where the whole usage is.
int Usage(const std::string& why) {
    // Returns the exit status as well as printing, so that Parse can end with it in a single
    // statement.
    std::fprintf(stderr, "orvane-ddc: %s (orvane-ddc --help shows the usage)\n", why.c_str());
    return ddc_tool::kExitBadCommandLine;
}

bool ParsePort(const char* text, int ports, int* port) {
    // Takes exactly one digit from 1 to ports: on a 3-port board "3" passes, while "0", "4" and
    // "12" fail. On failure the output is left untouched, which is how decode FILE.ddc keeps port
    // 0.
    if (text == nullptr || std::strlen(text) != 1 || text[0] < '1' || text[0] > '0' + ports)
        return false;
    *port = text[0] - '0';
    return true;
}

// 0 ok, 1 help or version shown, 2 bad.
int Parse(int argc, char** argv, Options* o) {
    // Works in two steps. The loop takes the options wherever they stand and collects the other
    // words in rest; only then are the command, its options and its word count checked against
    // each other. Help and version act as soon as they are met, so a mistake before them is still
    // reported.
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Uses up the next argument by moving i forward. A missing or empty one is refused, but
        // one that starts with a dash is accepted as the value.
        const auto value = [&](std::string* out) {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') return false;
            *out = argv[++i];
            return true;
        };
        if (a == "--help" || a == "-h") {
            PrintUsage(stdout);
            return 1;
        } else if (a == "--version") {
            std::printf("orvane-ddc %s\n", orvane::build::kVersion);
            return 1;
        } else if (a == "--simulate") {
            if (!value(&o->simulate)) return Usage("--simulate needs a directory");
        } else if (a == "--device") {
            if (!value(&o->device)) return Usage("--device needs a socket path");
        } else if (a == "--ports") {
            std::string n;
            if (!value(&n) || (n != "2" && n != "3" && n != "5"))
                return Usage("--ports takes 2, 3 or 5");
            o->ports = n[0] - '0';
        } else if (a == "--bytes") {
            std::string n;
            if (!value(&n) || (n != "128" && n != "256")) return Usage("--bytes takes 128 or 256");
            o->bytes = std::stoi(n);
        } else if (a == "--analog") {
            o->analog = true;
        } else if (a == "--fix-checksums") {
            o->fixChecksums = true;
        } else if (a == "--force") {
            o->force = true;
        } else if (a.size() > 1 && a[0] == '-') {
            // A lone "-" does not count as an option and is kept as an ordinary word.
            return Usage("unknown option " + a);
        } else {
            rest.push_back(a);
        }
    }
    if (rest.empty()) return Usage("no command");
    o->command = rest[0];
    const bool withFile = o->command == "read" || o->command == "write" || o->command == "dump";
    if (!withFile && o->command != "probe" && o->command != "controller" &&
        o->command != "decode") {
        return Usage("unknown command " + o->command);
    }
    // An option the command has no use for is refused rather than left to do nothing.
    if ((o->fixChecksums || o->force) && o->command != "write")
        return Usage("--fix-checksums and --force apply to write only");
    if (o->bytes != 0 && o->command != "read") return Usage("--bytes applies to read only");
    // The station's write selects the port's lines itself; it has no analog choice to give.
    if (o->analog && o->command == "write")
        return Usage("--analog does not apply to write: it takes the station's lines");
    // decode FILE.ddc reads a file only; every other command drives the jig.
    if (o->command == "decode" && rest.size() == 2 && !ParsePort(rest[1].c_str(), 5, &o->port)) {
        // The word was tested against five ports whatever --ports says. So "decode 4" on a 3-port
        // board goes on to the port error below instead of being taken for a file called 4; such a
        // file has to be given as ./4.
        if (o->analog) return Usage("--analog chooses a port's lines: decode FILE.ddc has none");
        o->file = rest[1];
        return 0;
    }
    // The count includes the command word: three for read and write, three or four for dump, two
    // for the rest.
    const bool countOk = o->command == "dump" ? rest.size() == 3 || rest.size() == 4
                                              : rest.size() == (withFile ? 3u : 2u);
    if (!countOk) {
        return Usage(o->command + (o->command == "dump"     ? " takes PORT FILE.ddc [OUT.txt]"
                                   : withFile               ? " takes PORT FILE.ddc"
                                   : o->command == "decode" ? " takes FILE.ddc or PORT"
                                                            : " takes PORT"));
    }
    // Tested this late because decode FILE.ddc has already returned and needs no jig.
    if (o->simulate.empty() && o->device.empty())
        return Usage("choose the jig: --simulate DIR or --device PATH");
    if (!o->simulate.empty() && !o->device.empty())
        return Usage("choose one jig: --simulate DIR or --device PATH, not both");
    // This is the test against the real board; for decode PORT it repeats the earlier one with the
    // --ports limit.
    if (!ParsePort(rest[1].c_str(), o->ports, &o->port)) {
        return Usage(Format("PORT is 1..%d on the %d-port board", o->ports, o->ports) +
                     (o->ports == 5 ? "" : " (--ports)") + ", not " + rest[1]);
    }
    if (withFile) o->file = rest[2];
    // Only dump gets past the count check with four words, so out stays empty for the other
    // commands, and for a dump without OUT.txt, where DumpPort picks the file name.
    if (rest.size() == 4) o->out = rest[3];
    return 0;
}

// Parse admits only 2, 3 and 5, so whatever is left here is the 5-port board.
InterfaceType BoardType(int ports) {
    if (ports == 2) return InterfaceType::ZAR2055;
    if (ports == 3) return InterfaceType::ZUV2058;
    return InterfaceType::RAD2059;
}

// Each port has its own hexadecimal digit, port 1 the highest: port 1 gives 0x10000, port 2 gives
// 0x1000 and port 5 gives 0x1. The port must be at least 1, as 0 would make the shift count
// negative.
std::uint32_t PortSetOf(int port) {
    return 0x10000u >> (4 * (port - 1));
}

// The image as a .ddc file: upper-case hexadecimal pairs, byte 0 first, replacing the file
// atomically, so a failed write never leaves half a file.
bool WriteDdcFile(const std::string& path, const EdidImage& image, int size, std::string* error) {
    std::string text;
    // EdidImage elements are wider than a byte; the mask holds each to two digits, so 10 is
    // written as "0A" and the pairs stay aligned.
    for (int i = 0; i < size; ++i) text += Format("%.2X", image[i] & 0xFF);
    // Cleared so that a failure which sets no errno is not explained with the text of some earlier
    // error.
    errno = 0;
    if (WriteFileAtomic(path, text)) return true;
    *error = "cannot write " + path + (errno != 0 ? std::string(": ") + std::strerror(errno) : "");
    return false;
}

const char* ProbeWords(int result) {
    switch (result) {
        case ddc::kProbeAcknowledged:
            return "a device answers at 0xA0";
        case ddc::kProbeLinesBad:
            return "the jig's lines are not working (line check failed): check the interface board";
        case ddc::kProbeStartFailed:
            return "START impossible: SCL is held low (bus held)";
        case ddc::kProbeNoAck:
            return "nothing answers at 0xA0: no monitor is connected";
        case ddc::kProbeStopFailed:
            return "the device answered but the STOP failed: SDA is held";
        default:
            return "unknown probe result";
    }
}

// Runs one command on one jig port. The object keeps a reference to the options, which must
// outlive it, and the commands share one bus and one EdidState, both belonging to ops_.
class Tool {
  public:
    explicit Tool(const Options& o) : o_(o) {}

    int Run() {
        // Handled before OpenJig, because decoding a file must work with no jig chosen.
        if (o_.command == "decode" && o_.port == 0) return tool::DecodeFile(o_.file, ui_);
        if (!OpenJig()) return ddc_tool::kExitNoDevice;
        settings_.interfaceType = BoardType(o_.ports);
        settings_.stationType = StationType::Write;
        ops_.env.loadedPortSet = PortSetOf(o_.port);
        bus_.selection = {1, 0, 1};
        bus_.Reset();
        bus_.SelectPort(o_.port, o_.analog ? 1 : 0, settings_.interfaceType);
        bus_.Reset();
        // Parse has admitted only known commands, so exactly one of the tests below replaces this
        // value.
        int status = 2;
        if (o_.command == "probe") status = Probe();
        if (o_.command == "read") status = Read();
        if (o_.command == "write") status = Write();
        if (o_.command == "controller") status = Controller();
        // Turns ReadMonitor's 0 for success into the true that the viewer commands expect. The
        // size is not extendable here, so they get just the bytes they ask for, and a missing
        // header warns without failing the read.
        const tool::MonitorReader reader = [this](EdidImage& into, int size) {
            if (ReadMonitor(into, size) != 0) return false;
            WarnWithoutHeader(into);
            return true;
        };
        if (o_.command == "decode") status = tool::DecodePort(reader);
        if (o_.command == "dump") status = tool::DumpPort(o_.file, o_.out, ui_, reader);
        // Looked at after the command has run, and it overrides the status: with the host gone,
        // even a command that returned 0 ends with 6.
        if (bus_.HostGone()) {
            ui_.EndLine();
            std::fprintf(stderr, "orvane-ddc: %s\n", bus::HostGoneCause(bus_).c_str());
            status = ddc_tool::kExitHostGone;
        }
        // hw_ is set only for --simulate. The simulation is saved after a failed command too, and
        // a failed save changes the status only when the command itself succeeded, so the first
        // failure stays visible.
        if (hw_) {
            std::string error;
            if (!hw_->Save(&error)) {
                std::fprintf(stderr, "orvane-ddc: simulation not saved: %s\n", error.c_str());
                if (status == 0) status = ddc_tool::kExitFileUnusable;
            }
        }
        return status;
    }

  private:
    bool OpenJig() {
        if (!o_.simulate.empty()) {
            HardwareOptions machine;
            machine.directPortAccess = true;
            machine.simulationDir = o_.simulate;
            hw_ = hardware::ChooseHardware(machine);
            if (hw_->Ports() == nullptr) {
                std::fprintf(stderr, "orvane-ddc: %s\n", hw_->PortsError().c_str());
                return false;
            }
            bus_.OpenDirect(*hw_->Ports());
            return true;
        }
        if (!bus_.OpenDriverSocket(o_.device)) {
            std::fprintf(stderr, "orvane-ddc: %s\n", bus::DriverOpenCause(bus_).c_str());
            return false;
        }
        return true;
    }

    int Probe() {
        // The list is both request and answer: after Run the result is taken from the same word
        // that held the command, so the array has to be writable.
        std::uint32_t list[] = {bus::Command(bus::kOpProbe, 0xA0), bus::kEndMarker};
        bus_.Run(list);
        const int result = bus::ByteOf(list[0]);
        bus_.Reset();
        std::printf("port %d: %s (probe result %d)\n", o_.port, ProbeWords(result), result);
        // Only an acknowledged probe counts as success. A device that answered but whose STOP
        // failed also gives status 1.
        return result == ddc::kProbeAcknowledged ? 0 : 1;
    }

    // The connection text of a failed transaction, as the station logs it.
    void ReportFailure(int result) { bus::LogTransactionFailure(ui_, result, bus_); }

    // Reads *size bytes of the monitor into image; with extendable, a base block whose
    // extension flag is set takes the second block too. 0 read, 1 failed (said why).
    int ReadMonitor(EdidImage& image, int size, bool extendable = false, int* read = nullptr) {
        // One transaction per byte. When address i fails, the bytes before it are already in the
        // image, so the caller must discard the image on a nonzero return.
        for (int i = 0; i < size; ++i) {
            std::uint32_t value = 0;
            const int r =
                bus::DdcTransaction(bus_, ui_, std::uint32_t(i), &value, bus::kModeByteRead);
            if (r != bus::kTransactionDone) {
                ui_.EndLine();
                std::printf("%s Read Error!!! Address(%d)\n", bus::PortName(o_.port, true).c_str(),
                            i);
                ReportFailure(r);
                return 1;
            }
            // Stored first, as the test below looks at image[126]. Raising size inside the loop
            // lets it run on from 127 to 255 without a second pass; any count other than 0 leads
            // to 256, so a monitor announcing 3 blocks still gives 256 bytes.
            image[i] = int(value & 0xFF);
            // The extension flag of the base block asks for the second block.
            if (extendable && i == 126 && image[126] != 0) size = 256;
        }
        ui_.EndLine();
        // Callers with a fixed size pass no pointer, since they already know how much was read.
        if (read) *read = size;
        return 0;
    }

    static void WarnWithoutHeader(const EdidImage& image) {
        static constexpr int kHeader[8] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
        for (int i = 0; i < 8; ++i) {
            if (image[i] != kHeader[i]) {
                std::fprintf(stderr, "orvane-ddc: warning: the data read has no EDID header\n");
                return;
            }
        }
    }

    int Read() {
        EdidSlot& slot = edid_.Slot(1);
        int size = 0;
        // Without --bytes the read starts at 128 and may grow. With --bytes 128 it stays at 128
        // even when an extension is announced, and the notes below then mention the block left
        // out.
        if (ReadMonitor(slot.readBackImage, o_.bytes != 0 ? o_.bytes : 128, o_.bytes == 0, &size))
            return ddc_tool::kExitJigFailed;
        const std::vector<std::uint8_t> bytes = ImageBytes(slot.readBackImage, size);
        // The notes do not hold back the file: the bytes are saved exactly as read, even without
        // an EDID header.
        for (const std::string& note : ddc_tool::ReadImageNotes(bytes))
            std::fprintf(stderr, "orvane-ddc: warning: %s\n", note.c_str());
        std::string error;
        if (!WriteDdcFile(o_.file, slot.readBackImage, size, &error)) {
            std::fprintf(stderr, "orvane-ddc: %s\n", error.c_str());
            return ddc_tool::kExitFileUnusable;
        }
        std::printf("port %d: %d bytes read into %s\n", o_.port, size, o_.file.c_str());
        return 0;
    }

    int Write() {
        // Nothing reaches the monitor that the station's load would not take.
        const ddc_tool::ImageCheck check =
            ddc_tool::CheckImageForWrite(edid_, ui_, {o_.file, o_.fixChecksums, o_.force});
        // The check logs through ui_ and may leave a line open; this closes it before the tool's
        // own messages.
        ui_.EndLine();
        if (check.status != ddc_tool::kExitDone) {
            std::fprintf(stderr, "orvane-ddc: %s: not written: %s\n", o_.file.c_str(),
                         check.reason.c_str());
            return check.status;
        }
        for (const std::string& w : check.warnings)
            std::fprintf(stderr, "orvane-ddc: %s: %s\n", o_.file.c_str(), w.c_str());
        // Takes no image, because it works on the state inside ops_. The check above filled slot 1
        // of that same state through edid_, so it has to come first.
        const bool ok = ops_.EepromWriteVerify();
        // Goes through the log and not printf, so that it follows the write's own lines and keeps
        // the open-line flag right.
        ui_.AppendLog(ok ? "[DDC Result] Verified" : "[DDC Result] Failed", true);
        return ok ? 0 : 1;
    }

    int Controller() {
        // A DDC/CI request to read a feature: 0x01 asks for the value and 0xC8 names the feature.
        static constexpr std::uint8_t kQuery[] = {0x01, 0xC8};
        ops_.display.SetMessage(0x51, kQuery);
        const int r = ops_.display.DdcCiTransaction(110);
        ui_.EndLine();
        // The reply is read only after a completed transaction; a failed one returns here with its
        // cause.
        if (r != bus::kTransactionDone) {
            std::printf("port %d: the display controller does not answer\n", o_.port);
            ReportFailure(r);
            return 1;
        }
        // Only type 0 is told apart; every other value gets the OSD serial text, with the number
        // printed beside it.
        const int type = ops_.display.reply[10];
        // What the station's write does with it, for a model that wants the OSD serial.
        std::printf("port %d: controller type %d: %s\n", o_.port, type,
                    type == 0 ? "user delete (the station deletes the user settings and checks "
                                "the serial digits on the OSD)"
                              : "OSD serial write (the station writes the serial into the OSD "
                                "and reads it back)");
        return 0;
    }

    const Options& o_;
    // The order of these members matters. The simulated ports that bus_ works on belong to hw_;
    // declared before ops_, it is destroyed after it, so the ports outlive the bus.
    std::unique_ptr<hardware::ChosenHardware> hw_;
    TypedSettings settings_;
    ToolSurface ui_;
    // Built from settings_ and a callback to ui_, so both stand above it. The surface is fetched
    // through the callback when asked for, not handed over here.
    bus::DdcOperations ops_{settings_, [this]() -> OperatorSurface& { return ui_; }};
    // This and edid_ are only short names for parts of ops_, so they must be declared after it.
    bus::BusAccess& bus_ = ops_.env.bus;
    EdidState& edid_ = ops_.env.edid;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    // Help and version stop the run with 1 from Parse but are successes, hence exit 0. A bad
    // command line returns 2, which is already the exit status and is passed on unchanged.
    const int parsed = Parse(argc, argv, &options);
    if (parsed == 1) return 0;
    if (parsed != 0) return parsed;
    return Tool(options).Run();
}
