#pragma once
// The station's settings store: 17 items, each a key text (which is also the description of
// its values) and a value text. Read from and written to section "DDC System Initialize" of
// "Orvane.ini" in this fixed order. Before the file is read every item holds its default.
#include <array>
#include <string>
#include <string_view>

#include "core/TypedSettings.h"

namespace orvane {

inline constexpr const char* kSettingsSection = "DDC System Initialize";
inline constexpr const char* kSettingsFileName = "Orvane.ini";

// Item positions, in file order.
enum SettingIndex : int {
    kItemMenuLanguage = 0,
    kItemStationType,
    kItemStartMethod,
    kItemDioBaseAddress,
    kItemScannerPort,
    kItemScannerType,
    kItemScannerPortSettings,
    kItemTolvaHardware,
    kItemTolvaPort,
    kItemTolvaPortSettings,
    kItemTolvaReply,
    kItemSnWeekFix,
    kItemMismatch,
    kItemAutoModelChange,
    kItemOneDviDual,
    kItemInterfaceType,
    kItemIrPort,
    kSettingCount
};

struct SettingItem {
    const char* key;
    std::string value;
};

// The leading decimal integer of text: leading blanks skipped, an optional sign, digits up to
// the first other character; no digits gives 0 (values past the int range are clamped).
int ParseSettingNumber(std::string_view text);
// The DIO base address rule: any '-' gives -1; after "0x" (or else "0X") base 16, otherwise
// base 10; digits 0-9, A-F, a-f (worth 10-15 in either base) until the first other character.
int ParseSettingAddress(std::string_view text);

class StationSettings {
  public:
    StationSettings();  // every item at its default

    static constexpr int Count() { return kSettingCount; }
    static const char* Key(int index);
    static const char* Default(int index);

    const std::string& Value(int index) const { return items_[index].value; }
    void SetValue(int index, std::string value) { items_[index].value = std::move(value); }
    // "%d" of the number.
    void SetNumber(int index, int number);
    int Number(int index) const { return ParseSettingNumber(items_[index].value); }
    // Item 4's rule (usable on any item).
    int Address(int index) const { return ParseSettingAddress(items_[index].value); }

    // Reads every item from the file (31 characters at most each); a missing file or key
    // leaves the item's current value.
    void ReadAll(const std::string& path);
    // Writes every item, in order, in one atomic rewrite. False when the file could not be
    // written (it is then left as it was).
    bool WriteAll(const std::string& path) const;

  private:
    std::array<SettingItem, kSettingCount> items_;
};

// Typed copies taken at frame creation: display language, start method, auto model change,
// DIO base address, interface type and the previous interface type, S/N range check flag.
void TakeFrameSettings(const StationSettings& settings, TypedSettings& typed);
// Typed copies taken at the view's first update: station type, scanner type, scanner port,
// TOLVA hardware, TOLVA port, TOLVA reply, S/N & week fix, mismatch mode, IR port.
void TakeViewSettings(const StationSettings& settings, TypedSettings& typed);

}  // namespace orvane
