/*
 * Writes the daemon's log lines and leaves out the time stamp when standard error is the journal's
 * own stream.
 */
#include "ddc/kestrix/LogLine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdlib>
#include <ctime>

namespace orvane::kestrix {

bool LogGoesToJournal() {
    // "DEVICE:INODE" of the stream the journal gave the service as its standard error.
    const char* stream = std::getenv("JOURNAL_STREAM");
    if (stream == nullptr || *stream == '\0') return false;
    std::uintmax_t device = 0, inode = 0;
    if (std::sscanf(stream, "%ju:%ju", &device, &inode) != 2) return false;
    struct stat st {};
    if (::fstat(STDERR_FILENO, &st) != 0) return false;
    // The variable alone proves nothing: it is still set when standard error has been redirected
    // elsewhere, but the numbers then differ.
    return static_cast<std::uintmax_t>(st.st_dev) == device &&
           static_cast<std::uintmax_t>(st.st_ino) == inode;
}

void WriteLogLine(std::FILE* out, const char* format, std::va_list args) {
    // Worked out once, at the first line logged. It looks at standard error, even when out is
    // another file.
    static const bool journal = LogGoesToJournal();
    if (!journal) {
        const std::time_t now = std::time(nullptr);
        std::tm tm{};
        localtime_r(&now, &tm);
        char stamp[32];
        if (std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", &tm) > 0)
            std::fputs(stamp, out);
    }
    std::fputs("kestrixd: ", out);
    std::vfprintf(out, format, args);
    std::fputc('\n', out);
    std::fflush(out);
}

}  // namespace orvane::kestrix
