#include "bus/BusAccess.h"

#include <algorithm>

#include "bus/HostTexts.h"

namespace orvane::bus {

namespace {
constexpr const char* kDriverOpenTitle = "Driver Open Error";
constexpr const char* kDriverOpenText = "Unable to open DDC driver";

// Read data replaces the operand byte and clears bits 16-23; opcode and tag stay.
constexpr std::uint32_t WriteBack(std::uint32_t word, std::uint8_t byte) {
    return (word & 0xFF00FF00u) | byte;
}
}  // namespace

BusAccess::BusAccess() = default;

BusAccess::~BusAccess() {
    Close();
}

bool BusAccess::Open(const BusOpenOptions& options, OperatorSurface& ui,
                     const std::function<void(int mode)>& installDriver) {
    if (options.useDriver) {
        bool opened = options.inProcessDriver      ? OpenDriverInProcess(*options.inProcessDriver)
                      : options.socketPath.empty() ? OpenDriver(options.deviceName)
                                                   : OpenDriverSocket(options.socketPath);
        if (!opened) {
            ui.AppendLog(DriverOpenLogLine(*this), true);
            ui.MessageBox(kDriverOpenText, kDriverOpenTitle, MsgButtons::Ok);
            // A driver that is there but held by another station is not re-installed: that
            // would restart the host under the other station, in the middle of its transfers.
            // Nor is it for a user without the right to open it: that is no installer's to give.
            const bool inUse = handle_.LastStatus() == ntstatus::kSharingViolation;
            if (installDriver && !inUse && !DriverOpenDenied(*this)) installDriver(1);
            return false;
        }
    } else {
        if (options.directIo == nullptr) return false;
        OpenDirect(*options.directIo);
    }
    selection = {1, 0, 1};
    Reset();
    return true;
}

bool BusAccess::OpenDriver(const std::string& deviceName) {
    engine_.reset();
    useDriver_ = true;
    return handle_.Open(deviceName);
}

bool BusAccess::OpenDriverSocket(const std::string& socketPath) {
    engine_.reset();
    useDriver_ = true;
    return handle_.OpenSocket(socketPath);
}

bool BusAccess::OpenDriverInProcess(DeviceDispatch& dispatch) {
    engine_.reset();
    useDriver_ = true;
    return handle_.OpenInProcess(dispatch);
}

void BusAccess::OpenDirect(PortIo& io) {
    handle_.Close();
    useDriver_ = false;
    engine_ = std::make_unique<ddc::I2cEngine>(io, ddc::EngineBuild::Program);
}

void BusAccess::Close() {
    handle_.Close();
}

void BusAccess::SelectPort(int port, int forceAnalog, InterfaceType interfaceType) {
    selection.jigPort = static_cast<std::uint32_t>(port);
    selection.digitalSelect = (port != 1) ? 1 : 0;
    if (forceAnalog != 0) selection.digitalSelect = 0;
    selection.interfaceType = static_cast<std::uint32_t>(interfaceType);
    currentPort_ = port;
}

void BusAccess::Prepare(const RequestSpec& request, std::uint32_t word) {
    controlCode_ = request.controlCode;
    inLen_ = request.inLen;
    outLen_ = request.outLen;
    switch (request.input) {
        case RequestInput::None:
            break;
        case RequestInput::Selection:
            input_[0] = static_cast<std::uint8_t>(selection.jigPort);
            input_[1] = static_cast<std::uint8_t>(selection.digitalSelect);
            input_[2] = static_cast<std::uint8_t>(selection.interfaceType);
            break;
        case RequestInput::Flag0:
            input_[0] = 0x00;
            break;
        case RequestInput::Flag1:
            input_[0] = 0x01;
            break;
        case RequestInput::Byte:
            input_[0] = ByteOf(word);
            break;
        case RequestInput::Word16:
            input_[0] = ByteOf(word);
            input_[1] = static_cast<std::uint8_t>(word >> 8);
            break;
    }
}

void BusAccess::Execute(const RequestSpec& request, std::uint32_t word) {
    Prepare(request, word);
    if (useDriver_) {
        ExecuteDriver();
    } else {
        ExecuteDirect(request.opcode, word);
    }
}

void BusAccess::ExecuteDriver() {
    std::uint32_t returned = 0;
    bool ok = handle_.IoControl(controlCode_, input_.data(), inLen_, output_.data(), outLen_ + 1,
                                &returned);
    if (!ok || returned != outLen_ + 1) {
        // A request that failed, or came back short, ran nothing we can read: it reports as a
        // command with its error byte set, and none of the last request's bytes survive.
        std::fill(output_.begin(), output_.begin() + outLen_ + 1, std::uint8_t{0});
        output_[outLen_] = 1;
        if (controlCode_ == ioctl::kSlaveClockedRead) count_ = 0;
        return;
    }
    // The driver puts its count byte just before the error byte.
    if (controlCode_ == ioctl::kSlaveClockedRead) count_ = output_[outLen_ - 1];
}

void BusAccess::ExecuteDirect(std::uint8_t opcode, std::uint32_t word) {
    ddc::I2cEngine& e = *engine_;
    const ddc::BusSelection sel{input_[0], input_[1], input_[2]};
    switch (opcode) {
        case kOpStart:
            e.LoadSelection(sel);
            e.BusStart();
            break;
        case kOpStop:
            e.BusStop();
            break;
        case kOpReceiveAck:
            output_[0] = e.ReceiveByte(0);
            break;
        case kOpReceiveNack:
            output_[0] = e.ReceiveByte(1);
            break;
        case kOpSend:
            e.SendByte(ByteOf(word));
            break;
        case kOpSlaveClockedRead: {
            std::uint32_t n = 0;
            e.SlaveClockedRead(output_.data(), kAreaSize, &n, Operand16(word));
            count_ = n;
            break;
        }
        case kOpDelay:
            e.MsDelay(Operand16(word));
            break;
        case kOpProbe:
            output_[0] = static_cast<std::uint8_t>(e.ProbeAddress(ByteOf(word)));
            break;
        case kOpReset:
            e.LoadSelection(sel);
            e.BusReset();
            break;
        default:
            break;
    }
    output_[outLen_] = static_cast<std::uint8_t>(e.busError());
}

int BusAccess::Run(std::span<std::uint32_t> list) {
    if (!IsOpen()) return 0;
    // Each list starts clean on the direct path; the driver's flag waits for a bus reset.
    if (!useDriver_) engine_->ClearBusError();
    std::size_t i = 0;
    while (i < list.size() && list[i] != kEndMarker) {
        const std::uint32_t word = list[i];
        const std::uint8_t opcode = OpcodeOf(word);
        const RequestSpec* request = RequestFor(opcode);
        if (request == nullptr) {  // not a command of this system: nothing is run for it
            ++i;
            continue;
        }
        Execute(*request, word);

        if (opcode == kOpSlaveClockedRead) {
            // The reply lands in the following words (their opcodes and tags are the expected
            // reply's template) and the list ends after it, within the list's storage.
            if (i + 1 >= list.size()) return ErrorByte() != 0 ? 0 : 1;
            const std::size_t last = list.size() - 1;
            const std::size_t end = std::min<std::size_t>(i + 1 + count_, last);
            for (std::size_t k = i + 1; k < end; ++k) {
                list[k] = WriteBack(list[k], output_[k - i - 1]);
            }
            list[end] = kEndMarker;
            if (ErrorByte() != 0) return 0;
            i = end;
            continue;
        }
        if (opcode == kOpReceiveAck || opcode == kOpReceiveNack || opcode == kOpProbe) {
            list[i] = WriteBack(word, output_[0]);
        }
        if (ErrorByte() != 0) return 0;
        ++i;
    }
    return 1;
}

int BusAccess::Delay(std::uint32_t count) {
    std::array<std::uint32_t, 2> list{Command(kOpDelay, count & 0xFFFF), kEndMarker};
    return Run(list);
}

int BusAccess::Reset() {
    if (!IsOpen()) return 1;
    Execute(*RequestFor(kOpReset), 0);
    return 1;
}

}  // namespace orvane::bus
