/*
 * Turns the text files of a simulation directory into monitor and board settings and memory
 * contents, and turns those back into text. Key and value files go through one line parser, which
 * hands pairs to a callback that knows the valid keys; memories go through a hex dump reader and
 * writer. Parsers report false with a message that carries the line number, and callers put the
 * path in front. The load and save functions at the end join these parts: a dump is read into a
 * local buffer before it reaches the monitor, and output goes through a temporary file. No state
 * is kept between calls.
 */
#include "sim/SimFiles.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "sim/Monitor.h"

namespace orvane::sim {

namespace {

// Also takes off the carriage return that getline leaves on files with CRLF line ends. Text of
// blanks alone gives an empty string.
std::string Trim(const std::string& s) {
    const auto begin = s.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    const auto end = s.find_last_not_of(" \t\r\n");
    return s.substr(begin, end - begin + 1);
}

// Cuts at the first # or ; wherever it stands, so a value in an ini file cannot contain either
// character.
std::string StripComment(const std::string& line) {
    const auto at = line.find_first_of("#;");
    return at == std::string::npos ? line : line.substr(0, at);
}

// Writes value only on success. "010" gives 10 and "0x10" gives 16, while a bare "0x" is too short
// to count as hex, so the decimal parse stops at the x and it is refused. A minus sign is
// accepted, which the settings that use -1 rely on.
bool ParseNumber(const std::string& text, long* value) {
    if (text.empty()) return false;
    // strtol reports overflow only through errno and does not clear it on success, so an old error
    // would otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    // Decimal, or hexadecimal with 0x; a leading zero does not mean octal here.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* digits = text.c_str() + (hex ? 2 : 0);
    const long v = std::strtol(digits, &end, hex ? 16 : 10);
    // The whole text is the number: no digits, or anything after them (a NUL byte too, which
    // would end the C string early), is not one.
    if (errno != 0 || end == digits || end != text.c_str() + text.size()) return false;
    *value = v;
    return true;
}

// Accepts one or two digits without a prefix. "3F" first gives 3, which shifts to 48, and adding
// 15 gives 63; "A" alone gives 10.
bool ParseHexByte(const std::string& token, std::uint8_t* value) {
    if (token.empty() || token.size() > 2) return false;
    unsigned v = 0;
    for (char c : token) {
        v <<= 4;
        if (c >= '0' && c <= '9')
            v |= unsigned(c - '0');
        else if (c >= 'a' && c <= 'f')
            v |= unsigned(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            v |= unsigned(c - 'A' + 10);
        else
            return false;
    }
    *value = static_cast<std::uint8_t>(v);
    return true;
}

// key = value lines; calls set(key, value) and turns its false into a message with the line.
template <typename Set>
bool ParseIni(const std::string& text, std::string* error, Set set) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so the number in a message matches
        // what a text editor shows.
        ++number;
        line = Trim(StripComment(line));
        // Section headers are accepted but carry no meaning: keys under them are treated like keys
        // above them.
        if (line.empty() || line.front() == '[') continue;
        const auto eq = line.find('=');
        std::string problem;
        if (eq == std::string::npos) {
            // Only the first equals sign separates, so a later one stays part of the value.
            problem = "expected key = value";
        } else if (!set(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)), &problem)) {
            if (problem.empty()) problem = "bad value";
        }
        if (!problem.empty()) {
            *error = "line " + std::to_string(number) + ": " + problem + ": " + line;
            return false;
        }
    }
    return true;
}

// The words must match those ParseMonitorIni accepts for the reply key, or a written file could
// not be read back. The default branch gives "normal" for ReplyFault::None.
const char* ReplyName(ReplyFault r) {
    switch (r) {
        case ReplyFault::Missing:
            return "missing";
        case ReplyFault::Short:
            return "short";
        case ReplyFault::Long:
            return "long";
        default:
            return "normal";
    }
}

