/*
 * Reads and edits INI-style text files and keeps no contents between calls: each operation loads
 * the whole file anew. An edit splits the bytes into lines, changes only the lines it concerns,
 * joins them again and replaces the file through a temporary one, so the text of other lines,
 * comments included, survives. Section and key names compare without regard to case, and the first
 * match counts. What is missing gives the default on reading, is added on writing and leaves
 * nothing to do on deletion.
 */
#include "platform/ProfileFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace orvane {

namespace {

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    // A blank line ends here, as there is no last character to look for.
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

bool SameName(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has. The
    // casts below keep bytes above 0x7F from reaching tolower as negative values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A line break inside a name or value would change the file's structure.
bool Storable(const std::string& s) {
    return s.find_first_of("\r\n") == std::string::npos;
}

// "a\r\nb\n" gives "a" and "b". The final line break adds no empty line, so a file does not grow
// by one each time it is split and joined.
std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        auto end = bytes.find('\n', start);
        // The last line may lack its line break.
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// "[name]" -> name; false for any other line.
bool SectionName(const std::string& line, std::string* name) {
    const std::string t = Trim(line);
    if (t.size() < 2 || t.front() != '[') return false;
    // Text after the bracket is ignored: "[ Port ] x" names the section "Port".
    const auto close = t.find(']');
    if (close == std::string::npos) return false;
    *name = Trim(t.substr(1, close - 1));
    return true;
}

bool KeyValue(const std::string& line, std::string* key, std::string* value) {
    // Splits at the first '=', so "a = b=c" gives the key "a" and the value "b=c".
    const auto eq = line.find('=');
    if (eq == std::string::npos) return false;
    *key = Trim(line.substr(0, eq));
    *value = Trim(line.substr(eq + 1));
    return true;
}

// The lines of one section: [begin, end) after its header line; begin = npos when absent.
struct SectionSpan {
    // Index of the "[name]" line itself; the section's own lines start one below it.
    std::size_t header = std::string::npos;
    std::size_t end = 0;
};

SectionSpan FindSection(const std::vector<std::string>& lines, const std::string& section) {
    SectionSpan span;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string name;
        if (!SectionName(lines[i], &name)) continue;
        // Any further header ends the section, even one with the same name, so a repeated section
        // is not merged into the first.
        if (span.header != std::string::npos) {
            span.end = i;
            return span;
        }
        if (SameName(name, section)) span.header = i;
    }
    // Reached when the section runs to the end of the file, or when it was not found and header is
    // still npos.
    span.end = lines.size();
    return span;
}

std::size_t FindKey(const std::vector<std::string>& lines, const SectionSpan& span,
                    const std::string& key) {
    // Callers check that the section exists first: with header at npos, the + 1 would wrap to 0
    // and search the whole file.
    for (std::size_t i = span.header + 1; i < span.end; ++i) {
        std::string k, v;
        if (KeyValue(lines[i], &k, &v) && SameName(k, key)) return i;
    }
    return std::string::npos;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    // Every line gets CRLF, so saving a file that had bare LF converts all of it.
    for (const auto& line : lines) out += line + "\r\n";
    return out;
}

// Sets key in lines (adding the section and the key where missing).
void SetKey(std::vector<std::string>& lines, const std::string& section, const std::string& key,
            const std::string& value) {
    SectionSpan span = FindSection(lines, section);
    if (span.header == std::string::npos) {
        lines.push_back("[" + section + "]");
        lines.push_back(key + "=" + value);
        return;
    }
    const std::size_t at = FindKey(lines, span, key);
    if (at != std::string::npos) {
        // Replaces the whole line: the old spacing, quotes and spelling of the key give way to
        // what the caller passed.
        lines[at] = key + "=" + value;
        return;
    }
    // After the section's last non-blank line, so blank separators stay between sections.
    std::size_t insert = span.end;
    while (insert > span.header + 1 && Trim(lines[insert - 1]).empty()) --insert;
    // With the header at 0, a key at 1, a blank at 2 and the next header at 3, the new key goes in
    // at 2. In a section of blanks alone it lands directly below the header.
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insert), key + "=" + value);
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string* bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    // For an empty file this sets the fail state of s, not of in, so the result is true with empty
    // bytes.
    s << in.rdbuf();
    if (in.bad()) return false;
    *bytes = s.str();
    return true;
}

