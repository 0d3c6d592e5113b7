/*
 * Holds the station's settings as texts under fixed keys, moves them to and from the profile file,
 * and converts them into typed fields. A new object starts with the table's defaults; ReadAll then
 * updates the texts and WriteAll saves them. The two Take functions fill separate fields of
 * TypedSettings, so neither overwrites the other's work, but both reflect the texts only as they
 * stand at the call.
 */
#include "core/StationSettings.h"

#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/Texts.h"
#include "platform/ProfileFile.h"

namespace orvane {

namespace {

// A row's position in the table is the setting's index. The key is passed to the profile file
// unchanged for reading and writing, so rewording one, even its spelling, cuts it off from values
// saved under the old text.
struct ItemSpec {
    const char* key;
    const char* defaultValue;
};

// The key texts are also the value descriptions; items 3 and 16 have no closing parenthesis.
constexpr ItemSpec kItems[kSettingCount] = {
    {"Menu Language (0:Korean, 1:English)", "1"},
    {"DDC Station Type (0:Write, 1:Read, 2:QC, 3:Service)", "2"},
    {"Auto Start/End Method (0:Not Use, 1:PCL-725, 2:PCI-1761", "0"},
    {"DIO Card Base Address", "0x2A8"},
    {"Port Number for Scanner (0:Keyboard, 1~8:COM1~COM8)", "0"},
    {"Scanner Type(0:No Use, 1:Keyboard Wedge, 2:MicroScan, 3:Keyence)", "1"},
    {"Port Settings for Scanner", "9600,N,8,2"},
    {"TOLVA H/W Type (0:Not Use, 1:Old(RS-422), 2:New(RS-232))", "0"},
    {"Port Number for TOLVA (0:Not Use 1~8:COM1~COM8)", "0"},
    {"Port Settings for TOLVA", "9600,N,8,2"},
    {"Recieve Reply from TOLVA (0:No, 1:Yes)", "1"},
    {"S/N & Week Fix -PDP Only- (0:No, 1:Yes)", "0"},
    {"Use S/No Mismatch?(0:No, 1:IBM,COMPAQ, 2:All)", "0"},
    {"Use Auto model change function?(0:No, 1:Yes)", "0"},
    {"Use One DVI-I for Dual -PDP Only- (0:No, 1:Yes)", "0"},
    {"DDC Interface Type (0:ZAR-2055(2-Port), 1:ZUV-2058(3-Port)", "0"},
    {"Port Number of IR for VUZ-E6100(0:Not Use 1~8:COM1~COM8)", "0"},
};

constexpr std::size_t kReadBuffer = 32;  // so at most 31 characters

// The base plays no part here: letters count as digits in ParseSettingAddress even without a hex
// prefix.
int HexishDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

// Reads a leading number and ignores what follows: " 8 ports" gives 8, and text without leading
// digits gives 0.
int ParseSettingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Clamping at each digit keeps the next multiplication from overflowing. The limit is one
        // above INT_MAX so that "-2147483648" still comes out exactly; without a minus sign that
        // extra one is cut back to INT_MAX below.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    return static_cast<int>(value);
}

// The prefix may stand anywhere, and reading starts right after it: "0x2A8" gives 680. Without it
// the base is 10 but A to F still count, so "2A8" gives (2 * 10 + 10) * 10 + 8 = 308. A minus sign
// anywhere gives -1, and so does "0xFFFFFFFF" through the final cast; text with no digit at the
// start position gives 0.
int ParseSettingAddress(std::string_view text) {
    if (text.find('-') != std::string_view::npos) return -1;
    std::size_t start = 0;
    std::uint32_t base = 10;
    auto prefix = text.find("0x");
    if (prefix == std::string_view::npos) prefix = text.find("0X");
    if (prefix != std::string_view::npos) {
        start = prefix + 2;
        base = 16;
    }
    // 32-bit arithmetic, wrapping as the station's integer did.
    std::uint32_t value = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        const int digit = HexishDigit(text[i]);
        if (digit < 0) break;
        value = value * base + static_cast<std::uint32_t>(digit);
    }
    return static_cast<std::int32_t>(value);
}

StationSettings::StationSettings() {
    for (int i = 0; i < kSettingCount; ++i) items_[i] = {kItems[i].key, kItems[i].defaultValue};
}

// The index is not checked, here or in Default and SetNumber; it must lie from 0 to kSettingCount
// - 1.
const char* StationSettings::Key(int index) {
    return kItems[index].key;
}
const char* StationSettings::Default(int index) {
    return kItems[index].defaultValue;
}

void StationSettings::SetNumber(int index, int number) {
    items_[index].value = Format("%d", number);
}

void StationSettings::ReadAll(const std::string& path) {
    const ProfileFile file(path);
    // Each item hands over its current value, not the table's default, so a repeated call builds
    // on what the object already holds.
    for (auto& item : items_)
        item.value = file.ReadString(kSettingsSection, item.key, item.value, kReadBuffer);
}

bool StationSettings::WriteAll(const std::string& path) const {
    std::vector<std::pair<std::string, std::string>> keys;
    keys.reserve(items_.size());
    // All the items go out in a single call, including those still at their defaults, and its
    // result is the caller's only sign of failure.
    for (const auto& item : items_) keys.emplace_back(item.key, item.value);
    ProfileFile file(path);
    return file.WriteStrings(kSettingsSection, keys);
}

void TakeFrameSettings(const StationSettings& s, TypedSettings& typed) {
    typed.language = static_cast<MenuLanguage>(s.Number(kItemMenuLanguage));
    typed.startMethod = static_cast<StartMethod>(s.Number(kItemStartMethod));
    typed.autoModelChange = static_cast<AutoModelChangeMode>(s.Number(kItemAutoModelChange));
    typed.dioBaseAddress = s.Address(kItemDioBaseAddress);
    typed.interfaceType = static_cast<InterfaceType>(s.Number(kItemInterfaceType));
    // Both types start out equal, so a load by itself does not look like a change of interface.
    // This line and the next derive from fields set above and must stay after them.
    typed.previousInterfaceType = typed.interfaceType;
    typed.snRangeCheck = typed.autoModelChange != AutoModelChangeMode::None;
}

void TakeViewSettings(const StationSettings& s, TypedSettings& typed) {
    typed.stationType = static_cast<StationType>(s.Number(kItemStationType));
    typed.scannerType = static_cast<ScannerType>(s.Number(kItemScannerType));
    typed.scannerPort = s.Number(kItemScannerPort);
    typed.tolvaHardware = static_cast<TolvaHardware>(s.Number(kItemTolvaHardware));
    typed.tolvaPort = s.Number(kItemTolvaPort);
    typed.tolvaReply = static_cast<TolvaReply>(s.Number(kItemTolvaReply));
    // Any number other than 0 switches this on, not just 1.
    typed.snWeekFix = s.Number(kItemSnWeekFix) != 0;
    typed.mismatchMode = static_cast<MismatchMode>(s.Number(kItemMismatch));
    typed.irPort = s.Number(kItemIrPort);
}

}  // namespace orvane
