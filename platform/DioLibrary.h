#pragma once
// The data-acquisition library of the digital I/O boards, as the station uses it: open a
// device by number, read a port byte, write a port byte under a mask, close. A zero result
// means success. The simulated board (sim/SimDioBoard.h) answers as device 0.
#include <cstdint>

namespace orvane {

using DioHandle = std::intptr_t;

class DioLibrary {
  public:
    virtual ~DioLibrary() = default;
    virtual int DeviceOpen(unsigned long deviceNumber, DioHandle* handle) = 0;
    virtual int DioReadPortByte(DioHandle handle, std::uint16_t port, std::uint16_t* value) = 0;
    virtual int DioWritePortByte(DioHandle handle, std::uint16_t port, std::uint16_t mask,
                                 std::uint16_t state) = 0;
    virtual int DeviceClose(DioHandle* handle) = 0;
};

}  // namespace orvane
