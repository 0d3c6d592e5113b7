/*
 * Queues outgoing messages as finished frames and sends them in order, one exchange at a time.
 * Enqueue frames a text, puts it into the queue, saves the queue file and, when asked, calls
 * SendQueue, which hands the entry at the send index to SendEntry and frees it once that reports
 * success. A failure leaves the entry in place, so the next SendQueue starts with it again.
 * RestoreQueue refills the queue from the file and belongs before the first Enqueue, whose save
 * would replace that file.
 */
#include "links/TolvaLink.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/Texts.h"
#include "platform/ProfileFile.h"

namespace orvane {

namespace {

// substr throws when pos lies past the end; a reply that is too short gives an empty field here
// instead.
std::string Sub(const std::string& s, std::size_t pos, std::size_t n) {
    return pos < s.size() ? s.substr(pos, n) : std::string();
}

std::string WithoutSpaces(std::string s) {
    std::erase(s, ' ');
    return s;
}

bool IsCapital(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool AllDigits(const std::string& s) {
    for (char c : s)
        if (!IsDigit(c)) return false;
    return true;
}

bool ReadWhole(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    *text = s.str();
    return !in.bad();
}

}  // namespace

bool TolvaLink::OldHardware() const {
    return env_.settings && env_.settings->tolvaHardware == TolvaHardware::OldRs422;
}

StampTime TolvaLink::Now() const {
    return env_.now ? env_.now() : StandardLocalTime(std::time(nullptr));
}

// The old hardware's time stamp is taken here, when the message is queued. A message that waits
// for the line goes out with its original time.
std::vector<std::uint8_t> TolvaLink::Frame(const std::string& text) const {
    return OldHardware() ? FrameOld(text, Now()) : FrameNew(text);
}

// An entry may have been framed before the hardware setting changed, so a frame that is not valid
// for the present kind is read as the other one.
std::string TolvaLink::EntryMessage(const TolvaEntry& entry) const {
    const std::vector<std::uint8_t> bytes = entry.Bytes();
    const bool old = OldHardware();
    if (ValidFrame(bytes, old)) return FrameMessage(bytes, old);
    return FrameMessage(bytes, !old);
}

void TolvaLink::Log(const std::string& text, bool newline) {
    if (env_.station) env_.station->AppendLog(text, newline);
}

void TolvaLink::ShowQueueState() {
    if (!env_.station) return;
    TolvaPanel panel;
    panel.counter = Format("[%.3d/%.3d]", queue_.SendIndex(), queue_.QueueIndex());
    panel.value1 = replyField1;
    panel.value2 = replyField2;
    panel.highlight = replyField1.rfind("OK", 0) == 0;
    env_.station->ShowQueueState(panel);
}

// Writes the whole queue each time, so one save that works makes up for earlier ones that failed.
void TolvaLink::SaveQueue() {
    if (env_.queuePath.empty()) return;
    if (WriteFileAtomic(env_.queuePath, queue_.FileText())) {
        if (saveFailing_) Log("[TOLVA] Unsent messages saved again in " + env_.queuePath);
        saveFailing_ = false;
        return;
    }
    // Once per streak of failures: a full disk would otherwise fill the log as well.
    if (!saveFailing_)
        Log("[TOLVA] ERROR!!! Can't save the unsent messages in " + env_.queuePath + " (" +
            std::system_category().message(errno) + "); they are kept until the station ends.");
    saveFailing_ = true;
}

int TolvaLink::RestoreQueue() {
    if (env_.queuePath.empty()) return 0;
    std::string text;
    std::error_code ec;
    if (!std::filesystem::exists(env_.queuePath, ec)) return 0;  // nothing was left unsent
    if (!ReadWhole(env_.queuePath, &text)) {
        // Unreadable, but perhaps not lost: moved aside before a save could replace it.
        const std::string reason = std::system_category().message(errno);
        // The reason is taken before the rename, which may change errno.
        const std::string bad = env_.queuePath + ".bad";
        if (std::rename(env_.queuePath.c_str(), bad.c_str()) == 0) {
            Log("[TOLVA] ERROR!!! Can't read " + env_.queuePath + " (" + reason +
                "); it is kept as " + bad);
        } else {
            Log("[TOLVA] ERROR!!! Can't read " + env_.queuePath + " (" + reason +
                "); unsent messages are not kept on disk in this run");
            // With an empty path SaveQueue returns at once, so the file that could not be moved is
            // not overwritten.
            env_.queuePath.clear();
        }
        return 0;
    }
    std::vector<std::string> problems;
    std::vector<StoredTolvaEntry> stored = ParseTolvaQueueFile(text, &problems);
    // Without a known hardware type a stored frame of either kind is kept as it is, and nothing is
    // framed anew.
    const bool known = env_.settings && static_cast<int>(env_.settings->tolvaHardware) > 0;
    const bool old = OldHardware();
    std::vector<StoredTolvaEntry> kept;
    for (StoredTolvaEntry& e : stored) {
        if (known ? ValidFrame(e.frame, old)
                  : (ValidFrame(e.frame, true) || ValidFrame(e.frame, false))) {
            kept.push_back(std::move(e));
            continue;
        }
        // Framed for the other line type (the settings changed between the runs): the same
        // message, framed for this line.
        if (known && ValidFrame(e.frame, !old)) {
            // Going from new to old, the message gets the present time as its stamp. The old frame
            // holds at most 20 characters and the new one 45, so a message of 30 characters comes
            // back empty and ends among the problems.
            e.frame = Frame(FrameMessage(e.frame, !old));
            if (!e.frame.empty()) {
                kept.push_back(std::move(e));
                continue;
            }
        }
        problems.push_back("a message that is not a TOLVA frame: " +
                           FrameText(e.frame.data(), e.frame.size()));
    }
    if (!problems.empty()) {
        const std::string bad = env_.queuePath + ".bad";
        WriteFileAtomic(bad, text);  // nothing a person might still need is lost
        for (const std::string& p : problems)
            Log("[TOLVA] ERROR!!! " + env_.queuePath + ", " + p + " (the file is kept as " + bad +
                ")");
    }
    // The entries now start at index 0. Saving straight away brings the file in line with the
    // queue, without the lines that were refused; the copy above therefore has to come first.
    queue_.Reset(kept);
    SaveQueue();
    const int n = queue_.Pending();
    if (n > 0)
        Log(Format(
            "[TOLVA] %d unsent message(s) carried over from the last run: they are sent first.",
            n));
    ShowQueueState();
    return n;
}

bool TolvaLink::Enqueue(const std::string& text, int kind, bool sendNow) {
    const std::vector<std::uint8_t> frame = Frame(text);
    // FrameNew returns an empty frame both for a message that is too long and for one with an STX
    // or ETX; this test tells the two apart for the operator.
    if (frame.empty() && !OldHardware() && HoldsFrameBytes(text)) {
        Log("[TOLVA] ERROR!!! An STX or ETX in the message would end the TOLVA frame early: " +
            FrameText(text));
        replyField1 = FrameText(text);
        replyField2 = kTolvaFrameBytesPanel;
        ShowQueueState();
        return false;
    }
    if (frame.empty()) {
        Log(Format("[TOLVA] ERROR!!! Too long for a TOLVA frame (%zu characters, at most %zu): %s",
                   text.size(), OldHardware() ? kOldMessageMax : kNewMessageMax, text.c_str()));
        replyField1 = text;
        replyField2 = kTolvaTooLongPanel;
        ShowQueueState();
        return false;
    }
    // A line that is back takes the waiting messages first, which makes room.
    if (queue_.Full() && sendNow) SendQueue();
    if (!queue_.Put(frame, kind)) {
        Log("[TOLVA] ERROR!!! Queue full: 256 messages wait for TOLVA. Not sent: " + text);
        replyField1 = text;
        replyField2 = kTolvaQueueFullPanel;
        ShowQueueState();
        return false;
    }
    // Saved before sending: if the run ends during the exchange, the message is still on disk.
    SaveQueue();
    if (sendNow) return SendQueue();
    ShowQueueState();
    return false;
}

// Common exit for a failed pass. The queue is left untouched, which is what makes the next pass
// try the same entry again.
bool TolvaLink::SendFailed() {
    replyField1 = EntryMessage(queue_.Last());
    replyField2 = kTolvaNotConnect;
    Log(kTolvaSendFailed);
    ShowQueueState();
    return false;
}

bool TolvaLink::SendQueue() {
    if (!env_.line || !env_.settings) return SendFailed();
    // One call makes at most one round of the ring. An empty queue counts as success.
    for (int passes = 0; passes < TolvaQueue::kEntries; ++passes) {
        const int index = queue_.SendIndex();
        const TolvaEntry& entry = queue_.At(index);
        if (!entry.Held()) break;
        // On the old line a frame may go out only after the concentrator's poll, so each entry
        // waits for a poll of its own.
        if (OldHardware()) {
            std::string poll;
            if (env_.line->Receive(kTolvaStationNumber, kTolvaPollCode, &poll) != kTolvaPollCode)
                return SendFailed();
        }
        // A frame that did not go out fails whatever the reply setting: with no replies
        // awaited it would otherwise be dropped as sent.
        if (SendEntry(index, entry.kind) != kTolvaReplyCode) return SendFailed();
        // The save follows both steps, so the file no longer lists the entry. Should the run end
        // before it, the message goes out a second time after the restart rather than being lost.
        queue_.Free(index);
        queue_.AdvanceSend();
        SaveQueue();
    }
    ShowQueueState();
    return true;
}

int TolvaLink::SendEntry(int index, int kind) {
    const std::size_t offset = OldHardware() ? kOldDataOffset : kNewDataOffset;
    lastReplyKind = 0;
    const std::vector<std::uint8_t> bytes = queue_.At(index).Bytes();
    Log("[TOLVA] Send data:", false);
    Log(FrameText(bytes.data(), bytes.size()));
    if (!env_.line->Send(bytes.data(), bytes.size())) {
        Log("[TOLVA] Can't receive REQUEST ack.");
        return 0;
    }
    // When the setting asks for no reply to this kind, a completed write counts as done, and the
    // reply fields keep their earlier contents.
    const TolvaReply reply = env_.settings->tolvaReply;
    if (reply == TolvaReply::No || (reply == TolvaReply::OnlyPo && kind != kTolvaPoLabel))
        return kTolvaReplyCode;

    Log("[TOLVA] Receive data:", false);
    // The old hardware answers unit reports and P/O labels with two frames. The first is shown but
    // passed over, and the second completes the exchange; other kinds are done after one.
    const int needed = OldHardware() ? 2 : 1;
    for (int pass = 1; pass <= 5; ++pass) {
        const int got = env_.line->Receive(kTolvaStationNumber, kTolvaReplyCode, &replyText);
        Log(FrameText(replyText));
        if (got != kTolvaReplyCode) return 0;
        replyField1 = Sub(replyText, offset, 16);
        replyField2 = Sub(replyText, offset + 16, 16);
        ShowQueueState();
        if (kind == kTolvaUnitReport) {
            if (pass < needed) continue;
            lastReplyKind = kTolvaUnitReport;
            return kTolvaReplyCode;
        }
        if (kind != kTolvaPoLabel) return kTolvaReplyCode;
        if (pass < needed) continue;
        // A P/O reply holds two serials of 20 characters, padded with spaces: indices 1 to 20 and
        // 21 to 40 on the new hardware, 5 to 24 and 25 to 44 on the old.
        poStartSerial = WithoutSpaces(Sub(replyText, offset, 20));
        poEndSerial = WithoutSpaces(Sub(replyText, offset + 20, 20));
        replyField1 = poStartSerial;
        replyField2 = poEndSerial;
        Log("[TOLVA] PO Start S/No:" + poStartSerial);
        Log("[TOLVA] PO End S/No. :" + poEndSerial);
        Log(LogSeparator());
        // The buyer is switched before PoRangeReceived tells the station about the new range.
        if (env_.serial)
            env_.serial->buyerIndex = AdjustBuyerIndex(env_.serial->buyerIndex, poStartSerial);
        ShowQueueState();
        poRangeReceived = true;
        if (env_.station) env_.station->PoRangeReceived(poStartSerial, poEndSerial);
        replyText.clear();
        lastReplyKind = kTolvaPoLabel;
        return kTolvaReplyCode;
    }
    return 0;
}

int TolvaLink::AdjustBuyerIndex(int buyer, const std::string& start) {
    // Characters past the end read as the terminating zero, as in the reply's buffer.
    auto at = [&](std::size_t i) -> unsigned char {
        return i < start.size() ? static_cast<unsigned char>(start[i]) : 0;
    };
    // The fifth character decides: 'H', or '3' with a letter or digit at index 13, so \"1234H\"
    // moves buyer 1 to 2. Buyer 23 skips this test and is judged by length below.
    const bool variant =
        buyer != 23 && at(3) <= '9' && (at(4) == 'H' || (at(4) == '3' && std::isalnum(at(13))));
    // clang-format off: the buyer pairs, one per line
    if (variant) {
        switch (buyer) {
            case 1:
            case 2:
                return 2;
            case 5:
            case 6:
            case 7:
                return 6;
            case 10:
            case 14:
                return 14;
            case 15:
            case 16:
                return 16;
            case 18:
                return 23;
            default:
                return buyer;
        }
    }
    // The way back from a variant: 2 returns to 1 and 6 to 5. Buyer 5 becomes 7 only if the start
    // serial has a letter or digit as its 20th character.
    switch (buyer) {
        case 5:
            return std::isalnum(at(19)) ? 7 : 5;
        case 7:
            return 7;
        case 23:
            return start.size() == 13 ? 18 : 23;
        case 2:
            return 1;
        case 6:
            return 5;
        case 14:
            return 10;
        case 16:
            return 15;
        default:
            return buyer;
    }
    // clang-format on
}

bool TolvaLink::CheckLabel(const std::string& label) {
    if (!env_.settings || static_cast<int>(env_.settings->tolvaHardware) <= 0) return false;
    // The last of 15 characters is dropped, so both lengths take the same path.
    std::string l = label.size() == 15 ? label.substr(0, 14) : label;
    if (l.size() == 14 && env_.serial && env_.serial->serialModel) {
        if (l[4] == 'H') return false;
        Log("[TOLVA] Read Control label:" + l);
        // A capital at index 8 means eight leading digits, otherwise nine are required:
        // \"12345678A\" passes on its first eight.
        return AllDigits(l.substr(0, IsCapital(l[8]) ? 8 : 9));
    }
    if (l.size() == 8 || l.size() == 9) {
        // Only the first eight characters must be digits; a ninth may be anything.
        if (IsCapital(l[0]) || !AllDigits(l.substr(0, 8))) return false;
        Log("[TOLVA] Read P/O label:" + l);
        // The result is not used: true from CheckLabel means the label was taken as a P/O label,
        // not that it was sent.
        Enqueue(l, kTolvaPoLabel, true);
        ShowQueueState();
        return true;
    }
    return false;
}

}  // namespace orvane