// Loading and saving both take their names from here, so a memory returns to the file it came
// from. The default branch serves MonitorMemory::Osd.
std::string MemoryPath(const std::string& dir, const std::string& place, MonitorMemory m) {
    switch (m) {
        case MonitorMemory::Eeprom:
            return dir + "/" + place + ".eeprom.hex";
        case MonitorMemory::Microcontroller:
            return dir + "/" + place + ".mcu.hex";
        default:
            return dir + "/" + place + ".osd.hex";
    }
}

std::string SerialPath(const std::string& dir, const std::string& place) {
    return dir + "/" + place + ".osd-serial.txt";
}

}  // namespace

std::string PlaceName(int port, DdcLine line) {
    return "port" + std::to_string(port) + (line == DdcLine::Analog ? "-analog" : "-digital");
}

// Rows may come in any order and have any length; an address listed twice keeps the later byte. On
// failure bytes may already hold part of the dump, so the caller must not use it.
bool ParseHexDump(const std::string& text, std::size_t size, std::vector<std::uint8_t>* bytes,
                  std::string* error) {
    bytes->assign(size, 0xFF);
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Does not use StripComment, because only # starts a comment in a dump; a semicolon is
        // reported as a bad byte or address.
        const auto hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        line = Trim(line);
        if (line.empty()) continue;
        // Returns false itself, so a bad row can be reported and left in one statement.
        auto fail = [&](const std::string& what) {
            *error = "line " + std::to_string(number) + ": " + what;
            return false;
        };
        const auto colon = line.find(':');
        if (colon == std::string::npos) return fail("expected \"address: bytes\"");
        long address = 0;
        // The prefix makes the address hexadecimal without the file having to say so: "10:" means
        // 16. An empty address becomes a bare "0x", which ParseNumber refuses. The test for
        // negatives is needed because strtol accepts a sign after the prefix, as in "-5:".
        if (!ParseNumber("0x" + Trim(line.substr(0, colon)), &address) || address < 0) {
            return fail("bad address \"" + Trim(line.substr(0, colon)) + "\"");
        }
        std::istringstream tokens(line.substr(colon + 1));
        std::string token;
        while (tokens >> token) {
            std::uint8_t value = 0;
            if (!ParseHexByte(token, &value)) return fail("bad byte \"" + token + "\"");
            // Checked for each byte and not once per row, since a row can start inside the memory
            // and run past its end. With 128 bytes, "7F: 01 02" stores 01 at 127 and then fails at
            // address 128.
            if (std::size_t(address) >= size) {
                return fail("address " + std::to_string(address) + " beyond the " +
                            std::to_string(size) + "-byte memory");
            }
            (*bytes)[address++] = value;
        }
    }
    return true;
}

// Writes rows of 16 bytes, so 256 bytes give 16 rows from "00:" to "F0:", and a size that is not a
// multiple of 16 ends in a shorter row. The title must be a single line, because only its first
// line gets the # that makes ParseHexDump skip it.
std::string FormatHexDump(const std::uint8_t* bytes, std::size_t size, const std::string& title) {
    std::string out = "# " + title + "\n";
    // Large enough for the longest row address, 16 hex digits with a 64-bit size, plus the colon
    // and the terminator.
    char cell[24];
    for (std::size_t row = 0; row < size; row += 16) {
        std::snprintf(cell, sizeof cell, "%02zX:", row);
        out += cell;
        for (std::size_t i = row; i < row + 16 && i < size; ++i) {
            std::snprintf(cell, sizeof cell, " %02X", bytes[i]);
            out += cell;
        }
        out += "\n";
    }
    return out;
}

