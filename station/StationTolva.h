#pragma once
// What the TOLVA link reaches of the station: the log box, the main screen's TOLVA panel, the
// sequence dialog's P/O over- and underrun question, the serial display text of the unit and
// the P/O range the range check uses. And the binding of the station's serial links to the
// station: the TOLVA link to its line, settings and serial state, the infrared link behind the
// bus operations, the waits' pump, the infrared watch thread's lines.
//
// The TOLVA link runs on the thread that runs the station cycle. The screen and the dialogs
// belong to the user-interface thread: from any other thread the panel is posted there, the
// waits do not pump, and the out-of-range question cannot be asked (the unit is not sent).
#include <string>
#include <thread>

#include "links/TolvaLink.h"

namespace orvane {

class Station;

class StationTolva final : public TolvaStation {
  public:
    // Made with the Station, on the thread that becomes its user-interface thread.
    explicit StationTolva(Station& station)
        : station_(station), uiThread_(std::this_thread::get_id()) {}

    void AppendLog(const std::string& text, bool newline) override;
    void ShowQueueState(const TolvaPanel& panel) override;
    bool ConfirmOutOfRange(int mode, const std::string& poSerial,
                           const std::string& unitSerial) override;
    std::string SerialDisplayText() override;
    void PoRangeReceived(const std::string& start, const std::string& end) override;

    bool OnUiThread() const { return std::this_thread::get_id() == uiThread_; }

  private:
    Station& station_;
    std::thread::id uiThread_;
};

// Binds the station's links (called once by the Station's constructor): the TOLVA link to
// the line, this station's TolvaStation, the typed settings, the serial state, the station's
// clock and the queue file in the working directory; env.ir to the infrared link; the line's
// pump to the surface (on the user-interface thread only); the infrared channel's watch-thread
// lines and error box posted to the user-interface thread.
void AttachStationLinks(Station& station);

}  // namespace orvane
