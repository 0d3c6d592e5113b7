// kestrixd: the host of the KESTRIX bus driver. It owns the parallel port (or a simulated
// jig) and serves the driver's ten control codes on a Unix-domain socket, one request at a
// time, to one client at a time. See docs/kestrix-protocol.md.
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "BuildInfo.h"
#include "ddc/kestrix/DriverRegistry.h"
#include "ddc/kestrix/KestrixDriver.h"
#include "ddc/kestrix/KestrixServer.h"
#include "ddc/kestrix/LogLine.h"
#include "platform/AppProfile.h"
#include "platform/DevPortIo.h"
#include "platform/DeviceHandle.h"
#include "platform/PpdevPortIo.h"
#include "sim/SimulatedHardware.h"

namespace {

constexpr const char* kUsage =
    "usage: kestrixd [--simulate DIR | --dev-port | --ppdev DEVICE] [--socket PATH]\n"
    "       kestrixd --record-version [--profile PATH]\n"
    "       kestrixd --version | --help\n"
    "\n"
    "Serves the KESTRIX bus device (\\\\.\\KESTRIX) on a Unix-domain socket (mode 0660).\n"
    "  --simulate DIR   run the port I/O on the simulated jig kept in DIR (no rights needed)\n"
    "  --dev-port       run the port I/O on /dev/port (the default; needs CAP_SYS_RAWIO)\n"
    "  --ppdev DEVICE   run the port I/O on a ppdev device such as /dev/parport0\n"
    "  --socket PATH    the socket (default: $KESTRIX_DEVICE, else /run/kestrix.sock)\n"
    "  --record-version record MatchingDeviceId and DriverVersion in the station's\n"
    "                   registry stand-in (the installer runs this)\n"
    "  --profile PATH   the registry stand-in file (default: the station's default profile,\n"
    "                   $ORVANE_PROFILE, else $XDG_CONFIG_HOME/orvane/profile.ini, else\n"
    "                   ~/.config/orvane/profile.ini)\n"
    "Logs to standard error, each line after its time (the journal stamps its own).\n"
    "Stops cleanly on SIGTERM or SIGINT.\n";

__attribute__((format(printf, 1, 2))) void Say(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    // The server's Log ends in the same function, so both kinds of line look alike.
    orvane::kestrix::WriteLogLine(stderr, format, args);
    va_end(args);
}

struct Options {
    enum class Backend { DevPort, Ppdev, Simulate } backend = Backend::DevPort;
    // Stays empty for DevPort, whose path is fixed in main.
    std::string backendArg;  // ppdev device or simulation directory
    std::string socket;
    std::string profile;
    bool recordVersion = false;
};

// A bad command line: one line, and where the usage is.
bool Bad(const std::string& why) {
    std::fprintf(stderr, "kestrixd: %s (kestrixd --help shows the usage)\n", why.c_str());
    // Always false, so that a caller can report and fail in one return statement.
    return false;
}

const char* OptionOf(Options::Backend b) {
    switch (b) {
        case Options::Backend::Simulate:
            return "--simulate";
        case Options::Backend::Ppdev:
            return "--ppdev";
        case Options::Backend::DevPort:
            break;
    }
    return "--dev-port";
}

// Returns false (after saying why) on a bad command line.
bool Parse(int argc, char** argv, Options* o, bool* done) {
    *done = false;
    // Tells a --dev-port given by the user from the default, which has the same value in
    // o->backend.
    bool backendGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string* out) {
            // A missing or empty value, or one that starts with a dash, is refused, so --socket
            // --simulate is an error and not a socket named --simulate. A path that does start
            // with a dash has to be written as ./-name. Taking the value moves i on, so the main
            // loop skips it.
            if (i + 1 >= argc || argv[i + 1][0] == '\0' || argv[i + 1][0] == '-') return false;
            *out = argv[++i];
            return true;
        };
        // One port I/O back end: two would leave it to the order which one serves.
        auto backend = [&](Options::Backend b) {
            // The same back end given twice passes, and the later argument wins: --simulate a
            // --simulate b uses b. With --simulate a --ppdev /dev/parport0 the command line is
            // refused.
            if (backendGiven && o->backend != b) {
                return Bad(std::string(OptionOf(o->backend)) + " and " + a +
                           " choose different port I/O back ends: give one");
            }
            backendGiven = true;
            o->backend = b;
            return true;
        };
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            *done = true;
            // Stops here, so arguments after --help are not looked at, while a mistake before it
            // has already been reported.
            return true;
        }
        if (a == "--version") {
            std::printf("%s\n", orvane::kestrix::kDriverVersion);
            *done = true;
            return true;
        }
        if (a == "--simulate") {
            if (!backend(Options::Backend::Simulate)) return false;
            if (!value(&o->backendArg))
                return Bad("--simulate needs a directory: the simulated jig is kept there");
        } else if (a == "--dev-port") {
            if (!backend(Options::Backend::DevPort)) return false;
        } else if (a == "--ppdev") {
            if (!backend(Options::Backend::Ppdev)) return false;
            if (!value(&o->backendArg)) return Bad("--ppdev needs a device, such as /dev/parport0");
        } else if (a == "--socket") {
            if (!value(&o->socket)) return Bad("--socket needs a path");
        } else if (a == "--profile") {
            if (!value(&o->profile)) return Bad("--profile needs a path");
        } else if (a == "--record-version") {
            // May stand beside the serving options. main then records the version and ends before
            // it opens a port or a socket.
            o->recordVersion = true;
        } else {
            return Bad("unknown argument " + a);
        }
    }
    return true;
}

