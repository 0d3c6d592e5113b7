#pragma once
// The receive ring of a serial channel: 512 bytes, of which 511 hold data (count 511 is full),
// oldest first. The channel's watch thread pushes what arrives; the protocol thread pops and
// clears. Every operation takes the ring's lock, so a Clear or Pop never meets a Push half
// done (the indices and the storage always agree).
#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace orvane {

class ReceiveRing {
  public:
    static constexpr std::size_t kSize = 512;

    // False when the ring is full (the byte is dropped).
    bool Push(std::uint8_t byte);
    // False when the ring is empty; *out is then left as it was.
    bool Pop(std::uint8_t* out);
    std::size_t Count() const;
    // Both indices to 0, storage zeroed.
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::array<std::uint8_t, kSize> bytes_{};
    std::size_t head_ = 0;  // next write
    std::size_t tail_ = 0;  // next read
};

// Takes one read of the port into the ring, all or nothing: when the ring's free space is
// not larger than the read, the ring is emptied and the read dropped with it, so that no
// reply is ever taken half old, half new. False after such an overflow.
bool PushBurst(ReceiveRing& ring, const std::uint8_t* bytes, std::size_t n);

}  // namespace orvane
