/*
 * Decides whether a .ddc file may be written to a monitor, and describes what is odd about an
 * image read from one. CheckImageForWrite goes through the raw text, the station's reader, the
 * size limits and the checksums in that order, and the first stage that refuses sets the exit
 * status. It reads the text itself as well as calling ReadDdcFile, so that the length is judged by
 * what the file holds and not by the size the reader settled on. ReadImageNotes refuses nothing
 * and only returns lines to show.
 */
#include "tools/orvane-ddc/ImageChecks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/Texts.h"
#include "edid/Checksums.h"
#include "edid/DdcFile.h"
#include "platform/NullSurface.h"

namespace orvane::ddc_tool {

namespace {

constexpr std::size_t kMonitorBytes = 256;
// Far more than any .ddc file: a bigger one is not read at all.
constexpr std::size_t kLongestFile = 1 << 20;

// The station's checksum question answered as the command line says; its log lines pass on.
class LoadSurface final : public NullSurface {
  public:
    // Keeps a reference to the log, so the surface passed in must outlive this object.
    LoadSurface(OperatorSurface& log, bool repair) : log_(log), repair_(repair) {}
    void AppendLog(const std::string& text, bool newline) override {
        log_.AppendLog(text, newline);
    }
    MsgAnswer MessageBox(const std::string&, const std::string&, MsgButtons buttons) override {
        // Only a yes/no question gets the repair answer; a box with other buttons is just
        // acknowledged.
        if (buttons != MsgButtons::YesNo) return MsgAnswer::Ok;
        return repair_ ? MsgAnswer::Yes : MsgAnswer::No;
    }

  private:
    OperatorSurface& log_;
    bool repair_;
};

// Starts from a fresh ImageCheck, so warnings gathered before a refusal do not reach the caller.
ImageCheck Refuse(int status, std::string reason) {
    ImageCheck c;
    c.status = status;
    c.reason = std::move(reason);
    return c;
}

// The whole file, or the reason it cannot be had.
bool ReadWhole(const std::string& path, std::string* text, std::string* why) {
    // With O_NONBLOCK, opening a FIFO that has no writer returns at once instead of hanging; the
    // regular-file test below then turns it away.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        *why = "cannot open it: " + std::string(std::strerror(errno));
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) {
        *why = "cannot read it: " + std::string(std::strerror(errno));
    } else if (S_ISDIR(st.st_mode)) {
        *why = "it is a directory, not a .ddc file";
        ok = false;
    } else if (!S_ISREG(st.st_mode)) {
        *why = "it is not a regular file";
        ok = false;
    } else if (static_cast<std::size_t>(st.st_size) > kLongestFile) {
        *why = Format("it is %lld bytes long, far too long for a .ddc file",
                      static_cast<long long>(st.st_size));
        ok = false;
    }
    if (ok) {
        // The size is fixed by fstat. If the file shrinks meanwhile, read returns 0 early and the
        // length test after the loop reports it; bytes appended later are not read.
        text->assign(static_cast<std::size_t>(st.st_size), '\0');
        std::size_t got = 0;
        while (got < text->size()) {
            const ssize_t n = ::read(fd, text->data() + got, text->size() - got);
            // A signal that arrives before any data is no failure, so the read is repeated. Other
            // errors and the end of the file leave the loop.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        if (got != text->size()) {
            *why = "cannot read it whole";
            ok = false;
        }
    }
    ::close(fd);
    return ok;
}

// Keeps error lines readable: printable ASCII is quoted, while other control characters and bytes
// from 0x7F up are shown by value, so 0x07 becomes "the byte 0x07".
std::string CharacterName(unsigned char c) {
    if (c == ' ') return "a space";
    if (c == '\t') return "a tab";
    if (c == '\r' || c == '\n') return "a line break";
    if (c >= 0x21 && c < 0x7F) return Format("'%c'", c);
    return Format("the byte 0x%.2X", c);
}

// Narrower than isxdigit, which would let lower-case digits through.
bool IsUpperHex(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// The text as a .ddc file must be: upper-case hexadecimal pairs, a line break at the end at
// most. Empty when it is; else why not.
std::string TextProblem(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    // Line breaks are stripped first, so a file holding nothing but line breaks counts as empty.
    if (text.empty()) return "it is empty";
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The cast keeps bytes from 0x80 up positive, as the range tests and the "0x%.2X" message
        // need.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (IsUpperHex(c)) continue;
        if (c >= 'a' && c <= 'f') {
            return Format(
                "it has lower-case hexadecimal digits (character %zu is '%c'): the station "
                "reads them as other values (\"ff\" as 0x1F); a .ddc file is written in upper case",
                i + 1, c);
        }
        return Format(
            "it is not hexadecimal: character %zu is %s (a .ddc file is hexadecimal "
            "pairs without separators)",
            i + 1, CharacterName(c).c_str());
    }
    if (text.size() % 2 != 0) {
        return Format("it has an odd number of hexadecimal digits (%zu): its last byte is cut",
                      text.size());
    }
    // Two digits make a byte, so at least 256 digits are needed; 254 digits are reported as 127
    // bytes.
    if (text.size() < 2 * kBlockSize) {
        return Format("it is too short: %zu bytes, an EDID has at least 128", text.size() / 2);
    }
    return {};
}

// The pairs the file holds, a line break at its end not counted.
std::size_t PairsHeld(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    return text.size() / 2;
}

}  // namespace

