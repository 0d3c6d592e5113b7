/*
 * Closes or opens the TOLVA line and the infrared channel according to the settings, and logs the
 * outcome of each. The two lines are handled independently, so a failure on the first does not
 * keep the second from being tried.
 */
#include "links/StationPorts.h"

#include "core/Texts.h"

namespace orvane {

bool OpenStationPorts(bool open, const TypedSettings& typed, const std::string& tolvaSettings,
                      TolvaLine& tolva, SerialChannel& ir,
                      const std::function<void(const std::string&)>& logLine) {
    auto log = [&](const std::string& line) {
        if (logLine) logLine(line);
    };
    if (!open) {
        // A TOLVA line that is not open gets no log line, whereas the infrared close below is
        // logged every time.
        if (tolva.IsOpen()) {
            log(Format("[Port Close] TOLVA Port: (%d,%s)", tolva.Port(), tolva.Settings().c_str()));
            tolva.SetOpen(false);
        }
        ir.Close();
        log(Format("[Port Close] IR Port: (%d,%s)", typed.irPort, kIrPortSettings));
        return true;
    }

    const int port = typed.tolvaPort;
    // Port 0 skips the line without a log entry and leaves its present state alone.
    if (port != 0) {
        tolva.SetHardware(typed.tolvaHardware);
        // RS-232 runs without handshaking, the RS-422 line with RTS/CTS; set before the
        // port opens, so that the first frame already goes out under it.
        tolva.SetHandshaking(typed.tolvaHardware == TolvaHardware::NewRs232 ? kHandshakeNone
                                                                            : kHandshakeRts);
        tolva.Configure(port, tolvaSettings);
        // A line that is still open is closed first. If that fails, the open is not tried and the
        // failure is logged as an open error.
        bool ok = tolva.SetOpen(false);
        if (ok) {
            tolva.Configure(port, tolvaSettings);
            ok = tolva.SetOpen(true);
        }
        if (ok) {
            log(Format("[Port Open] TOLVA Port: (%d,%s) [ OK ]", port, tolvaSettings.c_str()));
        } else {
            log(Format("[Port Open Error] TOLVA Port: Check Com Port(%d), %s", port,
                       tolvaSettings.c_str()));
            if (!tolva.LastError().empty()) log("[Port Open Error] " + tolva.LastError());
        }
    }

    // The adapter's port is opened only when the interface type is IR, even if a port number is
    // set.
    if (typed.irPort != 0 && typed.interfaceType == InterfaceType::IR) {
        ir.Close();
        if (ir.Open(Format("COM%d", typed.irPort), kIrBaud, 0)) {
            log(Format("[Port Open] IR Port: (%d,%s) [ OK ]", typed.irPort, kIrPortSettings));
        } else {
            const std::string why = ir.LastError();
            ir.Close();
            log(Format("[Port Open Error] IR Port: Check Com Port(%d), %s", typed.irPort,
                       kIrPortSettings));
            if (!why.empty()) log("[Port Open Error] " + why);
        }
    }
    return true;
}

}  // namespace orvane
