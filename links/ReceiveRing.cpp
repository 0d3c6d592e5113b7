/*
 * A circular buffer whose head and tail wrap at kSize, with one slot kept free so that equal
 * indices can only mean empty.
 */
#include "links/ReceiveRing.h"

namespace orvane {

bool ReceiveRing::Push(std::uint8_t byte) {
    std::lock_guard lock(mutex_);
    const std::size_t next = (head_ + 1) % kSize;
    if (next == tail_) return false;
    bytes_[head_] = byte;
    head_ = next;
    return true;
}

bool ReceiveRing::Pop(std::uint8_t* out) {
    std::lock_guard lock(mutex_);
    if (head_ == tail_) return false;
    *out = bytes_[tail_];
    tail_ = (tail_ + 1) % kSize;
    return true;
}

std::size_t ReceiveRing::Count() const {
    std::lock_guard lock(mutex_);
    // Adding kSize first keeps the unsigned subtraction from wrapping: head 3 and tail 510 give 5.
    return (head_ + kSize - tail_) % kSize;
}

void ReceiveRing::Clear() {
    std::lock_guard lock(mutex_);
    head_ = tail_ = 0;
    bytes_.fill(0);
}

bool PushBurst(ReceiveRing& ring, const std::uint8_t* bytes, std::size_t n) {
    // With 500 bytes waiting, a burst of 11 fits and one of 12 overflows.
    if (ReceiveRing::kSize - ring.Count() <= n) {
        ring.Clear();
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) ring.Push(bytes[i]);
    return true;
}

}  // namespace orvane