std::string DdcFileProblem(const std::string& path) {
    std::string text, why;
    if (!ReadWhole(path, &text, &why)) return why;
    return TextProblem(text);
}

ImageCheck CheckImageForWrite(EdidState& edid, OperatorSurface& log, const WriteRequest& request) {
    std::string text, why;
    if (!ReadWhole(request.path, &text, &why)) return Refuse(kExitFileUnusable, why);
    if (std::string problem = TextProblem(text); !problem.empty())
        return Refuse(kExitFileUnusable, problem);

    // The station's reader, with its header check and its log line.
    LoadSurface surface(log, request.fixChecksums);
    EdidContext ctx{edid, surface};
    if (!ReadDdcFile(ctx, request.path, 1)) {
        return Refuse(kExitStationRefuses,
                      "the station refuses it: its header is not an EDID header (byte 0 and 7 "
                      "are 00, bytes 1 to 3 odd; the standard one is 00 FF FF FF FF FF FF 00)");
    }
    EdidSlot& slot = edid.Slot(1);
    const int size = slot.imageSize;

    // What the monitor would not get, or would keep from the unit before.
    ImageCheck check;
    std::vector<std::string> fit;
    const std::size_t pairs = PairsHeld(text);
    // By pair count, 128, 129 and 256 pass, 200 is reported as an odd size, and 300 as too long
    // because 44 bytes would be dropped.
    if (pairs > kMonitorBytes) {
        fit.push_back(Format("it holds %zu bytes; a monitor takes %zu, the rest would be dropped",
                             pairs, kMonitorBytes));
    } else if (pairs > kBlockSize + 1 && pairs < kMonitorBytes) {
        // Byte 129 of a 128-byte file is the station's own marker; more than that is lost.
        fit.push_back(
            Format("it holds %zu bytes; an EDID is 128 or 256 bytes, the station "
                   "would take %d of them",
                   pairs, size));
    }
    // Byte 126 counts the extension blocks. A 256-byte image holds 256 / 128 - 1 = 1 and a
    // 128-byte one holds 0, so a 128-byte file announcing 1 is caught here.
    const int announced = slot.fileImage[126];
    const int held = size / int(kBlockSize) - 1;
    if (announced > held) {
        fit.push_back(Format(
            "byte 126 announces %d extension block%s but the file holds %d: the monitor would "
            "keep whatever its memory holds there (the previous unit's block), and the verify "
            "covers only the file's bytes",
            announced, announced == 1 ? "" : "s", held));
    }
    for (const std::string& f : fit) {
        // Without force the first finding ends the check; with it every finding becomes a warning
        // and the checksums are still checked.
        if (!request.force) return Refuse(kExitDoesNotFit, f + " (--force writes it anyway)");
        check.warnings.push_back("forced: " + f);
    }

    // As a load does: the file's image becomes the working image, and its saved copy.
    for (int i = 0; i < size; ++i) {
        slot.workingImage[i] = slot.fileImage[i];
        slot.savedImage[i] = slot.fileImage[i];
        slot.readBackImage[i] = 0;
    }
    // Both texts are prepared before the outcome is known: stale explains a refusal by
    // VerifyChecksums, and the warnings are returned when it accepts.
    std::string stale;
    for (int base = 0; base < size; base += int(kBlockSize)) {
        // The checksum is the last byte of each block: byte 127 for block 0, byte 255 for block 1.
        const int stored = slot.fileImage[base + 127];
        const int computed = BlockChecksum(slot.fileImage, base);
        if (stored == computed) continue;
        const int block = base / int(kBlockSize);
        stale += Format("%sblock %d's checksum (byte %d) is 0x%.2X, its bytes give 0x%.2X",
                        stale.empty() ? "" : "; ", block, base + 127, stored, computed);
        check.warnings.push_back(Format("block %d's checksum (byte %d) repaired: 0x%.2X -> 0x%.2X",
                                        block, base + 127, stored, computed));
    }
    // Slot 1 is already filled when this refuses, so a caller has to go by the status and not by
    // what the slot holds.
    if (!VerifyChecksums(ctx)) {
        return Refuse(kExitStationRefuses,
                      "the station refuses it: " + stale + " (--fix-checksums repairs it)");
    }
    return check;
}

