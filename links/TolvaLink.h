#pragma once
// The link to the factory's quality data system TOLVA: P/O labels (answered with the P/O's
// serial range), control labels and the serial of every unit that passes go out through a
// queue of 256 entries, so that a message that failed goes out again before the next one.
// One TolvaLink lives in the Station for the whole run; everything here runs on the thread
// that runs the station cycle.
#include <cstdint>
#include <functional>
#include <string>

#include "core/TypedSettings.h"
#include "links/TolvaFrames.h"
#include "links/TolvaLine.h"
#include "links/TolvaQueue.h"
#include "platform/Clock.h"
#include "serials/SerialFields.h"

namespace orvane {

// What the main screen's TOLVA panel shows.
struct TolvaPanel {
    std::string counter;         // field 1134: "[send index/queue index]", e.g. "[004/005]"
    std::string value1, value2;  // fields 1132, 1133: the reply fields
    bool highlight = false;      // the last reply answered the unit with "OK"
};

// What the link needs of the station. (The line's waits keep the screen alive through
// TolvaLine::SetPump.)
class TolvaStation {
  public:
    virtual ~TolvaStation() = default;
    // The log box.
    virtual void AppendLog(const std::string& text, bool newline) = 0;
    virtual void ShowQueueState(const TolvaPanel& panel) = 0;
    // The serial-number sequence dialog: mode 3 "PO Over" with the P/O end serial, mode 4
    // "PO Under" with the P/O start serial, and the unit's serial. True when the operator
    // answers Yes.
    virtual bool ConfirmOutOfRange(int mode, const std::string& poSerial,
                                   const std::string& unitSerial) = 0;
    // The serial-number display text of the slot the DDC information dialog holds (slot 1
    // from the main screen): the upper serial of a QC station's report.
    virtual std::string SerialDisplayText() = 0;
    // A P/O reply brought the serial range that the range check uses from now on.
    virtual void PoRangeReceived(const std::string& start, const std::string& end) = 0;
};

struct TolvaEnvironment {
    TolvaLineIo* line = nullptr;
    TolvaStation* station = nullptr;
    const TypedSettings* settings = nullptr;
    SerialState* serial = nullptr;  // buyer index, colour-data mode, serialModel, unit serial
    Clock* clock = nullptr;
    // The unsent messages' file (the working directory's TolvaQueue.dat); empty: memory only.
    std::string queuePath;
    // The time stamp's source; empty: the system's local standard time.
    std::function<StampTime()> now;
};

// The queue file's name in the working directory.
inline constexpr const char* kTolvaQueueFile = "TolvaQueue.dat";

// What ReportUnit reads of the cycle that just ended.
struct TolvaUnit {
    std::string input;           // the operator's input (the unit's label as scanned)
    std::string lastTolvaLabel;  // the cycle's stored TOLVA label; empty once reported
    int weekByte = 0;            // byte 16 of the image
    int yearByte = 0;            // byte 17 of the image
    std::string rangeStart;      // the range check's start serial
};

inline constexpr const char* kTolvaNotConnect = "TOLVA not Connect.";
inline constexpr const char* kTolvaSendFailed = "[TOLVA] Fail....Can't Send data.......";
inline constexpr const char* kTolvaQueueFullPanel = "TOLVA Queue Full!!";
inline constexpr const char* kTolvaTooLongPanel = "Too long for TOLVA!!";
inline constexpr const char* kTolvaFrameBytesPanel = "Bad char for TOLVA!!";

class TolvaLink {
  public:
    void Bind(TolvaEnvironment env) { env_ = std::move(env); }

    // At start-up, once the settings are read: takes the messages a previous run left unsent
    // from the queue file; they go out first. Returns how many.
    int RestoreQueue();

    // Frames the text into the queue; sends the queue when asked. False when nothing was
    // sent (not asked, the send failed, or the message was refused: queue full, too long).
    bool Enqueue(const std::string& text, int kind, bool sendNow);
    bool SendQueue();
    // Sends one entry and takes its replies: 0x62 when done, 0 when not.
    int SendEntry(int index, int kind);

    // The TOLVA label check of the station cycle: P/O labels are sent, control labels logged.
    bool CheckLabel(const std::string& label);
    // The report after every OK cycle.
    void ReportUnit(TolvaUnit& unit);

    void ShowQueueState();

    // After a P/O reply: the P/O start serial switches the buyer between a buyer and its
    // variants.
    static int AdjustBuyerIndex(int buyerIndex, const std::string& poStart);
    // The unit serial text of a QC station's report, by buyer.
    struct QcInputs {
        int buyerIndex = 0;
        bool colourDataMode = false;
        std::string s;  // serial display text
        std::string p;  // P/O start serial
        std::string t;  // unit serial text
        int weekByte = 0, yearByte = 0;
    };
    static std::string QcUnitText(const QcInputs& in);

    const TolvaQueue& Queue() const { return queue_; }

    // The link's state, as the screen and the rest of the station read it.
    std::string poNumber;     // the last P/O accepted by the automatic model change
    std::string replyText;    // the last reply received
    std::string replyField1;  // P/O start serial, or the text that was not sent
    std::string replyField2;  // P/O end serial, or "TOLVA not Connect."
    std::string poStartSerial;
    std::string poEndSerial;
    int lastReplyKind = 0;
    bool poRangeReceived = false;

  private:
    bool OldHardware() const;
    bool SendFailed();
    void SaveQueue();
    void Log(const std::string& text, bool newline = true);
    std::string EntryMessage(const TolvaEntry& entry) const;
    std::vector<std::uint8_t> Frame(const std::string& text) const;
    StampTime Now() const;

    TolvaEnvironment env_;
    TolvaQueue queue_;
    bool saveFailing_ = false;
};

}  // namespace orvane
