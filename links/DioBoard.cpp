#include "links/DioBoard.h"

namespace orvane {

namespace {
constexpr std::uint16_t kLibraryPort = 0;
constexpr std::uint16_t kLibraryMask = 0xFF;

bool InPortRange(int port) {
    return port >= 0 && port <= 0xFFFF;
}

// A byte read as the station's signed char, widened to 16 bits.
std::uint16_t SignExtend(std::uint8_t b) {
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(static_cast<std::int8_t>(b)));
}
}  // namespace

void DioBoard::Configure(StartMethod method, int baseAddress, bool ntFlag) {
    // A start method no board answers to (a damaged settings file) drives nothing, rather
    // than reading a floating port as a pressed switch.
    const int m = static_cast<int>(method);
    method_.store(m >= 0 && m <= static_cast<int>(StartMethod::PCL725NonIsolated) ? m : 0);
    outputPort_ = baseAddress;
    ntFlag_ = ntFlag;
}

bool DioBoard::UsesLibrary() const {
    const auto m = Method();
    if (m == StartMethod::PCI1761) return true;
    return ntFlag_ && (m == StartMethod::PCL725 || m == StartMethod::PCL725NonIsolated);
}

bool DioBoard::Open(OperatorSurface& ui, MenuLanguage language) {
    const auto fail = [&] {
        method_.store(static_cast<int>(StartMethod::None));
        ui.MessageBox(kDioOpenFailed.In(language), kStationBoxTitle, MsgButtons::Ok);
        return false;
    };
    if (Method() == StartMethod::None) return true;
    if (!UsesLibrary()) {
        // Nothing to open for the PCL-725 by port I/O, but a port access that cannot reach
        // it would read a floating bus as a pressed (or never pressed) switch.
        return ports_.load() != nullptr ? true : fail();
    }
    if (opened_) Close();
    DioHandle handle = 0;
    DioLibrary* library = library_.load();
    const int rc = library ? library->DeviceOpen(0, &handle) : -1;
    if (rc != 0) return fail();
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
        DioLibrary* library = library_.load();
        if (library && opened_) library->DioReadPortByte(handle_.load(), kLibraryPort, &value);
        return value;
    }
    const int inputPort = InputPort();
    PortIo* ports = ports_.load();
    const std::uint8_t raw =
        (ports && InPortRange(inputPort)) ? ports->In(static_cast<std::uint16_t>(inputPort)) : 0xFF;
    const std::uint16_t value = SignExtend(raw);
    // Non-isolated inputs are active low.
    return m == StartMethod::PCL725NonIsolated ? static_cast<std::uint16_t>(~value) : value;
}

void DioBoard::WriteOutputs(std::uint16_t value) {
    std::lock_guard lock(outputMutex_);
    WriteOutputsLocked(value);
}

void DioBoard::WriteOutputsLocked(std::uint16_t value) {
    const auto m = Method();
    if (m == StartMethod::None) return;
    shadow_.store(value);
    if (!UsesLibrary()) {
        // Both PCL-725 variants drive the relay register directly on the direct family.
        const int outputPort = outputPort_.load();
        PortIo* ports = ports_.load();
        if (ports && InPortRange(outputPort))
            ports->Out(static_cast<std::uint16_t>(outputPort), static_cast<std::uint8_t>(value));
        return;
    }
    DioLibrary* library = library_.load();
    if (library && opened_)
        library->DioWritePortByte(handle_.load(), kLibraryPort, kLibraryMask, value);
}

void DioBoard::SetOutputBit(int bit, bool on) {
    if (Method() == StartMethod::None || bit < 0 || bit > 15) return;
    std::lock_guard lock(outputMutex_);
    std::uint16_t next = shadow_.load() & static_cast<std::uint16_t>(~(1u << bit));
    if (on) next |= static_cast<std::uint16_t>(1u << bit);
    WriteOutputsLocked(next);
}

bool DioBoard::OutputsUnchanged() {
    const std::uint16_t now = shadow_.load();
    if (now == previous_.load()) return true;
    previous_.store(now);
    return false;
}

void DioBoard::Close() {
    if (!opened_.exchange(false)) return;
    DioHandle handle = handle_.exchange(0);
    if (DioLibrary* library = library_.load()) library->DeviceClose(&handle);
}

}  // namespace orvane