std::vector<std::string> ReadImageNotes(EdidBytes image) {
    std::vector<std::string> notes;
    static constexpr std::uint8_t kHeader[8] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    // Bytes 126 and 127 are indexed below, so anything shorter than one block returns without
    // notes.
    if (image.size() < kBlockSize) return notes;
    if (std::memcmp(image.data(), kHeader, sizeof kHeader) != 0) {
        // Not an EDID: what its bytes would announce means nothing.
        const bool blank =
            std::all_of(image.begin(), image.end(), [](auto b) { return b == 0xFF; });
        notes.push_back(blank ? "the data read has no EDID header: every byte is FF, the memory "
                                "is empty"
                              : "the data read has no EDID header");
        return notes;
    }
    // Only whole blocks are checked; a shorter piece at the end is skipped.
    for (std::size_t base = 0; base + kBlockSize <= image.size(); base += kBlockSize) {
        const int stored = image[base + 127];
        // The span is cut to this block, hence the base of 0 where CheckImageForWrite passes the
        // block's offset into the whole image.
        const int computed = BlockChecksum(image.subspan(base, kBlockSize), 0);
        if (stored != computed) {
            notes.push_back(Format("block %zu's checksum is 0x%.2X, its bytes give 0x%.2X",
                                   base / kBlockSize, stored, computed));
        }
    }
    const int announced = image[126];
    // 128 bytes give 0 and 256 give 1. One block announced in a 128-byte read therefore suggests
    // --bytes 256, while two announced in a 256-byte read brings up the tool's limit.
    const int taken = int(image.size() / kBlockSize) - 1;
    if (announced > taken) {
        notes.push_back(Format(
            "byte 126 announces %d extension block%s, %s read%s", announced,
            announced == 1 ? "" : "s", taken == 0 ? "none was" : Format("%d was", taken).c_str(),
            announced > 1 ? " (orvane-ddc reads at most 256 bytes)" : " (--bytes 256 reads it)"));
    }
    return notes;
}

}  // namespace orvane::ddc_tool
