#pragma once
// kestrixd's socket server: serves the driver's device on a Unix-domain socket, strictly one
// request at a time, to one client at a time.
//
// Rules (docs/kestrix-protocol.md):
//  - the socket is created with mode 0660: only the owner and the group reach the jig;
//  - a connection starts with a create request and ends with a close request or by hanging up;
//    the reply to the create request offers the shared page (platform/KestrixChannel.h), on
//    which the client may send its requests instead of the socket;
//  - while one client holds the device, another is refused (0xC0000043, sharing violation):
//    two programs taking turns request by request would still interleave their transfers. The
//    refusal answers the newcomer's first request, or hangs up on it after half a second; the
//    holder never waits for a newcomer;
//  - a request that is garbled (0xC0000010), oversized (0xC0000206), cut off by a hang-up or
//    left unfinished for more than two seconds never reaches the driver; the connection is
//    dropped, because the stream cannot be trusted after it;
//  - every refusal is logged.
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/DeviceIo.h"
#include "platform/KestrixChannel.h"
#include "platform/KestrixWire.h"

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
    // Milliseconds a refused newcomer has to send its first request before it is hung up.
    void SetRefusalTimeoutMs(int ms) { refusalTimeoutMs_ = ms; }
    std::uint64_t RequestsServed() const { return served_; }
    std::uint64_t RequestsRefused() const { return refused_; }

  private:
    using Clock = std::chrono::steady_clock;
    enum class Via { Socket, Page };

    // A client that came while the device was held: it gets its refusal as the reply to its
    // first request.
    struct Newcomer {
        int fd = -1;
        int pid = 0;
        Clock::time_point deadline;
        std::array<std::uint8_t, wire::kHeaderSize> header{};
        std::size_t received = 0;
    };

    void Accept();
    void ReadNewcomer(Newcomer& newcomer);  // closes it once refused
    void RefuseNewcomer(Newcomer& newcomer, DeviceRequestKind kind);
    // Takes in what the holder sent on the socket and serves each whole request in it; false
    // when nothing more came or the connection was dropped.
    bool ReadClient();
    // Serves the holder's requests on the shared page while they keep coming.
    void ServePage();
    // One request that arrived in full; false when the connection was dropped.
    bool ServeRequest(const wire::RequestHeader& h, const std::uint8_t* input, Via via);
    void RefuseHeader(const std::uint8_t* raw, wire::HeaderError error, Via via);
    bool Reply(Via via, DeviceRequestKind kind, std::uint32_t status, const std::uint8_t* out,
               std::uint32_t n, bool offerPage = false);
    int NextTimeoutMs() const;
    void ExpireDeadlines();
    void Drop(const char* why);
    static void Hangup(int fd);
    void Log(const char* format, ...) __attribute__((format(printf, 2, 3)));

    DeviceDispatch& driver_;
    std::FILE* log_;
    std::string path_;
    int listenFd_ = -1;
    int clientFd_ = -1;
    int clientPid_ = 0;
    bool clientCreated_ = false;
    std::unique_ptr<wire::Channel> page_;
    bool onPage_ = false;  // the client's last request came on the page
    // The holder's bytes not served yet, and since when the first of them waits.
    std::vector<std::uint8_t> pending_ = std::vector<std::uint8_t>(wire::kMessageRoom);
    std::size_t pendingBytes_ = 0;
    Clock::time_point pendingSince_;
    std::vector<Newcomer> newcomers_;
    int requestTimeoutMs_ = 2000;
    int refusalTimeoutMs_ = 500;
    std::uint64_t served_ = 0, refused_ = 0;
};

}  // namespace orvane::kestrix
