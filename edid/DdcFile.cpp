/*
 * Loads an EDID written as hexadecimal text into one slot's file image. ReadDdcFile takes the
 * start of the file from ReadHead, converts it with ConvertDdcText and tests it with
 * DdcHeaderAccepted. These checks come before the first write to the slot, so a rejected file
 * leaves its image alone and only fileValid drops to false.
 */
#include "edid/DdcFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "edid/EdidTexts.h"

namespace orvane {

namespace {

constexpr std::size_t kShortestFile = 256;   // 128 pairs
constexpr std::size_t kLongImageFile = 512;  // 256 pairs

// 'A' (0x41) gives 10 and '9' gives 9, but 'a' gives 42, and characters below '0' come out
// negative.
int CharValue(unsigned char c) {
    return c >= ':' ? c - 0x37 : c - 0x30;
}

// The first kDdcBufferChars characters and the file's full length, or false when the name
// does not open as a readable regular file.
bool ReadHead(const std::string& name, std::string* head, std::size_t* length) {
    // O_NONBLOCK keeps the open from waiting on a FIFO with no writer; the S_ISREG test then turns
    // it away.
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (ok) {
        *length = static_cast<std::size_t>(info.st_size);
        head->assign(std::min(*length, kDdcBufferChars), '\0');
        std::size_t got = 0;
        // read may deliver less than asked, so the loop goes on until head is full; an interrupted
        // call is simply repeated.
        while (ok && got < head->size()) {
            const ssize_t n = ::read(fd, head->data() + got, head->size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0)
                ok = false;  // the file shrank or cannot be read
            else
                got += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    return ok;
}

}  // namespace

std::vector<int> ConvertDdcText(std::string_view text) {
    std::vector<int> bytes;
    bytes.reserve(text.size() / 2);
    // Testing i + 1 rather than size() - 1 avoids unsigned wrap-around on empty text.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int high = CharValue(static_cast<unsigned char>(text[i]));
        const int low = CharValue(static_cast<unsigned char>(text[i + 1]));
        // The mask keeps odd input within 0..255: "0a" gives 42, and a negative result wraps.
        bytes.push_back((high * 16 + low) & 0xFF);
    }
    return bytes;
}

bool DdcHeaderAccepted(const std::vector<int>& bytes) {
    if (bytes.size() < 8) return false;
    return bytes[0] == 0x00 && (bytes[1] & 1) && (bytes[2] & 1) && (bytes[3] & 1) &&
           bytes[7] == 0x00;
}

bool ReadDdcFile(EdidContext& ctx, const std::string& name, int slot) {
    EdidState& state = ctx.edid;
    state.fileValid = false;
    if (!EdidState::ValidSlot(slot)) return false;

    std::string head;
    std::size_t length = 0;
    if (!ReadHead(name, &head, &length)) {
        ctx.ui.AppendLog(Format(edid_texts::kCantFind, name.c_str()), true);
        return false;
    }
    // This return writes no log line, unlike the two others that reject a file.
    if (length < kShortestFile) return false;

    const std::vector<int> bytes = ConvertDdcText(head);
    if (!DdcHeaderAccepted(bytes)) {
        ctx.ui.AppendLog(Format(edid_texts::kHeaderError.In(ctx.language), name.c_str()), true);
        return false;
    }

    // 300 characters give a 128-byte image although 150 pairs were converted; 512 or more give 256
    // bytes, which the head is long enough to hold.
    const int n = length >= kLongImageFile ? 256 : 128;
    EdidSlot& target = state.Slot(slot);
    for (int i = 0; i < n; ++i) target.fileImage[static_cast<std::size_t>(i)] = bytes[i];
    if (n == 128) {
        // The marker is the pair right after the base block, so it needs at least 258 characters;
        // otherwise it is 0.
        state.mcuMarker = bytes.size() > 128 ? static_cast<std::uint8_t>(bytes[128]) : 0;
        state.whiteLowBits = static_cast<unsigned>(state.Slot(1).fileImage[26]) & 0x0F;
    }
    target.imageSize = n;
    state.fileValid = true;
    if (ctx.inputBuffer) ctx.inputBuffer->clear();
    return true;
}

}  // namespace orvane
