/*
 * Simulates an eight-in, eight-out digital I/O board that programs can reach in two ways, through
 * I/O ports or through a driver-style library. Both work on a DioBoardModel, which holds the input
 * and output bytes under a mutex, so a change made through one shows in the other. A changed byte
 * is reported to the listeners with both current values.
 */
#include "sim/SimDioBoard.h"

#include <vector>

namespace orvane::sim {

void DioBoardModel::SetInput(int bit, bool on) {
    if (bit < 0 || bit > 7) return;
    {
        std::lock_guard lock(mutex_);
        const std::uint8_t mask = static_cast<std::uint8_t>(1u << bit);
        const std::uint8_t next = on ? (inputs_ | mask) : (inputs_ & ~mask);
        // Setting a bit to the state it already has tells the listeners nothing.
        if (next == inputs_) return;
        inputs_ = next;
    }
    Notify();
}

std::uint8_t DioBoardModel::Inputs() const {
    std::lock_guard lock(mutex_);
    return inputs_;
}

std::uint8_t DioBoardModel::Outputs() const {
    std::lock_guard lock(mutex_);
    return outputs_;
}

void DioBoardModel::WriteOutputs(std::uint8_t value) {
    {
        std::lock_guard lock(mutex_);
        if (value == outputs_) return;
        outputs_ = value;
    }
    // Called after the block above has released mutex_, because Notify locks it again.
    Notify();
}

void DioBoardModel::SetPresent(bool present) {
    std::lock_guard lock(mutex_);
    present_ = present;
}

bool DioBoardModel::Present() const {
    std::lock_guard lock(mutex_);
    return present_;
}

int DioBoardModel::AddListener(Listener listener) {
    std::lock_guard lock(mutex_);
    const int id = nextListener_++;
    listeners_[id] = std::move(listener);
    return id;
}

void DioBoardModel::RemoveListener(int id) {
    std::lock_guard lock(mutex_);
    listeners_.erase(id);
}

void DioBoardModel::Notify() {
    // Listeners run outside the lock so that they may read the model again.
    std::vector<Listener> listeners;
    std::uint8_t in = 0, out = 0;
    {
        std::lock_guard lock(mutex_);
        in = inputs_;
        out = outputs_;
        // The calls below use these copies, so a listener may add or remove listeners without
        // disturbing the loop.
        for (const auto& [id, l] : listeners_) listeners.push_back(l);
    }
    for (const auto& l : listeners) l(in, out);
}

std::uint8_t Pcl725Board::In(std::uint16_t offset) {
    if (!model_->Present()) return 0xFF;
    if (offset == 0) return model_->Outputs();
    // Offset 0 reads back the outputs, the other port the inputs. With inputs 1 and 3 on, the byte
    // is 0x0A, or 0xF5 when non-isolated.
    const std::uint8_t in = model_->Inputs();
    // Non-isolated inputs are pulled up: a closed switch pulls its line low.
    return nonIsolated_ ? static_cast<std::uint8_t>(~in) : in;
}

void Pcl725Board::Out(std::uint16_t offset, std::uint8_t value) {
    if (offset == 0 && model_->Present()) model_->WriteOutputs(value);
}

void MapPcl725(IoSpace& space, std::uint16_t base, std::shared_ptr<DioBoardModel> model,
               bool nonIsolatedInputs) {
    space.Map(base, 2, std::make_shared<Pcl725Board>(std::move(model), nonIsolatedInputs));
}

namespace {
constexpr DioHandle kDevice0 = 0x1761;
constexpr int kErrNoDevice = 1;
constexpr int kErrBadHandle = 2;
}  // namespace

int SimDioLibrary::DeviceOpen(unsigned long deviceNumber, DioHandle* handle) {
    if (deviceNumber != 0 || !model_->Present()) return kErrNoDevice;
    *handle = kDevice0;
    ++openCount_;
    return 0;
}

int SimDioLibrary::DioReadPortByte(DioHandle handle, std::uint16_t port, std::uint16_t* value) {
    if (handle != kDevice0 || !model_->Present()) return kErrBadHandle;
    *value = port == 0 ? model_->Inputs() : 0;
    return 0;
}

int SimDioLibrary::DioWritePortByte(DioHandle handle, std::uint16_t port, std::uint16_t mask,
                                    std::uint16_t state) {
    if (handle != kDevice0 || !model_->Present()) return kErrBadHandle;
    if (port != 0) return 0;
    const std::uint8_t old = model_->Outputs();
    // Only bits set in mask change: outputs 0xF0 with mask 0x0F and state 0x05 become 0xF5.
    model_->WriteOutputs(static_cast<std::uint8_t>((old & ~mask) | (state & mask)));
    return 0;
}

int SimDioLibrary::DeviceClose(DioHandle* handle) {
    // A successful close zeroes the caller's handle, so closing the same variable twice returns
    // kErrBadHandle and leaves openCount_ alone.
    if (*handle != kDevice0) return kErrBadHandle;
    *handle = 0;
    if (openCount_ > 0) --openCount_;
    return 0;
}

}  // namespace orvane::sim
