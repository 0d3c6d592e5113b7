#pragma once
// The private profile file: the station's "Orvane.ini" and every other INI-style store.
// Semantics are those of the classic profile-string calls the station was written against:
// section and key names match case-insensitively, values are trimmed, a missing file or key
// gives the default, and a read fills a fixed-size buffer (so a 32-byte buffer keeps at most
// 31 characters). Writes keep every other section, key and line of the file, use CRLF line
// ends, and are atomic: the new file is written beside the old one and renamed over it, so a
// crash or a full disk never leaves a half-written file.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace orvane {

class ProfileFile {
  public:
    explicit ProfileFile(std::string path) : path_(std::move(path)) {}
    const std::string& Path() const { return path_; }

    // The value of key in section, or defaultValue, cut to bufferSize - 1 characters.
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue, std::size_t bufferSize = 32) const;

    // Writes key = value into section (the file and the section are created when missing).
    // False when the file could not be written; the old file is then untouched.
    bool WriteString(const std::string& section, const std::string& key, const std::string& value);

    // Writes several keys of one section in one atomic rewrite (all or nothing).
    bool WriteStrings(const std::string& section,
                      const std::vector<std::pair<std::string, std::string>>& keys);

    // Removes key from section; false only when the file could not be written.
    bool DeleteKey(const std::string& section, const std::string& key);

  private:
    std::string path_;
};

// Replaces path with bytes atomically (temp file in the same directory, flushed, renamed).
// False on any failure, in which case the old file is left as it was.
bool WriteFileAtomic(const std::string& path, const std::string& bytes);

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string* bytes);

}  // namespace orvane
