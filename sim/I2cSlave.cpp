/*
 * Runs as a state machine fed with line levels: Lines compares them with the stored ones and
 * handles at most one event per call, a START, a STOP or an SCL edge. Rising SCL samples a bit;
 * falling SCL passes finished bytes to the handler and sets up the next SDA level.
 */
#include "sim/I2cSlave.h"

namespace orvane::sim {

// The handler gets no OnStop, and a later STOP stays silent because inTransfer_ is cleared. The
// stored line levels are kept.
void I2cSlave::Reset() {
    state_ = State::Idle;
    inTransfer_ = false;
    pullSda_ = false;
}

void I2cSlave::Lines(bool scl, bool sda, std::uint64_t nowNs) {
    const bool sclRose = scl && !scl_;
    const bool sclFell = !scl && scl_;
    const bool sdaFell = !sda && sda_;
    const bool sdaRose = sda && !sda_;
    scl_ = scl;
    sda_ = sda;

    // START and STOP: SDA changes while SCL stays high.
    if (scl && !sclRose && sdaFell && !pullSda_) {
        // A repeated START also lands here, with no OnStop before it, so the old transfer's
        // counters are cleared.
        state_ = State::Receive;
        inTransfer_ = true;
        addressPhase_ = true;
        reading_ = false;
        bits_ = 0;
        byteIndex_ = 0;
        shift_ = 0;
        handler_.OnStart(nowNs);
        return;
    }
    if (scl && !sclRose && sdaRose) {
        // A refused address leaves inTransfer_ set, so the handler still hears of this STOP.
        if (inTransfer_) handler_.OnStop(nowNs);
        inTransfer_ = false;
        state_ = State::Idle;
        pullSda_ = false;
        return;
    }

    if (sclRose) {
        if (state_ == State::Receive) {
            shift_ = static_cast<std::uint8_t>((shift_ << 1) | (sda ? 1 : 0));
            ++bits_;
        } else if (state_ == State::AckIn) {
            masterAck_ = !sda;
        } else if (state_ == State::Send) {
            ++bits_;
        }
        return;
    }
    if (!sclFell) return;

    switch (state_) {
        case State::Idle:
            break;
        case State::Receive:
            // The first SCL fall after a START comes here with no bits counted.
            if (bits_ < 8) break;
            if (addressPhase_) {
                reading_ = (shift_ & 1) != 0;
                acked_ = handler_.OnAddress(shift_, nowNs);
            } else {
                acked_ = handler_.OnWrite(shift_, nowNs);
            }
            ++byteIndex_;
            // The acknowledge is held from the eighth falling edge to the ninth.
            pullSda_ = acked_;
            state_ = State::AckOut;
            break;
        case State::AckOut:
            pullSda_ = false;
            if (!acked_) {
                state_ = State::Idle;  // not for us, or refused: wait for the next START
                break;
            }
            bits_ = 0;
            if (addressPhase_ && reading_) {
                addressPhase_ = false;
                shift_ = handler_.OnRead(nowNs);
                state_ = State::Send;
                // Bit 7 must be on the line before the next rising edge, so it goes out on the
                // edge that ends the acknowledge.
                pullSda_ = (shift_ & 0x80) == 0;
            } else {
                addressPhase_ = false;
                shift_ = 0;
                state_ = State::Receive;
            }
            break;
        case State::Send:
            if (bits_ < 8) {
                shift_ = static_cast<std::uint8_t>(shift_ << 1);
                pullSda_ = (shift_ & 0x80) == 0;
            } else {
                // Releases SDA so that the master's level can be sampled on the next rise.
                pullSda_ = false;  // the master acknowledges
                state_ = State::AckIn;
            }
            break;
        case State::AckIn:
            if (!masterAck_) {
                state_ = State::Idle;  // NACK: the read is over
                break;
            }
            ++byteIndex_;
            bits_ = 0;
            shift_ = handler_.OnRead(nowNs);
            state_ = State::Send;
            pullSda_ = (shift_ & 0x80) == 0;
            break;
    }
}

}  // namespace orvane::sim
