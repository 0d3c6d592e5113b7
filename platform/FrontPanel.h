#pragma once
// The operator's side of a simulated digital I/O board: the start switch to press and release,
// and the board's inputs and outputs (its lamps) to watch. Only simulated hardware has one; the
// window's "Simulated D-I/O board" strip and the console's :switch work through it.
#include <cstdint>
#include <functional>

namespace orvane {

class FrontPanel {
  public:
    // Called with (inputs, outputs) after every change, on the thread that made it.
    using Listener = std::function<void(std::uint8_t inputs, std::uint8_t outputs)>;

    virtual ~FrontPanel() = default;

    // The start switch is input bit 0.
    virtual void PressStart() = 0;
    virtual void ReleaseStart() = 0;
    // Bit set = signal present.
    virtual std::uint8_t Inputs() const = 0;
    // Bit 0 scanner trigger, 1 OK lamp, 2 NG lamp, 3 second scanner.
    virtual std::uint8_t Outputs() const = 0;

    virtual int AddListener(Listener listener) = 0;
    virtual void RemoveListener(int id) = 0;
};

}  // namespace orvane
