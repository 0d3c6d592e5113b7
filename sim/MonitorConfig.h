#pragma once
// What a simulated monitor is (its memories, controller, timings) and which faults it shows.
// Stored as the monitor's .ini file in the simulation directory (sim/SimFiles.h).
#include <cstdint>
#include <string>

namespace orvane::sim {

enum class ReplyFault { None, Missing, Short, Long };

struct MonitorFaults {
    bool sclHeldLow = false;
    bool sclShortedHigh = false;
    bool sdaHeldLow = false;
    bool sdaShortedHigh = false;
    // Not acknowledging the byte at this index of every transfer (0 = the address byte);
    // -1 = off. nackTimes: how many transfers (-1 = every one).
    int nackAtByte = -1;
    int nackTimes = -1;
    // Bits flipped in what the EEPROM address sends back, for this many reads.
    int flipAddress = -1;
    std::uint8_t flipMask = 0x01;
    int flipReads = 0;
    // The protection VCP does not switch the EEPROM's write protection off.
    bool protectionStuck = false;
    ReplyFault reply = ReplyFault::None;
    int replyExtraBytes = 600;  // for ReplyFault::Long
    // Replies sent with a wrong checksum (-1 = every one).
    int badChecksum = 0;
};

struct MonitorConfig {
    bool present = true;
    int eepromBytes = 256;      // 0, 128 or 256
    bool writeProtect = false;  // WP on until the display controller's protection VCP
    int writeCycleMs = 5;       // EEPROM busy (no acknowledge) after a write
    bool displayController = true;
    int controllerType = 1;        // the value reported for VCP 0xC8
    bool microcontroller = false;  // keeps the EDID; presented at 0xA0 when there is no EEPROM
    int replyDelayMs = 20;         // from the STOP of a message to a self-clocked reply
    // From the STOP of a message to the moment its reply can be read from 0x6F (the station
    // reads it); a read before then gets the null message and the reply keeps waiting.
    int replyReadyMs = 0;
    MonitorFaults faults;
};

}  // namespace orvane::sim