int RecordVersion(const Options& o) {
    orvane::AppProfile registry(o.profile);
    std::string key;
    if (!orvane::kestrix::RecordDriverVersion(registry, orvane::kestrix::kDriverVersion, &key)) {
        Say("could not record the driver version in %s", registry.Path().c_str());
        return 1;
    }
    Say("recorded DriverVersion %s under %s", orvane::kestrix::kDriverVersion, key.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    bool done = false;
    // Exit code 2 means a bad command line; 1 means that something failed later.
    if (!Parse(argc, argv, &o, &done)) return 2;
    if (done) return 0;
    if (o.recordVersion) return RecordVersion(o);

    // The port I/O back end.
    std::unique_ptr<orvane::sim::SimulatedHardware> simulated;
    // simulated and real own the back end, and io only points into one of them. Both are declared
    // before the driver and the server, so they are destroyed after them and io stays valid for as
    // long as the driver holds it.
    std::unique_ptr<orvane::PortIo> real;
    orvane::PortIo* io = nullptr;
    std::string backendName;
    std::string error;
    switch (o.backend) {
        case Options::Backend::Simulate: {
            // A directory without a bench in it gets the default one: say so, it is new.
            std::error_code ec;
            // Asked before Open, since a bench created there would no longer look new. The forms
            // with an error code do not throw, and the answer decides only whether the message
            // below appears.
            const bool fresh = !std::filesystem::exists(o.backendArg, ec) ||
                               std::filesystem::is_empty(o.backendArg, ec);
            simulated = orvane::sim::SimulatedHardware::Open(o.backendArg, &error);
            if (!simulated) {
                Say("cannot open the simulated jig: %s", error.c_str());
                return 1;
            }
            if (fresh) {
                Say("created a new simulated bench in %s: a 5-port board and a monitor on "
                    "every port and line (its files: %s)",
                    o.backendArg.c_str(), orvane::build::DocPath("jig.md").c_str());
            }
            io = &simulated->Io();
            backendName = "simulated jig in " + o.backendArg;
            break;
        }
        case Options::Backend::DevPort: {
            auto port = std::make_unique<orvane::DevPortIo>();
            // If Open fails, port is destroyed here, real stays null and error keeps the reason,
            // which is reported once after the switch for both real back ends.
            if (port->Open("/dev/port", &error)) real = std::move(port);
            backendName = "/dev/port";
            break;
        }
        case Options::Backend::Ppdev: {
            auto port = std::make_unique<orvane::PpdevPortIo>();
            if (port->Open(o.backendArg, &error)) real = std::move(port);
            backendName = "ppdev " + o.backendArg;
            break;
        }
    }
    // Only the simulated jig has set io by now, so a null io means that a real port was asked for.
    if (io == nullptr) {
        if (!real) {
            Say("no port I/O: %s", error.empty() ? "cannot open the port" : error.c_str());
            Say("grant port I/O rights (see %s) or use --simulate DIR",
                orvane::build::DocPath("kestrix-protocol.md").c_str());
            return 1;
        }
        io = real.get();
    }

    // SIGTERM and SIGINT arrive on a descriptor the server waits on with its sockets.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // Has to come before signalfd is of use: an unblocked SIGTERM would still take its default
    // action and end the process, with no clean stop and the simulated jig unsaved.
    sigprocmask(SIG_BLOCK, &stopSignals, nullptr);
    ::signal(SIGPIPE, SIG_IGN);
    const int stopFd = ::signalfd(-1, &stopSignals, SFD_CLOEXEC);
    if (stopFd < 0) {
        Say("signalfd: %s", std::strerror(errno));
        return 1;
    }

    // The server keeps a reference to the driver, so the driver is declared first and outlives it.
    orvane::kestrix::KestrixDriver driver(*io);
    orvane::kestrix::KestrixServer server(driver, stderr);
    const std::string socketPath =
        o.socket.empty() ? orvane::DeviceSocketPath(orvane::kKestrixDeviceName) : o.socket;
    // Done before the start message, so that once this is logged, clients can already connect.
    if (!server.Listen(socketPath, &error)) {
        Say("%s", error.c_str());
        return 1;
    }
    Say("KESTRIX %s started: serving \\\\.\\KESTRIX on %s (mode 0660), port I/O: %s",
        orvane::kestrix::kDriverVersion, socketPath.c_str(), backendName.c_str());

    const int rc = server.Serve(stopFd);
    // The order matters from here: Serve has returned, so no further request is run. Shutdown then
    // lets go of the client and the socket file, and the simulated jig is saved last, in its final
    // state.
    driver.BeginRemove();
    server.Shutdown();
    if (simulated && !simulated->Save(&error)) Say("saving the simulated jig: %s", error.c_str());
    // A request that the driver failed is in both numbers, so their sum can be more than the
    // requests that came.
    Say("stopped (%llu requests served, %llu refused)",
        static_cast<unsigned long long>(server.RequestsServed()),
        static_cast<unsigned long long>(server.RequestsRefused()));
    ::close(stopFd);
    // This is the result of Serve: 0 after a stop, 1 when poll failed. A failed save is logged but
    // does not change it.
    return rc;
}
