#pragma once
// The application profile and the registry stand-in. On the original platform the station kept
// its recent-file list under the registry key "DDC Windows Applications" and looked up the bus
// driver under the Ports device class. Here both live in one INI-style file, by default
// $ORVANE_PROFILE when it is set, else $XDG_CONFIG_HOME/orvane/profile.ini, else
// ~/.config/orvane/profile.ini. The station, kestrixd and the installer share this default:
//
//   [DDC System Initialize]                 application profile sections, as named
//   File1=/srv/ddc/model.ddc
//
//   [HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Class\{4d36e978-...}\0000]
//   MatchingDeviceId=root\kestrix           registry keys: the full key path as the section
//   DriverVersion=2.4.6.0
#include <string>
#include <utility>
#include <vector>

#include "platform/ProfileFile.h"

namespace orvane {

// The registry key of the station's application profile.
inline constexpr const char* kAppProfileKey = "DDC Windows Applications";
// Root prefix of registry sections.
inline constexpr const char* kLocalMachine = "HKEY_LOCAL_MACHINE";

class AppProfile {
  public:
    // path empty: the default location (see above).
    explicit AppProfile(std::string path = {});
    const std::string& Path() const { return file_.Path(); }

    // Application profile: no buffer limit of its own (recent-file paths are long).
    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& defaultValue = {}) const;
    int GetInt(const std::string& section, const std::string& key, int defaultValue) const;
    bool WriteString(const std::string& section, const std::string& key, const std::string& value);
    // Several keys of one section in one rewrite: all of them, or (false) none.
    bool WriteStrings(const std::string& section,
                      const std::vector<std::pair<std::string, std::string>>& keys);
    bool WriteInt(const std::string& section, const std::string& key, int value);
    bool DeleteKey(const std::string& section, const std::string& key);

    // Registry values. key is the path below HKEY_LOCAL_MACHINE, e.g.
    // "SYSTEM\\CurrentControlSet\\Control\\Class\\{...}\\0000". bufferSize as for the
    // registry query (the text is cut to bufferSize - 1). Missing key or value: false.
    bool ReadRegistryValue(const std::string& key, const std::string& valueName, std::string* value,
                           std::size_t bufferSize = 255) const;
    bool WriteRegistryValue(const std::string& key, const std::string& valueName,
                            const std::string& value);

    // The default file location.
    static std::string DefaultPath();

  private:
    ProfileFile file_;
};

}  // namespace orvane