// Keys that are absent keep the defaults of MonitorConfig. The caller's config is replaced only
// when the whole text is valid, so a failure leaves it as it was.
bool ParseMonitorIni(const std::string& text, MonitorConfig* config, std::string* error) {
    MonitorConfig c;
    MonitorFaults& f = c.faults;
    const bool ok = ParseIni(
        text, error, [&](const std::string& key, const std::string& value, std::string* problem) {
            // Handled before the number is parsed, since this is the one key whose value is a
            // word.
            if (key == "reply") {
                if (value == "normal")
                    f.reply = ReplyFault::None;
                else if (value == "missing")
                    f.reply = ReplyFault::Missing;
                else if (value == "short")
                    f.reply = ReplyFault::Short;
                else if (value == "long")
                    f.reply = ReplyFault::Long;
                else {
                    *problem = "reply is normal, missing, short or long";
                    return false;
                }
                return true;
            }
            long v = 0;
            // Runs before the key is looked up, so a value that is not a number is reported as
            // "bad value" even when the key is unknown too.
            if (!ParseNumber(value, &v)) return false;
            // Leaves problem empty on failure, which ParseIni turns into "bad value".
            auto flag = [&](bool* b) {
                if (v != 0 && v != 1) return false;
                *b = v == 1;
                return true;
            };
            // Compares as long before narrowing to int, so a large number is refused and not cut
            // down to one that looks valid.
            auto ranged = [&](int* i, long lo, long hi) {
                if (v < lo || v > hi) {
                    *problem = key + " is " + std::to_string(lo) + ".." + std::to_string(hi);
                    return false;
                }
                *i = int(v);
                return true;
            };
            if (key == "present") return flag(&c.present);
            if (key == "eeprom_bytes") {
                if (v != 0 && v != 128 && v != 256) {
                    *problem = "eeprom_bytes is 0, 128 or 256";
                    return false;
                }
                c.eepromBytes = int(v);
                return true;
            }
            if (key == "write_protect") return flag(&c.writeProtect);
            if (key == "write_cycle_ms") return ranged(&c.writeCycleMs, 0, 60000);
            if (key == "display_controller") return flag(&c.displayController);
            if (key == "controller_type") return ranged(&c.controllerType, 0, 0xFFFF);
            if (key == "microcontroller") return flag(&c.microcontroller);
            if (key == "reply_delay_ms") return ranged(&c.replyDelayMs, 0, 60000);
            if (key == "reply_ready_ms") return ranged(&c.replyReadyMs, 0, 60000);
            if (key == "scl_held_low") return flag(&f.sclHeldLow);
            if (key == "scl_shorted_high") return flag(&f.sclShortedHigh);
            if (key == "sda_held_low") return flag(&f.sdaHeldLow);
            if (key == "sda_shorted_high") return flag(&f.sdaShortedHigh);
            if (key == "nack_at_byte") return ranged(&f.nackAtByte, -1, 1000);
            if (key == "nack_times") return ranged(&f.nackTimes, -1, 1000000);
            if (key == "flip_address") return ranged(&f.flipAddress, -1, 255);
            if (key == "flip_mask") {
                // The mask is a single byte but ranged stores an int, so it passes through a local
                // and is narrowed after the check. "0x81" arrives as 129 and fits.
                int mask = 0;
                if (!ranged(&mask, 0, 255)) return false;
                f.flipMask = std::uint8_t(mask);
                return true;
            }
            if (key == "flip_reads") return ranged(&f.flipReads, -1, 1000000);
            if (key == "protection_stuck") return flag(&f.protectionStuck);
            if (key == "reply_extra_bytes") return ranged(&f.replyExtraBytes, 1, 4096);
            if (key == "bad_checksum") return ranged(&f.badChecksum, -1, 1000000);
            *problem = "unknown key \"" + key + "\"";
            return false;
        });
    if (ok) *config = c;
    return ok;
}

