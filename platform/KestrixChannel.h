#pragma once
// The shared page beside kestrixd's socket (docs/kestrix-protocol.md). It carries exactly the
// request and reply messages of the socket, one at a time, through memory both ends map: while
// both ends are busy a request costs no system call and no wake-up, which a socket round trip
// always does. kestrixd offers the page with its reply to the create request, as three
// descriptors: the page and two wake-ups (eventfds), one per direction. A client may use it or
// stay on the socket; the socket stays the connection either way (its hang-up ends the wait).
//
// Turns: the client writes a request and posts it; the host copies it out, runs it, writes the
// reply and posts that; only then may the client post again. An end that finds nothing posted
// waits a little without sleeping, then sleeps on its wake-up, and the other end wakes it only
// when it sleeps.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/KestrixWire.h"

namespace orvane::wire {

// A whole message: header and the largest input or output.
inline constexpr std::size_t kMessageRoom = kHeaderSize + kMaxDeviceBuffer;
// How long an end waits for the other without sleeping. The station sends its next request at
// once, and a request takes microseconds on the simulated jig (a millisecond or two when a
// monitor saves its memory on a loaded machine) and about half a millisecond per byte on a
// real port, while waking a sleeping process costs tens of microseconds, and milliseconds on a
// loaded machine. An idle end sleeps after this and costs nothing.
inline constexpr std::uint64_t kChannelSpinNs = 3000000;

class Channel {
  public:
    // The host's end: a new page and its wake-ups. nullptr with the reason when the system
    // refuses them; the host then serves on the socket alone.
    static std::unique_ptr<Channel> Create(std::string* error);
    // The client's end, from the descriptors the host sent: page, host wake-up, client
    // wake-up. Takes them over (they are closed when nullptr is returned: they are not a
    // sealed page of the right size and two descriptors).
    static std::unique_ptr<Channel> Adopt(std::span<const int> fds);
    ~Channel();
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    // What the host sends to the client, in Adopt's order.
    std::array<int, 3> Descriptors() const { return {pageFd_, hostWake_, clientWake_}; }

    // --- the client's end ---
    // Room for one request message (kMessageRoom bytes); Post hands over its first n bytes.
    std::uint8_t* RequestArea();
    void Post();
    enum class Wait { Replied, HungUp, TimedOut };
    // The reply to the posted request. A readable hangUpFd (the socket: the host hung up)
    // ends the wait unless the reply is there.
    Wait AwaitReply(int hangUpFd, int timeoutMs);
    // The reply message; read it before the next Post.
    const std::uint8_t* ReplyArea() const;

    // --- the host's end ---
    bool RequestPosted() const;
    // Copies bytes of the posted request out of the page. The client can write the page at
    // any moment, so the host decides only on what it copied.
    void CopyRequest(std::size_t offset, std::uint8_t* out, std::size_t n) const;
    void Reply(const std::uint8_t* message, std::size_t n);
    // Spins for up to spinNs until a request is posted.
    bool SpinForRequest(std::uint64_t spinNs) const;
    // Before the host sleeps: its wake-up is armed; true when a request is already posted
    // (then it must not sleep). After the sleep, Woken (signalled: its wake-up was readable).
    bool PrepareToSleep();
    void Woken(bool signalled);
    int HostWakeFd() const { return hostWake_; }

  private:
    struct Page;
    Channel(int pageFd, int hostWake, int clientWake, Page* page);
    static void Wake(int fd);
    static void Drain(int fd);

    int pageFd_, hostWake_, clientWake_;
    Page* page_;
};

}  // namespace orvane::wire
