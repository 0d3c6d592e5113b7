#pragma once
// The steps of the automatic model change that need no station: whether a scanned text is a
// P/O number, and which jig port each of a model's files goes to. ChangeModel reads the files
// and the tables (edid/ModelChangeFiles.h), calls these, and hands the result to CommitLoad.
#include <array>
#include <functional>
#include <string>

#include "core/Enums.h"

namespace orvane {

// --- The P/O input rule -----------------------------------------------------------------

struct PoInputCheck {
    bool isPo = false;     // false: the text goes on as a unit label
    std::string poNumber;  // the P/O number, eight or nine digits
};

// A P/O number has 8 or 9 characters and does not begin with a capital letter; a ninth
// character above 0x40 (a letter, say) is cut off; what remains must be all digits.
// 12345678 and 123456789 are P/Os, 12345678X is the P/O 12345678, A2345678 is a label.
PoInputCheck CheckPoText(const std::string& input);

// --- Port assignment --------------------------------------------------------------------

// The jig ports as LoadedPortSet digits.
inline constexpr int kPort1 = 0x10000, kPort2 = 0x1000, kPort3 = 0x100, kPort4 = 0x10, kPort5 = 0x1;

// What the file-kind tests say of one file, in the order the station makes them.
struct FileTests {
    bool readOk = true;   // the file was read and its header accepted
    bool twoDvi = false;  // its model is marked "2DVI_I" in the model information table
    bool hdmi = false;    // HDMI image (5-port jig only)
    // A digital image at the 5-port jig; at the other jigs, listed in "Isdigitalfile.txt".
    bool digital = false;
};

// Reads the named file into slot 1 and tests it. Called once per file, in name order.
using FileTester = std::function<FileTests(const std::string& name)>;

enum class PortAssignStatus {
    Ok,
    DuplicateAnalog,
    DuplicateDigital,  // 2- and 3-port jigs
    DuplicateDvi,      // 5-port jig
    DuplicateHdmi,     // 5-port jig
    FileUnreadable,    // a named file is missing or not an EDID file
};

// On an error only status and errorText count; the rest is as far as the steps got.
struct PortAssignment {
    PortAssignStatus status = PortAssignStatus::Ok;
    bool ok() const { return status == PortAssignStatus::Ok; }
    // The log line of an error in the menu language; for FileUnreadable the load-error line
    // with the file name. Empty when ok.
    std::string errorText;

    int portSet = 0;                       // LoadedPortSet
    std::array<std::string, 5> portFiles;  // the file for jig ports 1..5, "" when none
    bool twoDviLoaded = false;             // the model is a 2 DVI-I pair

    // The model change record's file names 1..3 as the steps leave them: exchanged where an
    // analog file came second, the third name dropped at the 2-port jig, and for a 2 DVI-I
    // pair shifted one place (name 1 empty, the pair in names 2 and 3). The completion log
    // line shows these.
    std::array<std::string, 3> names;
    // The names CommitLoad takes: the files of the set's ports, lowest port first, so that
    // each file lands on its own port whatever order the table listed them in.
    std::array<std::string, 3> commitNames;

    // The 2-port jig's message box about a third file it cannot take; empty when not shown.
    std::string thirdFileMessage;
};

// Assigns the model's files (names 1..3 from "ddc_modelcode.txt") to jig ports by the station's
// two tables: one for the 5-port jig (RAD2059), where the images decide analog, digital and
// HDMI, and one for the 2- and 3-port jigs and the infrared link, where "Isdigitalfile.txt"
// decides digital and there is no HDMI. The tester is called for every file the table reads.
PortAssignment AssignModelPorts(InterfaceType interface, const std::array<std::string, 3>& names,
                                const FileTester& tester, MenuLanguage language);

// --- ChangeModel's log lines ---------------------------------------------------------------

// "[AutoModelChange] Can't find PO(%s) in <po_model.dat> file... ERROR !!!"
std::string PoNotFoundText(MenuLanguage language, const std::string& poNumber);
// The model code's line, run on directly into its English tail ("...(P/O:MODEL)in <ddc_...").
std::string ModelNotFoundText(MenuLanguage language, const std::string& poNumber,
                              const std::string& modelCode);
// "[AutoModelChange] Compleate !!! (P/O : MODEL : N1,N2,N3)" with the record's names.
std::string ChangeCompleteText(MenuLanguage language, const std::string& poNumber,
                               const std::string& modelCode,
                               const std::array<std::string, 3>& names);

}  // namespace orvane