// Writes text that ParseMonitorIni reads back; the remarks after the values are removed there as
// comments. Flags print as 1 or 0 because the stream's boolalpha is off, and those are the two
// values the parser's flag check accepts. A new setting needs its key in both functions.
std::string FormatMonitorIni(const MonitorConfig& c, const std::string& title) {
    const MonitorFaults& f = c.faults;
    std::ostringstream o;
    o << "# " << title << "\n"
      << "present = " << c.present << "\n"
      << "eeprom_bytes = " << c.eepromBytes << "          # 0, 128 or 256\n"
      << "write_protect = " << c.writeProtect
      << "           # 1: writes ignored until VCP 0xE5 is set to 1\n"
      << "write_cycle_ms = " << c.writeCycleMs << "\n"
      << "display_controller = " << c.displayController << "      # DDC/CI at 0x6E\n"
      << "controller_type = " << c.controllerType << "         # reported for VCP 0xC8\n"
      << "microcontroller = " << c.microcontroller
      << "         # 1: keeps the EDID (presented at 0xA0 when eeprom_bytes = 0)\n"
      << "reply_delay_ms = " << c.replyDelayMs << "         # before a self-clocked reply\n"
      << "reply_ready_ms = " << c.replyReadyMs << "          # before a reply can be read\n"
      << "\n# Faults\n"
      << "scl_held_low = " << f.sclHeldLow << "\n"
      << "scl_shorted_high = " << f.sclShortedHigh << "\n"
      << "sda_held_low = " << f.sdaHeldLow << "\n"
      << "sda_shorted_high = " << f.sdaShortedHigh << "\n"
      << "nack_at_byte = " << f.nackAtByte << "          # 0 = address byte, -1 = off\n"
      << "nack_times = " << f.nackTimes << "            # -1 = every transfer\n"
      << "flip_address = " << f.flipAddress << "          # -1 = off\n"
      << "flip_mask = 0x" << std::hex << std::uppercase << int(f.flipMask) << std::dec << "\n"
      << "flip_reads = " << f.flipReads << "            # -1 = every read\n"
      << "protection_stuck = " << f.protectionStuck << "\n"
      << "reply = " << ReplyName(f.reply) << "          # normal, missing, short, long\n"
      << "reply_extra_bytes = " << f.replyExtraBytes << "\n"
      << "bad_checksum = " << f.badChecksum << "          # replies, -1 = every one\n";
    return o.str();
}

// A file without a board key gives 5 ports. ports is written only on success.
bool ParseJigIni(const std::string& text, int* ports, std::string* error) {
    int board = 5;
    const bool ok = ParseIni(
        text, error, [&](const std::string& key, const std::string& value, std::string* problem) {
            long v = 0;
            if (key != "board") {
                *problem = "unknown key \"" + key + "\"";
                return false;
            }
            if (!ParseNumber(value, &v) || (v != 2 && v != 3 && v != 5)) {
                *problem = "board is 2, 3 or 5 (ports)";
                return false;
            }
            board = int(v);
            return true;
        });
    if (ok) *ports = board;
    return ok;
}

// ports must be 2, 3 or 5, or ParseJigIni will refuse the file on the next start.
std::string FormatJigIni(int ports) {
    return "# Simulated DDC jig: 2 = ZAR-2055, 3 = ZUV-2058, 5 = RAD-2059 (ports)\n"
           "board = " +
           std::to_string(ports) + "\n";
}

bool FileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Binary mode keeps the bytes as they are, so line ends are left for the parsers to trim. An empty
// file is a success with empty text.
bool ReadTextFile(const std::string& path, std::string* text, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = path + ": cannot be read (" + std::strerror(errno) + ")";
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    *text = s.str();
    return true;
}

