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
    // The longest a single request may take on the wire: a 65535-unit delay or wait is about a
    // minute on a real port. A host that says nothing for longer is treated as gone.
    static constexpr int kReplyTimeoutSeconds = 180;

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

    // Why the last open failed or the connection ended, for the texts that name the cause.
    // The socket path last opened (empty: none, or the in-process driver).
    const std::string& SocketPath() const { return socketPath_; }
    // The system's error of a socket that could not be reached (ENOENT, ECONNREFUSED, EACCES
    // ...); 0 when it was reached (the host may still have refused the create request).
    int OpenErrno() const { return openErrno_; }
    // How an opened connection ended without a close of ours: the host went away.
    enum class Loss { None, Closed, Silent, Garbled };
    Loss HostLoss() const { return loss_; }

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
                         std::vector<int>* descriptors, Loss* loss);
    void Drop();
    // The connection is lost after it was opened; the handle closes.
    void Lose(Loss how);

    int fd_ = -1;
    DeviceDispatch* dispatch_ = nullptr;
    std::unique_ptr<wire::Channel> channel_;
    bool acceptPage_ = true;
    std::uint32_t lastStatus_ = ntstatus::kSuccess;
    std::string socketPath_;
    int openErrno_ = 0;
    Loss loss_ = Loss::None;
    bool created_ = false;  // the create request succeeded on this connection
};

}  // namespace orvane
