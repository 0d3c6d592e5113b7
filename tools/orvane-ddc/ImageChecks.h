#pragma once
// What orvane-ddc checks before it writes an image, and what it says about an image it read.
// A write goes through the station's own load checks (the .ddc reader with its header check,
// the checksum check with its repair) and refuses, with the reason, what the station would not
// load, plus what the station would cut or leave behind without a word: bytes past those a
// monitor takes, and extension blocks announced but not in the file.
#include <string>
#include <vector>

#include "edid/EdidBytes.h"
#include "edid/EdidState.h"
#include "platform/OperatorSurface.h"

namespace orvane::ddc_tool {

// The tool's exit statuses (its --help, README and man page list them).
enum ExitStatus : int {
    kExitDone = 0,
    kExitJigFailed = 1,       // the jig or the monitor failed: no answer, not verified
    kExitBadCommandLine = 2,  // bad command line
    kExitFileUnusable = 3,    // the file cannot be read, is not a .ddc, or the result not saved
    kExitStationRefuses = 4,  // the station's load would refuse it: header, checksums
    kExitDoesNotFit = 5,      // not what a monitor takes whole (--force writes it anyway)
    kExitHostGone = 6,        // the bus host went away in the middle of the operation
    kExitNoDevice = 7,        // the jig cannot be reached: the bus device or simulation
};

struct WriteRequest {
    std::string path;
    bool fixChecksums = false;  // the station's repair, done without asking
    bool force = false;         // write what does not fit as the station would
};

struct ImageCheck {
    int status = kExitDone;             // kExitDone: slot 1 is ready to write
    std::string reason;                 // why not, one line
    std::vector<std::string> warnings;  // what was forced or repaired, one line each
};

// Why the file cannot be used as a .ddc file at all (missing, a directory, empty, too short,
// odd length, not upper-case hexadecimal); empty when its text is one.
std::string DdcFileProblem(const std::string& path);

// Reads the file into slot 1 as the station's load does (file image, working image, saved
// copy) and checks it for writing. The station's own log lines go to `log`.
ImageCheck CheckImageForWrite(EdidState& edid, OperatorSurface& log, const WriteRequest& request);

// What an image read from a monitor (`taken` bytes of it) says about itself that the reader
// should know: no EDID header, a block whose checksum is wrong, more extension blocks
// announced than were read. One line each; none for a whole, sound image.
std::vector<std::string> ReadImageNotes(EdidBytes image);

}  // namespace orvane::ddc_tool
