#pragma once
// A handle on a driver's device, as the station opens "\\.\KESTRIX": open, device control,
// close. On Linux the device is kestrixd's Unix-domain socket (KESTRIX_DEVICE, default
// /run/kestrix.sock); tests may open it on an in-process dispatch instead, which runs the
// same buffered-method contract without a socket.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/DeviceIo.h"

namespace orvane {

namespace wire {
class Channel;
}

inline constexpr const char* kKestrixDeviceName = "\\\\.\\KESTRIX";
inline constexpr const char* kKestrixDefaultSocket = "/run/kestrix.sock";

// The socket path a device name maps to; empty for a device this system does not know.
std::string DeviceSocketPath(const std::string& deviceName);

class DeviceHandle {
  public:
    DeviceHandle();
    ~DeviceHandle();
    DeviceHandle(const DeviceHandle&) = delete;
    DeviceHandle& operator=(const DeviceHandle&) = delete;

    // Opens the device by name ("\\.\KESTRIX"). False when it does not exist or refuses.
    bool Open(const std::string& deviceName);
    // Opens kestrixd's socket at an explicit path (the service tool's --device).
    bool OpenSocket(const std::string& socketPath);
    // Tests: the driver runs in this process; the dispatch must outlive the handle.
    bool OpenInProcess(DeviceDispatch& dispatch);

    // The device control call. True when the request succeeded; then *returned bytes (at most
    // outLen) were copied to out. On failure out is left untouched and *returned is 0.
    bool IoControl(std::uint32_t controlCode, const void* in, std::uint32_t inLen, void* out,
                   std::uint32_t outLen, std::uint32_t* returned);
    void Close();

    bool IsOpen() const { return fd_ >= 0 || dispatch_ != nullptr; }
    // Whether to take the shared page kestrixd offers with its reply to the create request
    // (docs/kestrix-protocol.md); set before opening. Without it every request goes over the
    // socket.
    void AcceptSharedPage(bool accept) { acceptPage_ = accept; }
    bool UsesSharedPage() const { return channel_ != nullptr; }
    // Status of the last request (the driver's, or a local one when the socket failed).
    std::uint32_t LastStatus() const { return lastStatus_; }

  private:
    // The create request on a freshly opened connection; a refusal leaves the handle closed.
    bool Create();
    DeviceReply Request(DeviceRequestKind kind, std::uint32_t code, const void* in,
                        std::uint32_t inLen, std::uint32_t outLen);
    DeviceReply SocketRequest(DeviceRequestKind kind, std::uint32_t code, const void* in,
                              std::uint32_t inLen, std::uint32_t outLen);
    DeviceReply PageRequest(DeviceRequestKind kind, std::uint32_t code, const void* in,
                            std::uint32_t inLen, std::uint32_t outLen);
    // One reply from the socket, exactly as long as its header says. Descriptors that came
    // with it go to *descriptors (nullptr: closed).
    bool ReadSocketReply(DeviceRequestKind kind, std::uint32_t outLen, DeviceReply* reply,
                         std::vector<int>* descriptors);
    void Drop();

    int fd_ = -1;
    DeviceDispatch* dispatch_ = nullptr;
    std::unique_ptr<wire::Channel> channel_;
    bool acceptPage_ = true;
    std::uint32_t lastStatus_ = ntstatus::kSuccess;
};

}  // namespace orvane
