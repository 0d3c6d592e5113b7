/*
 * Bit-bangs an I2C bus by writing a shadow of the data register and sampling the lines through the
 * status register, whose reads also pace every pause. Line operations build bits, bits build
 * bytes, and BusStart, SendByte or ReceiveByte, and BusStop frame them into a transfer. Each bit
 * ends with SCL pulled low, so SDA can change before the next clock. Failures do not stop a
 * sequence but set busError_, which stays set until BusReset or ClearBusError clears it.
 */
#include "ddc/I2cEngine.h"

namespace orvane::ddc {

namespace {
// Poll limits.
constexpr int kSclHighPolls = 100;           // WaitSclHigh
constexpr int kSdaHighPolls = 3;             // CheckSdaHigh
// Counted in status reads: WaitSclHigh gives up after 100 polls of 1 + 20 reads, 2100 in all, or
// about 3 engine milliseconds.
constexpr std::uint32_t kWaitPause = 20;     // pause after a failed poll
constexpr std::uint32_t kLinePolls = 10000;  // LineCheck, slave-clocked bit start
constexpr std::uint32_t kBitEndPolls = 2000;
// One budget for both the rise and the fall of the acknowledge clock, about 300 engine
// milliseconds.
constexpr std::uint32_t kAckPolls = 200000;
constexpr int kResetClocks = 9;
}  // namespace

I2cEngine::I2cEngine(PortIo& io, EngineBuild build) : io_(io), build_(build) {}

std::uint8_t I2cEngine::ReadStatus() {
    return io_.In(kStatusPort);
}

void I2cEngine::WriteData(std::uint8_t value) {
    io_.Out(kDataPort, value);
}

void I2cEngine::WriteShadow() {
    io_.Out(kDataPort, dataShadow_);
}

void I2cEngine::PortDelay(std::uint32_t count) {
    io_.ReadAndDiscard(kStatusPort, count);
}

void I2cEngine::MsDelay(std::uint16_t count) {
    for (std::uint32_t i = 0; i < count; ++i) PortDelay(kReadsPerMs);
}

std::uint8_t I2cEngine::SclBit() const {
    switch (selection_.jigPort) {
        case 1:
            return kSclDrivePort1;
        case 2:
            return kSclDrivePort2;
        case 3:
            return kSclDrivePort3;
        case 4:
            return kSclDrivePort4;
        default:
            return kSclDrivePort5;
    }
}

// The shadow keeps the other line and the select bits unchanged, since the data register is never
// read back. With jig port 1, 0x3F becomes 0x37.
void I2cEngine::SclRelease() {
    dataShadow_ &= static_cast<std::uint8_t>(~SclBit());
    WriteShadow();
}

void I2cEngine::SclPull() {
    dataShadow_ |= SclBit();
    WriteShadow();
}

void I2cEngine::SdaRelease() {
    dataShadow_ &= static_cast<std::uint8_t>(~kSdaDrive);
    WriteShadow();
}

void I2cEngine::SdaPull() {
    dataShadow_ |= kSdaDrive;
    WriteShadow();
}

bool I2cEngine::WaitSclHigh() {
    SclRelease();
    for (int i = 0; i < kSclHighPolls; ++i) {
        if (SclHigh()) return true;
        PortDelay(kWaitPause);
    }
    return false;  // a slave stretches the clock beyond the limit, or SCL is stuck
}

// Releases SDA as well as testing it, so in BusStop this call makes the STOP edge itself.
bool I2cEngine::CheckSdaHigh() {
    SdaRelease();
    PortDelay(8);
    for (int i = 0; i < kSdaHighPolls; ++i) {
        if (SdaHigh()) return true;
        PortDelay(kWaitPause);
    }
    return false;
}

// Assigning the whole shadow discards any line state held in it. Bit 0x80 is clear in all three
// patterns, so SDA ends released.
void I2cEngine::IdleLines() {
    // The board type's idle pattern goes out as it is, then once more with the line select.
    switch (selection_.interfaceType) {
        case 1:
            dataShadow_ = 0x27;
            break;
        case 2:
            io_.Out(kControlPort, 0xFC);
            dataShadow_ = 0x21;
            break;
        default:  // ZAR-2055, and the infrared adapter's setting
            dataShadow_ = 0x37;
            break;
    }
    WriteShadow();
    SelectLines();
}

void I2cEngine::SelectLines() {
    // Port 1 always gets the non-digital setting, even when digitalSelect is 1.
    const bool digital = selection_.digitalSelect == 1 && selection_.jigPort != 1;
    if (selection_.interfaceType == 2) {
        if (digital) {
            dataShadow_ &= static_cast<std::uint8_t>(~kLineSelect);
        } else {
            dataShadow_ |= kLineSelect;
        }
    } else if (digital) {
        io_.Out(kControlPort, 0x00);
        dataShadow_ &= static_cast<std::uint8_t>(~kLineSelect);
    } else {
        io_.Out(kControlPort, 0x0B);
        dataShadow_ |= kLineSelect;
    }
    WriteShadow();
}

void I2cEngine::BusStart() {
    SelectLines();
    PortDelay(2);
    // A clock that stays low gets one recovery and a second wait. Without that recovery, an error
    // from an earlier operation stays set.
    if (!WaitSclHigh()) {
        BusReset();  // clears busError
        if (!WaitSclHigh()) busError_ = 1;
    }
    PortDelay(8);
    // SDA must be high first, or the pull below would make no falling edge and so no START.
    SdaRelease();
    PortDelay(100);
    SdaPull();  // SDA falls while SCL is high
    PortDelay(8);
    SclPull();
    PortDelay(8);
}

void I2cEngine::BusStop() {
    // SCL goes low before SDA does, because SDA falling under a high clock would be a START.
    SclPull();
    PortDelay(8);
    SdaPull();
    PortDelay(8);
    if (!WaitSclHigh()) busError_ = 1;
    PortDelay(8);
    if (!CheckSdaHigh()) busError_ = 1;  // SDA rises while SCL is high
    PortDelay(100);
}

// SDA is set while SCL is low and held until SCL is low again. A clock timeout is only recorded;
// the bit still runs to its end.
void I2cEngine::SendBit(int bit) {
    if (bit) {
        SdaRelease();
    } else {
        SdaPull();
    }
    PortDelay(2);
    if (!WaitSclHigh()) busError_ = 1;
    PortDelay(4);
    SclPull();
    PortDelay(2);
}

// The caller must have released SDA, or the sample would show this side's own pull instead of the
// slave's bit.
int I2cEngine::ReadBit() {
    PortDelay(2);
    if (!WaitSclHigh()) busError_ = 1;
    PortDelay(4);
    const bool high = SdaHigh();
    SclPull();
    PortDelay(2);
    return high ? 1 : 0;
}

int I2cEngine::ReadAckBit() {
    PortDelay(2);
    if (!WaitSclHigh()) busError_ = 1;
    PortDelay(4);
    const bool high = SdaHigh();
    PortDelay(20);
    SclPull();
    PortDelay(2);
    return high ? 1 : 0;
}

// Sends the highest bit first: 0xA0 goes out as 1, 0, 1, 0, 0, 0, 0, 0. SDA is then released so
// that the slave can pull it low for the ACK.
int I2cEngine::SendByte(std::uint8_t byte) {
    PortDelay(20);
    for (int i = 0; i < 8; ++i) {
        SendBit(byte & 0x80);
        byte = static_cast<std::uint8_t>(byte << 1);
    }
    SdaRelease();
    const int nack = ReadAckBit();
    if (nack) busError_ = 1;
    return nack;
}

std::uint8_t I2cEngine::ReceiveByte(int nack) {
    SdaRelease();
    PortDelay(8);
    PortDelay(20);
    std::uint8_t result = 0;
    for (int i = 0; i < 8; ++i) result = static_cast<std::uint8_t>((result << 1) | ReadBit());
    SendBit(nack ? 1 : 0);  // released SDA on the ninth clock is the NACK
    // After an ACK this side still holds SDA low, which would hide the slave's next bits.
    SdaRelease();
    PortDelay(8);
    return result;
}

// Nothing in the loop sets the flag again, so a 0 afterwards does not show that the lines
// recovered; BusStart waits for SCL again to find out.
void I2cEngine::BusReset() {
    IdleLines();
    busError_ = 0;
    // Nine clocks, each followed by a STOP: frees a slave left in the middle of a byte.
    for (int i = 0; i < kResetClocks; ++i) {
        SclPull();
        PortDelay(8);
        SdaPull();
        PortDelay(8);
        SclRelease();  // no wait for the line
        PortDelay(8);
        SdaRelease();
        PortDelay(8);
    }
}

// Pulls SDA, pulls SCL, releases SCL, releases SDA, and checks the sensed level after each step.
// The first failure decides the result, and IdleLines then restores the lines from whichever step
// was reached. busError_ is not touched.
int I2cEngine::LineCheck() {
    auto poll = [this](std::uint8_t bit, bool high) {
        for (std::uint32_t i = 0; i < kLinePolls; ++i) {
            if (((ReadStatus() & bit) != 0) == high) return true;
        }
        return false;
    };
    int result = kLinesGood;
    SdaPull();
    if (!poll(kSdaSense, false)) {
        result = kSdaStuckHigh;
    } else {
        PortDelay(8);
        SclPull();
        if (!poll(kSclSense, false)) {
            result = kSclStuckHigh;
        } else {
            PortDelay(8);
            SclRelease();
            if (!poll(kSclSense, true)) {
                result = kSclStuckLow;
            } else {
                PortDelay(8);
                SdaRelease();
                PortDelay(8);
                if (!poll(kSdaSense, true)) result = kSdaStuckLow;
            }
        }
    }
    PortDelay(8);
    IdleLines();
    return result;
}

// The address byte goes out unchanged, so it must already include the read/write bit, such as 0xA0
// for device 0x50. An error left from before would be reported as a failed start.
int I2cEngine::ProbeAddress(std::uint8_t address) {
    if (LineCheck() != kLinesGood) return kProbeLinesBad;
    BusStart();
    if (busError_) return kProbeStartFailed;
    SendByte(address);
    if (busError_) return kProbeNoAck;
    BusStop();
    return busError_ ? kProbeStopFailed : kProbeAcknowledged;
}

void I2cEngine::SlaveClockedRead(std::uint8_t* buffer, std::uint32_t maxLength,
                                 std::uint32_t* count, std::uint16_t waitUnits) {
    // The samples must follow the monitor's clock without gaps. A kernel-mode engine masks
    // interrupts for the whole read; in user space there is nothing to mask.
    *count = 0;
    // The STOP leaves both lines released, so the monitor can drive the clock.
    BusStop();

    // The monitor begins by pulling SCL.
    const std::uint64_t startPolls = std::uint64_t(waitUnits) * kReadsPerMs;
    // A waitUnits of 2 allows 1334 polls; 0 allows none and fails at once.
    bool started = false;
    for (std::uint64_t i = 0; i < startPolls && !started; ++i) started = !SclHigh();
    if (!started || maxLength == 0) {
        busError_ = 1;
        return;
    }

    // The end of the stream is noticed only while waiting on a further bit, so the buffer must be
    // at least one byte longer than the stream to finish without an error: 128 bytes need a
    // maxLength of 129.
    for (std::uint32_t pos = 0; pos < maxLength; ++pos) {
        std::uint8_t byte = 0;
        for (int bit = 0; bit < 8; ++bit) {
            bool rose = false;
            for (std::uint32_t i = 0; i < kLinePolls && !rose; ++i) rose = SclHigh();
            if (!rose) {
                busError_ = 1;
                return;
            }
            byte = static_cast<std::uint8_t>((byte << 1) | (SdaHigh() ? 1 : 0));
            bool fell = false;
            for (std::uint32_t i = 0; i < kBitEndPolls && !fell; ++i) fell = !SclHigh();
            // The bits gathered for the unfinished byte are dropped, and *count covers only the
            // bytes stored before it.
            if (!fell) return;  // the monitor stopped clocking: the stream is complete
        }
        SdaPull();  // acknowledge
        std::uint32_t left = kAckPolls;
        bool rose = false;
        while (left > 0 && !rose) {
            --left;
            rose = SclHigh();
        }
        bool fell = false;
        while (left > 0 && !fell) {
            --left;
            fell = !SclHigh();
        }
        if (!rose || !fell) {
            busError_ = 1;
            return;
        }
        SdaRelease();
        if (build_ == EngineBuild::Program) PortDelay(8);
        // A byte is stored and counted only once its acknowledge clock has risen and fallen.
        buffer[pos] = byte;
        ++*count;
    }
    busError_ = 1;  // the stream is longer than the buffer
}

}  // namespace orvane::ddc
