#include "platform/DeviceIo.h"

#include <algorithm>
#include <cstring>

namespace orvane {

DeviceReply RunBuffered(DeviceDispatch& driver, DeviceRequestKind kind, std::uint32_t controlCode,
                        const std::uint8_t* input, std::uint32_t inLen, std::uint32_t outLen) {
    DeviceReply reply;
    if (inLen > kMaxDeviceBuffer || outLen > kMaxDeviceBuffer) {
        reply.status = ntstatus::kInvalidBufferSize;
        return reply;
    }
    // A fresh, zeroed buffer per request: no bytes of an earlier request can leak into it.
    std::vector<std::uint8_t> system(std::max<std::uint32_t>({inLen, outLen, 1}), 0);
    if (inLen > 0 && input != nullptr) std::memcpy(system.data(), input, inLen);
    std::uint32_t information = 0;
    reply.status = driver.Dispatch(kind, controlCode, system.data(), inLen, outLen, &information);
    information = std::min(information, outLen);
    reply.output.assign(system.begin(), system.begin() + information);
    return reply;
}

}  // namespace orvane
