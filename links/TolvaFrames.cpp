/*
 * Builds, checks and unpacks the two TOLVA frame forms. The old form carries a fixed header, a
 * length byte, the message with a time stamp, a '#' and an XOR byte between flags; the new form is
 * just the message between STX and ETX. ValidFrame repeats the layout rules of both builders, so a
 * change to either has to be made there too, and FrameMessage relies on it before it cuts the
 * message out.
 */
#include "links/TolvaFrames.h"

#include <cstdio>

namespace orvane {

// Shifts the time by the zone's standard offset and splits it as UTC, so daylight saving never
// moves the stamp. For a zone 9 hours east, timezone is -32400 and the shift adds 9 hours.
StampTime StandardLocalTime(std::time_t t) {
    // Sets the global timezone read below; without it the offset might not be that of the
    // configured zone.
    tzset();
    // timezone: seconds west of UTC for the zone's standard time.
    const std::time_t standard = t - ::timezone;
    std::tm tm{};
    gmtime_r(&standard, &tm);
    StampTime s;
    s.yearsSince1900 = tm.tm_year;
    s.month = tm.tm_mon + 1;
    s.day = tm.tm_mday;
    // tm_wday counts from Sunday as 0, so the stamp's weekday runs from 1 for Sunday to 7 for
    // Saturday.
    s.weekday = tm.tm_wday + 1;
    s.hour = tm.tm_hour;
    s.minute = tm.tm_min;
    s.second = tm.tm_sec;
    return s;
}

std::string TimeStamp(const StampTime& t) {
    char text[64];
    // The precisions are minimum widths: a year value of 124 prints as three digits, 99 as two.
    std::snprintf(text, sizeof text, ":%.2d%.2d%.2d%.1d:%.2d%.2d%.2d", t.yearsSince1900, t.month,
                  t.day, t.weekday, t.hour, t.minute, t.second);
    return text;
}

std::vector<std::uint8_t> FrameOld(const std::string& message, const StampTime& time) {
    const std::string text = message + TimeStamp(time);
    const std::size_t n = text.size();
    // The 11 is the 8 header bytes plus '#', the XOR byte and the closing flag.
    if (message.size() > kOldMessageMax || n + 11 > kTolvaFrameRoom - 1) return {};
    std::vector<std::uint8_t> f = {kTolvaFlag,
                                   kTolvaFlag,
                                   0x01,
                                   kTolvaStationNumber,
                                   0x01,
                                   0x33,
                                   static_cast<std::uint8_t>((n + 2) & 0xFF),
                                   0x00};
    f.insert(f.end(), text.begin(), text.end());
    f.push_back('#');
    std::uint8_t x = 0;
    // Starts at the station number and runs through the '#', leaving out the two flags and the
    // 0x01 after them.
    for (std::size_t i = 3; i < f.size(); ++i) x ^= f[i];
    f.push_back(x);
    f.push_back(kTolvaFlag);
    return f;
}

bool HoldsFrameBytes(const std::string& message) {
    return message.find_first_of(std::string{char(kTolvaStx), char(kTolvaEtx)}) !=
           std::string::npos;
}

std::vector<std::uint8_t> FrameNew(const std::string& message) {
    // This form has neither a length nor an escape, so an STX or ETX inside the message would be
    // taken for a frame boundary.
    if (message.size() > kNewMessageMax || HoldsFrameBytes(message)) return {};
    std::vector<std::uint8_t> f;
    f.push_back(kTolvaStx);
    f.insert(f.end(), message.begin(), message.end());
    f.push_back(kTolvaEtx);
    return f;
}

bool ValidFrame(const std::vector<std::uint8_t>& f, bool oldHardware) {
    if (!oldHardware) {
        if (f.size() < 2 || f.size() > kNewMessageMax + 2) return false;
        if (f.front() != kTolvaStx || f.back() != kTolvaEtx) return false;
        for (std::size_t i = 1; i + 1 < f.size(); ++i)
            if (f[i] == kTolvaStx || f[i] == kTolvaEtx) return false;
        return true;
    }
    // The minimum of 11 keeps n from wrapping below zero and every index used below inside the
    // frame.
    if (f.size() < 11 || f.size() > kTolvaFrameRoom - 1) return false;
    const std::size_t n = f.size() - 11;
    if (f[0] != kTolvaFlag || f[1] != kTolvaFlag || f[2] != 0x01 || f[3] != kTolvaStationNumber ||
        f[4] != 0x01 || f[5] != 0x33 || f[6] != ((n + 2) & 0xFF) || f[7] != 0x00)
        return false;
    if (f[8 + n] != '#' || f[10 + n] != kTolvaFlag) return false;
    std::uint8_t x = 0;
    for (std::size_t i = 3; i <= 8 + n; ++i) x ^= f[i];
    return f[9 + n] == x;
}

std::string FrameMessage(const std::vector<std::uint8_t>& f, bool oldHardware) {
    // An empty result can mean an invalid frame or a valid one with an empty message.
    if (!ValidFrame(f, oldHardware)) return {};
    if (!oldHardware) return std::string(f.begin() + 1, f.end() - 1);
    const std::size_t n = f.size() - 11;
    const std::size_t message = n >= kTolvaStampLength ? n - kTolvaStampLength : n;
    return std::string(f.begin() + 8, f.begin() + 8 + static_cast<long>(message));
}

std::string FrameText(const std::uint8_t* bytes, std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t b = bytes[i];
        // '<' itself is written as hex, so it can only start a code in the output: the bytes 02 41
        // 3C give "<02>A<3C>".
        if (b >= 0x20 && b < 0x7F && b != '<') {
            s += static_cast<char>(b);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "<%02X>", b);
            s += hex;
        }
    }
    return s;
}

}  // namespace orvane
