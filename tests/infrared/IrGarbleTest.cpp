// Whatever the adapter sends, the infrared link stays inside its buffers and ends in time:
// seeded random answers, in random pieces.
#include <gtest/gtest.h>

#include <random>

#include "links/IrLink.h"

namespace orvane::test {
namespace {

// Answers the next request with the given pieces, one per look at the clock.
class NoisyAdapter final : public Clock, public RingChannel {
  public:
    std::uint64_t NowMs() const override { return now_; }
    // Simulated time moves only here, so a link that polled without sleeping would hang the test.
    // Each wait delivers at most one piece, however long it is.
    void SleepMs(std::uint32_t ms) override {
        now_ += ms;
        if (!pieces.empty()) {
            for (std::uint8_t b : pieces.front()) ring_.Push(b);
            pieces.erase(pieces.begin());
        }
    }
    // Claims the whole request as sent and drops it; the answers do not depend on it.
    std::size_t Write(const std::uint8_t*, std::size_t n) override { return n; }
    ReceiveRing& Ring() override { return ring_; }
    std::vector<std::vector<std::uint8_t>> pieces;

  private:
    std::uint64_t now_ = 0;
    ReceiveRing ring_;
};

TEST(IrGarble, RandomAnswersStayInsideTheBuffers) {
    // A fixed seed repeats the same rounds on every run, so a failure can be reproduced.
    std::mt19937 rng(2024);
    static const std::uint8_t kInteresting[] = {0x02, 0x03, 0x06, 0x04, 0x15, 0x6E};
    for (int round = 0; round < 400; ++round) {
        NoisyAdapter a;
        for (int p = static_cast<int>(rng() % 12); p > 0; --p) {
            std::vector<std::uint8_t> piece(rng() % 120);
            // About half the bytes come from the values that steer the link, as purely random ones
            // would seldom form a plausible answer.
            for (auto& b : piece)
                b = rng() % 2 ? kInteresting[rng() % 6] : static_cast<std::uint8_t>(rng());
            a.pieces.push_back(piece);
        }
        IrLink link(a, a);
        const int length = rng() % 2 ? 128 : 256;
        EdidImage image{};
        // A marker just past the longest image of 256 bytes, at indexes 0 to 255.
        image[256] = 0x5A;
        switch (round % 3) {
            case 0: {
                const int r = link.IrWrite(1, true, length, image);
                ASSERT_TRUE(r == 6 || r == 4 || r == 21);
                break;
            }
            case 1: {
                const int r = link.IrRead(1, length, image);
                // Unlike a write, a read has no result 4.
                ASSERT_TRUE(r == 6 || r == 21);
                ASSERT_EQ(image[256], 0x5A) << "the spare cell is never written";
                break;
            }
            default: {
                // The span covers 12 of 16 bytes while up to 39 are asked for, so the link must
                // limit its copying by the span; the last four cells reveal an overrun.
                std::array<std::uint8_t, 16> small{};
                (void)link.IrCommand(std::vector<std::uint8_t>{0x6E, 0x51, 0x81, 0x50, 0x8E},
                                     static_cast<int>(rng() % 40), 110,
                                     std::span(small.data(), 12));
                for (std::size_t i = 12; i < small.size(); ++i)
                    ASSERT_EQ(small[i], 0) << "past the span";
            }
        }
        EXPECT_LT(a.NowMs(), 60000u) << "ends in time";
    }
}

}  // namespace
}  // namespace orvane::test
