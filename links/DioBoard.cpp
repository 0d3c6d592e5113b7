#include "links/DioBoard.h"

#include "core/Texts.h"

namespace orvane {

namespace {
constexpr std::uint16_t kLibraryPort = 0;
constexpr std::uint16_t kLibraryMask = 0xFF;

bool InPortRange(int port) { return port >= 0 && port <= 0xFFFF; }

// A byte read as the station's signed char, widened to 16 bits.
std::uint16_t SignExtend(std::uint8_t b) {
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(static_cast<std::int8_t>(b)));
}
}  // namespace

void DioBoard::Configure(StartMethod method, int baseAddress, bool ntFlag) {
    method_.store(static_cast<int>(method));
    outputPort_ = baseAddress;
    ntFlag_ = ntFlag;
}

bool DioBoard::UsesLibrary() const {
    const auto m = Method();
    if (m == StartMethod::PCI1761) return true;
    return ntFlag_ && (m == StartMethod::PCL725 || m == StartMethod::PCL725NonIsolated);
}

bool DioBoard::Open(OperatorSurface& ui, MenuLanguage language) {
    if (!UsesLibrary()) return true;  // nothing to open for the PCL-725 by port I/O, nor for 0
    if (opened_) Close();
    DioHandle handle = 0;
    const int rc = library_ ? library_->DeviceOpen(0, &handle) : -1;
    if (rc != 0) {
        method_.store(static_cast<int>(StartMethod::None));
        ui.MessageBox(Tr(language, kDioOpenFailedKorean, kDioOpenFailedEnglish), kStationBoxTitle,
                      MsgButtons::Ok);
        return false;
    }
    handle_ = handle;
    opened_ = true;
    return true;
}

std::uint16_t DioBoard::ReadInputs() {
    const auto m = Method();
    if (m == StartMethod::None) return 0;
    if (InputPort() == 0) return 0xFF;
    if (UsesLibrary()) {
        std::uint16_t value = 0;
        // The library's result is not checked once the device is open.
        if (library_ && opened_) library_->DioReadPortByte(handle_, kLibraryPort, &value);
        return value;
    }
    const std::uint8_t raw =
        (ports_ && InPortRange(InputPort())) ? ports_->In(static_cast<std::uint16_t>(InputPort()))
                                             : 0xFF;
    const std::uint16_t value = SignExtend(raw);
    // Non-isolated inputs are active low.
    return m == StartMethod::PCL725NonIsolated ? static_cast<std::uint16_t>(~value) : value;
}

void DioBoard::WriteOutputs(std::uint16_t value) {
    const auto m = Method();
    if (m == StartMethod::None) return;
    shadow_.store(value);
    if (!UsesLibrary()) {
        // Both PCL-725 variants drive the relay register directly on the direct family.
        if (ports_ && InPortRange(outputPort_))
            ports_->Out(static_cast<std::uint16_t>(outputPort_), static_cast<std::uint8_t>(value));
        return;
    }
    if (library_ && opened_) library_->DioWritePortByte(handle_, kLibraryPort, kLibraryMask, value);
}

void DioBoard::SetOutputBit(int bit, bool on) {
    if (Method() == StartMethod::None || bit < 0 || bit > 15) return;
    std::uint16_t next = shadow_.load() & static_cast<std::uint16_t>(~(1u << bit));
    if (on) next |= static_cast<std::uint16_t>(1u << bit);
    WriteOutputs(next);
}

bool DioBoard::OutputsUnchanged() {
    const std::uint16_t now = shadow_.load();
    if (now == previous_.load()) return true;
    previous_.store(now);
    return false;
}

void DioBoard::Close() {
    if (!opened_) return;
    if (library_) library_->DeviceClose(&handle_);
    opened_ = false;
    handle_ = 0;
}

}  // namespace orvane
