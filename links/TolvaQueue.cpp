/*
 * Holds unsent frames in a ring of fixed entries and converts them to and from the text of the
 * queue file. Put fills the entry at queueIndex_ and moves that index on, while Free empties an
 * entry and leaves the send index to the caller. FileText writes the held entries from the send
 * index onwards, and ParseTolvaQueueFile reads such text back into a list that Reset puts in from
 * index 0, so the sending order survives a restart.
 */
#include "links/TolvaQueue.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace orvane {

bool TolvaQueue::Put(const std::vector<std::uint8_t>& frame, int kind) {
    // At most 47 bytes go into the room of 48, so after the fill at least one zero follows the
    // frame.
    if (Full() || frame.size() < 2 || frame.size() > kTolvaFrameRoom - 1) return false;
    TolvaEntry& e = entries_[static_cast<std::size_t>(queueIndex_)];
    e.frame.fill(0);
    std::copy(frame.begin(), frame.end(), e.frame.begin());
    e.length = static_cast<int>(frame.size());
    e.kind = kind;
    queueIndex_ = (queueIndex_ + 1) % kEntries;
    return true;
}

// Clears just the length and first byte; the other bytes stay until Put fills the entry again.
void TolvaQueue::Free(int index) {
    TolvaEntry& e = entries_[static_cast<std::size_t>(index)];
    e.length = 0;
    e.frame[0] = 0;
}

// Looks at each entry, because equal indices alone would not tell an empty ring from a completely
// filled one.
int TolvaQueue::Pending() const {
    int n = 0;
    for (const TolvaEntry& e : entries_) n += e.Held() ? 1 : 0;
    return n;
}

void TolvaQueue::Reset(const std::vector<StoredTolvaEntry>& stored) {
    entries_ = {};
    sendIndex_ = queueIndex_ = 0;
    for (const StoredTolvaEntry& s : stored)
        if (!Put(s.frame, s.kind)) break;
}

std::string TolvaQueue::FileText() const {
    std::string text =
        "# TOLVA messages not sent yet, oldest first: kind (0 plain, 1 unit report, 2 P/O label)\n"
        "# and the frame in hexadecimal. The station sends them first when it starts again.\n";
    // Starting at the send index and wrapping keeps the oldest first: from 254 the order is 254,
    // 255, 0, 1. A plain entry with the bytes 02 41 03 becomes the line \"0 024103\".
    for (int i = 0, at = sendIndex_; i < kEntries; ++i, at = (at + 1) % kEntries) {
        const TolvaEntry& e = At(at);
        if (!e.Held()) continue;
        text += std::to_string(e.kind) + ' ';
        for (int b = 0; b < e.length; ++b) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02X", e.frame[static_cast<std::size_t>(b)]);
            text += hex;
        }
        text += '\n';
    }
    return text;
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::vector<StoredTolvaEntry> ParseTolvaQueueFile(const std::string& text,
                                                  std::vector<std::string>* problems) {
    std::vector<StoredTolvaEntry> entries;
    std::size_t start = 0;
    for (int lineNo = 1; start < text.size(); ++lineNo) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // Also removes the carriage return of a file saved with CRLF line ends.
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
            line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        auto problem = [&](const std::string& why) {
            if (problems) problems->push_back("line " + std::to_string(lineNo) + ": " + why);
        };
        if (line.size() < 3 || line[0] < '0' || line[0] > '2' || line[1] != ' ') {
            problem("not \"<kind 0..2> <frame>\"");
            continue;
        }
        const std::string hex = line.substr(2);
        // The same limits as in Put, in digits: 4 to 94 and an even count.
        if (hex.size() % 2 != 0 || hex.size() < 4 || hex.size() > 2 * (kTolvaFrameRoom - 1)) {
            problem("the frame is not 2 to 47 bytes of hexadecimal");
            continue;
        }
        StoredTolvaEntry e;
        e.kind = line[0] - '0';
        bool good = true;
        for (std::size_t i = 0; i < hex.size() && good; i += 2) {
            const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
            // A wrong digit gives -1 and a meaningless byte, but the whole entry is then dropped
            // below.
            good = hi >= 0 && lo >= 0;
            e.frame.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
        }
        if (!good) {
            problem("the frame is not hexadecimal");
            continue;
        }
        // Lines beyond the ring's size are reported, not silently cut, which makes RestoreQueue
        // write its copy of the file.
        if (entries.size() == TolvaQueue::kEntries) {
            problem("more than 256 messages");
            continue;
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

}  // namespace orvane
