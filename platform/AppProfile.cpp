/*
 * Stores settings and registry-style values in one INI file through ProfileFile. The profile calls
 * use the section name as given, while the registry calls build it from the key path, so both
 * kinds share the file. The path is settled once, in the constructor. Writes of values create the
 * parent directory first; reads and DeleteKey do not.
 */
#include "platform/AppProfile.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace orvane {

namespace {
constexpr std::size_t kUnlimited = std::string::npos;

std::string RegistrySection(const std::string& key) {
    return std::string(kLocalMachine) + "\\" + key;
}

void MakeParent(const std::string& path) {
    // The error code overload reports a failure without throwing. The code is dropped here, and
    // callers return the outcome of the write that follows. A bare file name has no parent, so
    // nothing is created.
    std::error_code ec;
    const std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
}
}  // namespace

AppProfile::AppProfile(std::string path) : file_(path.empty() ? DefaultPath() : std::move(path)) {}

std::string AppProfile::DefaultPath() {
    // The installer records the driver version into $ORVANE_PROFILE: the station reads it there.
    const char* chosen = std::getenv("ORVANE_PROFILE");
    if (chosen && chosen[0] != '\0') return chosen;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative path is passed over, as it would depend on the directory the program was started
    // in.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/orvane/profile.ini";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.config/orvane/profile.ini";
    return "orvane-profile.ini";
}

std::string AppProfile::GetString(const std::string& section, const std::string& key,
                                  const std::string& defaultValue) const {
    return file_.ReadString(section, key, defaultValue, kUnlimited);
}

int AppProfile::GetInt(const std::string& section, const std::string& key, int defaultValue) const {
    const std::string text = GetString(section, key, {});
    if (text.empty()) return defaultValue;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // strtol stops at the first other character: "12ab" gives 12, while "ab" consumes nothing and
    // gives the default.
    return end == text.c_str() ? defaultValue : static_cast<int>(v);
}

bool AppProfile::WriteString(const std::string& section, const std::string& key,
                             const std::string& value) {
    MakeParent(file_.Path());
    return file_.WriteString(section, key, value);
}

bool AppProfile::WriteStrings(const std::string& section,
                              const std::vector<std::pair<std::string, std::string>>& keys) {
    MakeParent(file_.Path());
    return file_.WriteStrings(section, keys);
}

bool AppProfile::WriteInt(const std::string& section, const std::string& key, int value) {
    return WriteString(section, key, std::to_string(value));
}

bool AppProfile::DeleteKey(const std::string& section, const std::string& key) {
    return file_.DeleteKey(section, key);
}

bool AppProfile::ReadRegistryValue(const std::string& key, const std::string& valueName,
                                   std::string* value, std::size_t bufferSize) const {
    // A sentinel default tells a missing value from an empty one.
    static constexpr const char* kMissing = "\n";
    std::string text = file_.ReadString(RegistrySection(key), valueName, kMissing, kUnlimited);
    if (text == kMissing) return false;
    // The size counts a terminating zero, so 255 keeps 254 characters. Zero is handled apart
    // because 0 - 1 would wrap to the largest size. A cut value still returns true.
    const std::size_t keep = bufferSize == 0 ? 0 : bufferSize - 1;
    if (text.size() > keep) text.resize(keep);
    *value = text;
    return true;
}

bool AppProfile::WriteRegistryValue(const std::string& key, const std::string& valueName,
                                    const std::string& value) {
    MakeParent(file_.Path());
    return file_.WriteString(RegistrySection(key), valueName, value);
}

}  // namespace orvane
