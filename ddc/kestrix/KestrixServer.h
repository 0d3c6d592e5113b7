#pragma once
// kestrixd's socket server: serves the driver's device on a Unix-domain socket, strictly one
// request at a time, to one client at a time.
//
// Rules (docs/kestrix-protocol.md):
//  - the socket is created with mode 0660: only the owner and the group reach the jig;
//  - a connection starts with a create request and ends with a close request or by hanging up;
//  - while one client holds the device, another is refused (0xC0000043, sharing violation):
//    two programs taking turns request by request would still interleave their transfers;
//  - a request that is garbled (0xC0000010), oversized (0xC0000206), cut off by a hang-up or
//    left unfinished for more than two seconds never reaches the driver; the connection is
//    dropped, because the stream cannot be trusted after it;
//  - every refusal is logged.
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/DeviceIo.h"

namespace orvane::kestrix {

class KestrixServer {
  public:
    // log: where start, stop and refusals are reported (stderr for the daemon).
    KestrixServer(DeviceDispatch& driver, std::FILE* log);
    ~KestrixServer();
    KestrixServer(const KestrixServer&) = delete;
    KestrixServer& operator=(const KestrixServer&) = delete;

    // Creates the socket. A stale socket file is replaced; a live one (another host serving)
    // or any other kind of file at the path is an error.
    bool Listen(const std::string& path, std::string* error);
    // Serves until stopFd becomes readable (a signalfd, or a pipe in tests). Returns 0 on a
    // clean stop.
    int Serve(int stopFd);
    // Removes the socket file.
    void Shutdown();

    // Milliseconds a started request may take to arrive in full.
    void SetRequestTimeoutMs(int ms) { requestTimeoutMs_ = ms; }
    std::uint64_t RequestsServed() const { return served_; }
    std::uint64_t RequestsRefused() const { return refused_; }

  private:
    void Accept();
    void RefuseBusy(int fd);
    // Reads and answers one request of the active client; false drops the connection.
    bool ServeOne();
    bool Reply(int fd, DeviceRequestKind kind, std::uint32_t status, const std::uint8_t* out,
               std::uint32_t n);
    void Drop(const char* why);
    void Log(const char* format, ...) __attribute__((format(printf, 2, 3)));

    DeviceDispatch& driver_;
    std::FILE* log_;
    std::string path_;
    int listenFd_ = -1;
    int clientFd_ = -1;
    int clientPid_ = 0;
    bool clientCreated_ = false;
    int requestTimeoutMs_ = 2000;
    std::uint64_t served_ = 0, refused_ = 0;
};

}  // namespace orvane::kestrix
