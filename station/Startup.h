#pragma once
// Start-up and shutdown of the station, Qt-free. The Qt main and the console main both call
// these, in this order, after attaching their operator surface to the Station:
//
//   if (!StartStation(station, files)) return station.exitCode;   // the program ends
//   ... run the event loop ...
//   StopStation(station);                                          // main window closed
//
// StartStation runs, in the station's own order:
//   1. the static services: the bus access is opened (driver family: the driver device; on
//      failure the "Driver Open Error" box, the re-install and exit code 1), bus reset;
//   2. frame creation (CreateFrame): settings read with the typed copies of language / start
//      method / auto model change / DIO base address, NT flag from the options (--direct
//      selects direct port access), driver version check, bus selection and reset, the board
//      opened (OpenDioBoard), menu of the display language;
//   3. the view's first update (InitialUpdate): start-switch worker, the rest of the typed
//      copies, the station ports, tolvaInUse, the recent-file grid, the log banner;
//   4. LoadModelFile: without a readable "Model_Inform.mif" the missing (or damaged) file box,
//      the view is destroyed ("[Orvane] Program Exit..... OK!!!") and false is returned;
//      the window title with the model file's version text;
//   5. the .ddc files named on the command line, through the document path (a load, which
//      needs the model information table).
// The front end then shows its window (kFrameWidth x kFrameHeight) titled station.windowTitle.
#include <string>
#include <vector>

namespace orvane {

class Station;

inline constexpr int kFrameWidth = 1024;
inline constexpr int kFrameHeight = 768;
inline constexpr int kMenuEnglish = 128;
inline constexpr int kMenuKorean = 129;

inline constexpr const char* kAppTitle = "Orvane 5-Port or IR BY MORIVEX ELEC.Co.";
inline constexpr const char* kProgramVersionSuffix = " ]  ----------- Program Version : 20050425";
inline constexpr const char* kLogOnBanner = "Orvane System Log On : [ Ok ]";
inline constexpr const char* kProgramExitText = "[Orvane] Program Exit..... OK!!!";

// The whole start-up. False: the program ends with station.exitCode.
bool StartStation(Station& station, const std::vector<std::string>& commandLineFiles = {});

// The steps, for front ends and tests that need them one by one.
bool OpenStaticServices(Station& station);  // step 1; false: exit (exitCode set)
bool CreateFrame(Station& station);         // step 2; false: exit (exitCode set)
// Step 3. Runs its start-up block only the first time (a later File New or Open finds the
// worker present and does nothing).
void InitialUpdate(Station& station);
bool LoadModelFile(Station& station);  // step 5; false: box shown, view destroyed, exitCode 1
// "Orvane 5-Port or IR BY MORIVEX ELEC.Co. [DDC Ver: <version> ]  ----------- Program Version :
// 20050425"
std::string MainWindowTitle(const std::string& versionText);

// The view's OnDestroy: model records released, worker told to stop, the board closed,
// "[Orvane] Program Exit..... OK!!!" shown. Runs once.
void DestroyView(Station& station);
// The whole shutdown: DestroyView (if not yet run), then the worker is joined and deleted,
// then the bus access is closed.
void StopStation(Station& station);

}  // namespace orvane