bool WriteFileAtomic(const std::string& path, const std::string& text, std::string* error) {
    const std::string temp = path + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        *error = temp + ": cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    // The three steps are separate statements so that fclose runs even after a failed write. Each
    // result counts, because stdio buffers data and a full disk may only show at the flush or the
    // close.
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    const bool flushed = std::fflush(f) == 0;
    const bool closed = std::fclose(f) == 0;
    // The rename comes last and is skipped if any step before it failed, so a partly written file
    // cannot replace the old one. The temporary file sits beside the target, which keeps the
    // rename within one directory.
    if (!written || !flushed || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
        *error = path + ": cannot be written (" + std::strerror(errno) + ")";
        // Comes after the message is built, since remove may change errno.
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

// Stops at the first bad file, when earlier memories may already be filled, so the monitor should
// be dropped on failure. Files that are absent are not errors.
bool LoadMonitorMemories(const std::string& dir, const std::string& place, Monitor& monitor,
                         std::string* error) {
    auto load = [&](MonitorMemory which, std::uint8_t* dest, std::size_t size) {
        const std::string path = MemoryPath(dir, place, which);
        if (!FileExists(path)) return true;  // blank memory; written on the first save
        std::string text, problem;
        std::vector<std::uint8_t> bytes;
        if (!ReadTextFile(path, &text, error)) return false;
        if (!ParseHexDump(text, size, &bytes, &problem)) {
            *error = path + ": " + problem;
            return false;
        }
        // Replaces the whole memory, including 0xFF for addresses the dump leaves out. The sizes
        // passed below must match the destinations, as the copy itself has no limit.
        std::copy(bytes.begin(), bytes.end(), dest);
        return true;
    };
    if (!load(MonitorMemory::Eeprom, monitor.Eeprom().data(), monitor.Eeprom().size())) {
        return false;
    }
    if (!load(MonitorMemory::Microcontroller, monitor.Microcontroller().data(), 256)) return false;
    if (!load(MonitorMemory::Osd, monitor.OsdMemory().data(), 256)) return false;
    const std::string serialPath = SerialPath(dir, place);
    if (FileExists(serialPath)) {
        std::string text;
        // SaveMonitorMemory adds a newline after the serial text; taking line ends off here keeps
        // it from growing with each load and save.
        if (!ReadTextFile(serialPath, &text, error)) return false;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        monitor.OsdSerial() = text;
    }
    return true;
}

// Memories the monitor does not have are passed over, and having nothing to write counts as
// success. A failed file does not stop the others; error then holds the message of the last one
// that failed.
bool SaveMonitorMemory(const std::string& dir, const std::string& place, Monitor& monitor,
                       int which, std::string* error, bool onlyMissing) {
    // "port2-digital" -> "jig port 2, digital lines"
    std::string who = place;
    if (place.size() > 5 && place.compare(0, 4, "port") == 0) {
        const auto dash = place.find('-');
        if (dash != std::string::npos) {
            who =
                "jig port " + place.substr(4, dash - 4) + ", " + place.substr(dash + 1) + " lines";
        }
    }
    bool ok = true;
    // Selects by file as well as by memory: with onlyMissing, a dump that is present is skipped
    // even if which names it.
    auto want = [&](MonitorMemory m) {
        if (onlyMissing && FileExists(MemoryPath(dir, place, m))) return false;
        return which < 0 || which == int(m);
    };
    if (want(MonitorMemory::Eeprom) && !monitor.Eeprom().empty()) {
        // The &= operator evaluates its right side even when ok is already false; && would skip
        // the remaining files after one failure.
        ok &= WriteFileAtomic(MemoryPath(dir, place, MonitorMemory::Eeprom),
                              FormatHexDump(monitor.Eeprom().data(), monitor.Eeprom().size(),
                                            "DDC EEPROM of the monitor on " + who),
                              error);
    }
    if (want(MonitorMemory::Microcontroller) && monitor.Config().microcontroller) {
        ok &= WriteFileAtomic(MemoryPath(dir, place, MonitorMemory::Microcontroller),
                              FormatHexDump(monitor.Microcontroller().data(), 256,
                                            "Microcontroller EDID memory of the monitor on " + who),
                              error);
    }
    if (want(MonitorMemory::Osd) && monitor.Config().displayController) {
        ok &= WriteFileAtomic(MemoryPath(dir, place, MonitorMemory::Osd),
                              FormatHexDump(monitor.OsdMemory().data(), 256,
                                            "OSD memory (device 0xA0 of command 0xC1) on " + who),
                              error);
    }
    const std::string serialPath = SerialPath(dir, place);
    // The serial text is saved along with the OSD memory but does not use want, which would look
    // for the .osd.hex file. Its own file decides, so a missing serial file is written even when
    // the dump exists.
    if ((which < 0 || which == int(MonitorMemory::Osd)) && monitor.Config().displayController &&
        !(onlyMissing && FileExists(serialPath))) {
        ok &= WriteFileAtomic(serialPath, monitor.OsdSerial() + "\n", error);
    }
    return ok;
}

}  // namespace orvane::sim