bool WriteFileAtomic(const std::string& path, const std::string& bytes) {
    const std::filesystem::path target(path);
    const std::filesystem::path dir =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    // The temporary file sits beside the target because a rename is atomic only within one file
    // system. "conf/a.ini" becomes "conf/.a.ini." and six characters that mkstemp fills in.
    std::string temp = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(temp.data());
    if (fd < 0) return false;

    // Keep the mode of the file being replaced; a new file gets rw-r--r--.
    struct stat st {};
    // mkstemp creates the file for its owner alone, so the mode has to be set. The mask drops the
    // file type bits: 0100644 becomes 0644.
    fchmod(fd, stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);

    bool ok = true;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        // A write may take only part of the data; done marks where the next one goes on.
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            ok = false;
        else
            done += static_cast<std::size_t>(n);
    }
    // The data must be on disk before the rename, or a crash could leave the name pointing at an
    // incomplete file.
    if (ok && fsync(fd) != 0) ok = false;
    // Runs after an earlier failure too, so the descriptor is not leaked; an error reported only
    // at close also stops the rename.
    if (close(fd) != 0) ok = false;
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        // The target has not been touched at this point and keeps its old contents.
        unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    // Failures from here on do not change the result, since the new file is already in place.
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    return true;
}

std::string ProfileFile::ReadString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, std::size_t bufferSize) const {
    std::string result = defaultValue;
    std::string bytes;
    if (ReadWholeFile(path_, &bytes)) {
        const auto lines = SplitLines(bytes);
        const SectionSpan span = FindSection(lines, section);
        if (span.header != std::string::npos) {
            const std::size_t at = FindKey(lines, span, key);
            if (at != std::string::npos) {
                std::string k;
                // Overwrites the default, so "key=" reads as an empty string and not as the
                // default.
                KeyValue(lines[at], &k, &result);
                // A value in matching quotes is read without them.
                if (result.size() >= 2 && (result.front() == '"' || result.front() == '\'') &&
                    result.back() == result.front())
                    result = result.substr(1, result.size() - 2);
            }
        }
    }
    // One place is kept back as for a terminating NUL: a size of 10 returns at most 9 bytes, and 1
    // returns none. Zero is handled apart because 0 - 1 would wrap and keep everything. The
    // default is cut in the same way.
    const std::size_t keep = bufferSize == 0 ? 0 : bufferSize - 1;
    if (result.size() > keep) result.resize(keep);
    return result;
}

bool ProfileFile::WriteString(const std::string& section, const std::string& key,
                              const std::string& value) {
    return WriteStrings(section, {{key, value}});
}

bool ProfileFile::WriteStrings(const std::string& section,
                               const std::vector<std::pair<std::string, std::string>>& keys) {
    // Everything is checked before the file is read, so one bad name or value rejects the whole
    // set and changes nothing.
    if (!Storable(section)) return false;
    for (const auto& [key, value] : keys)
        if (key.empty() || !Storable(key) || !Storable(value) || key.find('=') != std::string::npos)
            return false;
    std::string bytes;
    std::vector<std::string> lines;
    if (ReadWholeFile(path_, &bytes)) lines = SplitLines(bytes);
    // The keys are set in memory and saved with one replacement, so a reader of the file finds all
    // of them or none. If a key is given twice, the later value stays.
    for (const auto& [key, value] : keys) SetKey(lines, section, key, value);
    return WriteFileAtomic(path_, Join(lines));
}

bool ProfileFile::DeleteKey(const std::string& section, const std::string& key) {
    std::string bytes;
    if (!ReadWholeFile(path_, &bytes)) return true;
    auto lines = SplitLines(bytes);
    const SectionSpan span = FindSection(lines, section);
    if (span.header == std::string::npos) return true;
    const std::size_t at = FindKey(lines, span, key);
    if (at == std::string::npos) return true;
    // Only this line goes; the section header stays even when no key is left under it.
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
    return WriteFileAtomic(path_, Join(lines));
}

}  // namespace orvane
