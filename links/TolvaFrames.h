#pragma once
// The frames of the TOLVA line, byte for byte as the quality system parses them.
//
// Old hardware (RS-422 with a concentrator that polls the station):
//   7E 7E 01 <station> 01 33 <n+2> 00 <text: message + time stamp, n bytes> 23 <XOR> 7E
// where the XOR covers the station byte through the '#', and the time stamp is
// ":%.2d%.2d%.2d%.1d:%.2d%.2d%.2d" of years since 1900, month, day, weekday (Sunday = 1),
// hour, minute, second (a three-digit year from 2000 on).
// New hardware (RS-232): STX <message> ETX.
// Incoming frames: old 7E 7E .. <station> <code> <data from byte 5> .. 7E, new STX <data> ETX.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace orvane {

inline constexpr std::uint8_t kTolvaStationNumber = 0x18;
inline constexpr std::uint8_t kTolvaStx = 0x02;
inline constexpr std::uint8_t kTolvaEtx = 0x03;
inline constexpr std::uint8_t kTolvaFlag = 0x7E;
inline constexpr int kTolvaPollCode = 9;
inline constexpr int kTolvaReplyCode = 0x62;

// A queue entry's frame room; a frame is at most one byte shorter (its C terminator).
inline constexpr std::size_t kTolvaFrameRoom = 48;
inline constexpr std::size_t kTolvaStampLength = 16;
// The longest message one frame carries.
inline constexpr std::size_t kOldMessageMax = kTolvaFrameRoom - 1 - 11 - kTolvaStampLength;  // 20
inline constexpr std::size_t kNewMessageMax = kTolvaFrameRoom - 1 - 2;                       // 45

// Where a reply's data begin: after 7E 7E 01 <station> <code>, or after STX.
inline constexpr std::size_t kOldDataOffset = 5;
inline constexpr std::size_t kNewDataOffset = 1;

struct StampTime {
    int yearsSince1900 = 0;
    int month = 1;    // 1..12
    int day = 1;      // 1..31
    int weekday = 1;  // 1..7, Sunday = 1
    int hour = 0, minute = 0, second = 0;
};

// The local standard time of t: the zone's offset without daylight saving.
StampTime StandardLocalTime(std::time_t t);
std::string TimeStamp(const StampTime& time);

// Empty when the message does not fit one frame; for the new hardware also when it holds an
// STX or ETX, which would end the frame early (the frame has no escape for them).
std::vector<std::uint8_t> FrameOld(const std::string& message, const StampTime& time);
std::vector<std::uint8_t> FrameNew(const std::string& message);
// The new hardware's frame cannot carry the message's bytes (an STX or ETX in it).
bool HoldsFrameBytes(const std::string& message);

// The message a frame carries (old: without header, time stamp, '#', XOR and trailer; new:
// without STX and ETX). Empty for a frame of the other kind or a broken one.
std::string FrameMessage(const std::vector<std::uint8_t>& frame, bool oldHardware);
// A complete outgoing frame of that kind, every length and check byte right.
bool ValidFrame(const std::vector<std::uint8_t>& frame, bool oldHardware);

// Bytes as the log shows them: printable characters as they are, others as <XX>.
std::string FrameText(const std::uint8_t* bytes, std::size_t n);
inline std::string FrameText(const std::string& bytes) {
    return FrameText(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace orvane
