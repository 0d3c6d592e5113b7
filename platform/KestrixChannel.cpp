/*
 * Passes one request and one reply at a time between two processes through a shared page, with a
 * turn word that says whose move it is. The client fills the request area, posts it and awaits the
 * reply; the host sees the posted turn, copies the request out and replies. An end that stops
 * spinning raises its sleeping flag before it blocks, so the other end makes the eventfd system
 * call only when that flag is up. Create builds the page and both eventfds, and Adopt takes over
 * such a set of descriptors at the other end.
 */
#include "platform/KestrixChannel.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace orvane::wire {

namespace {
// kIdle holds only until the first Post; from then on the turn alternates between kPosted and
// kReplied.
enum Turn : std::uint32_t { kIdle = 0, kPosted = 1, kReplied = 2 };

std::uint64_t NowNs() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// Waits for done() for up to spinNs without sleeping: a short busy spin first (most requests
// are answered within it), then yielding the processor between looks, so that on a busy machine
// the other end and everybody else get to run while this end stays ready.
template <typename Done>
bool Spin(std::uint64_t spinNs, Done done) {
    constexpr std::uint64_t kBusyNs = 50000;
    const std::uint64_t start = NowNs();
    for (;;) {
        // Tested before the clock, so even a spinNs of 0 looks once. With 200000, the loop pauses
        // for the first 50 microseconds and yields until 200.
        if (done()) return true;
        const std::uint64_t spent = NowNs() - start;
        if (spent >= spinNs) return false;
        if (spent < kBusyNs) {
            CpuRelax();
        } else {
            sched_yield();
        }
    }
}
}  // namespace

// One page of flags and the two messages, each on its own cache lines.
struct Channel::Page {
    // Apart from the message areas, so polling the turn does not contend with message writes. Both
    // processes map this layout, and Adopt compares only its total size, so a field change must
    // reach both ends together.
    alignas(64) std::uint32_t turn;
    alignas(64) std::uint32_t hostSleeping;
    alignas(64) std::uint32_t clientSleeping;
    alignas(64) std::uint8_t request[kMessageRoom];
    alignas(64) std::uint8_t reply[kMessageRoom];
};

namespace {
// Uses the default sequentially consistent order, which the sleeping handshake in Post, Reply,
// AwaitReply and PrepareToSleep depends on.
std::atomic_ref<std::uint32_t> Flag(std::uint32_t& word) {
    return std::atomic_ref<std::uint32_t>(word);
}

constexpr unsigned kSeals = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL;
}  // namespace

// Takes ownership of the mapping and the three descriptors; the destructor releases them.
Channel::Channel(int pageFd, int hostWake, int clientWake, Page* page)
    : pageFd_(pageFd), hostWake_(hostWake), clientWake_(clientWake), page_(page) {}

Channel::~Channel() {
    ::munmap(page_, sizeof(Page));
    ::close(pageFd_);
    ::close(hostWake_);
    ::close(clientWake_);
}

std::unique_ptr<Channel> Channel::Create(std::string* error) {
    const int pageFd = ::memfd_create("kestrix-channel", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (pageFd < 0) {
        *error = std::string("memfd_create: ") + std::strerror(errno);
        return nullptr;
    }
    // Sealed at its size: the client cannot shrink the page under the host.
    if (::ftruncate(pageFd, sizeof(Page)) != 0 || ::fcntl(pageFd, F_ADD_SEALS, kSeals) != 0) {
        *error = std::string("sizing the shared page: ") + std::strerror(errno);
        ::close(pageFd);
        return nullptr;
    }
    void* mapped = ::mmap(nullptr, sizeof(Page), PROT_READ | PROT_WRITE, MAP_SHARED, pageFd, 0);
    const int hostWake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    const int clientWake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (mapped == MAP_FAILED || hostWake < 0 || clientWake < 0) {
        *error = std::string("mapping the shared page: ") + std::strerror(errno);
        if (mapped != MAP_FAILED) ::munmap(mapped, sizeof(Page));
        for (int fd : {pageFd, hostWake, clientWake}) {
            if (fd >= 0) ::close(fd);
        }
        return nullptr;
    }
    // A fresh memfd reads as zeros: no turn taken, nobody asleep.
    return std::unique_ptr<Channel>(
        new Channel(pageFd, hostWake, clientWake, static_cast<Page*>(mapped)));
}

// Expects the page, the host's eventfd and the client's, in that order. It owns the descriptors
// whatever the outcome: a refusal closes them all, so the caller must not close them again.
std::unique_ptr<Channel> Channel::Adopt(std::span<const int> fds) {
    auto refuse = [&fds]() -> std::unique_ptr<Channel> {
        for (int fd : fds) ::close(fd);
        return nullptr;
    };
    if (fds.size() != 3) return refuse();
    struct stat st {};
    // Without the shrink seal the other end could truncate the file, and touching the mapping
    // would then raise SIGBUS.
    const int seals = ::fcntl(fds[0], F_GET_SEALS);
    if (::fstat(fds[0], &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_size != static_cast<off_t>(sizeof(Page)) || seals < 0 ||
        (static_cast<unsigned>(seals) & F_SEAL_SHRINK) == 0) {
        return refuse();
    }
    void* mapped = ::mmap(nullptr, sizeof(Page), PROT_READ | PROT_WRITE, MAP_SHARED, fds[0], 0);
    if (mapped == MAP_FAILED) return refuse();
    // Drain may read an eventfd whose count is zero, which would block forever on a blocking
    // descriptor.
    for (int fd : {fds[1], fds[2]}) {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) {
            ::munmap(mapped, sizeof(Page));
            return refuse();
        }
    }
    return std::unique_ptr<Channel>(
        new Channel(fds[0], fds[1], fds[2], static_cast<Page*>(mapped)));
}

void Channel::Wake(int fd) {
    const std::uint64_t one = 1;
    // A full counter means a wake-up is pending already.
    while (::write(fd, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

// One read resets the counter to zero, however many wake-ups it holds.
void Channel::Drain(int fd) {
    std::uint64_t count = 0;
    while (::read(fd, &count, sizeof count) < 0 && errno == EINTR) {
    }
}

// --- client ---

std::uint8_t* Channel::RequestArea() {
    return page_->request;
}

// The request must be complete before this call. The turn is stored before the flag is read, the
// mirror of PrepareToSleep, so either the host sees the request or this end sees it sleeping.
void Channel::Post() {
    Flag(page_->turn).store(kPosted);
    if (Flag(page_->hostSleeping).load() != 0) Wake(hostWake_);
}

Channel::Wait Channel::AwaitReply(int hangUpFd, int timeoutMs) {
    auto replied = [this] { return Flag(page_->turn).load() == kReplied; };
    if (Spin(kChannelSpinNs, replied)) return Wait::Replied;
    // The deadline starts after the spin, so the longest wait is the spin time plus timeoutMs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    Wait result = Wait::TimedOut;
    // Raised before the loop looks at the turn again; a reply landing in between is either seen
    // there or followed by a wake-up.
    Flag(page_->clientSleeping).store(1);
    for (;;) {
        if (replied()) {
            result = Wait::Replied;
            break;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        // Whole milliseconds only: with 0.6 ms left the count is 0 and the wait ends.
        if (left <= 0) break;
        pollfd fds[2] = {{clientWake_, POLLIN, 0}, {hangUpFd, POLLIN, 0}};
        const int ready = ::poll(fds, 2, static_cast<int>(left));
        if (ready < 0 && errno != EINTR) break;
        if (ready <= 0) continue;
        if (fds[0].revents != 0) Drain(clientWake_);
        // Any event on hangUpFd counts as a hang-up, but a reply already in the page wins over it.
        if (fds[1].revents != 0 && !replied()) {
            result = Wait::HungUp;
            break;
        }
    }
    // A wake-up sent just before this may stay in the eventfd; the next sleep then returns early,
    // drains it and looks again.
    Flag(page_->clientSleeping).store(0);
    return result;
}

const std::uint8_t* Channel::ReplyArea() const {
    return page_->reply;
}

// --- host ---

bool Channel::RequestPosted() const {
    return Flag(page_->turn).load() == kPosted;
}

// Copies out of the shared page, so the host works on bytes the client can no longer change. A
// length past the area's end is cut, leaving the rest of out untouched.
void Channel::CopyRequest(std::size_t offset, std::uint8_t* out, std::size_t n) const {
    if (offset >= kMessageRoom) return;
    std::memcpy(out, page_->request + offset, std::min(n, kMessageRoom - offset));
}

void Channel::Reply(const std::uint8_t* message, std::size_t n) {
    // The bytes go in before the turn changes, since the client may read them as soon as it sees
    // kReplied.
    std::memcpy(page_->reply, message, std::min(n, kMessageRoom));
    Flag(page_->turn).store(kReplied);
    if (Flag(page_->clientSleeping).load() != 0) Wake(clientWake_);
}

bool Channel::SpinForRequest(std::uint64_t spinNs) const {
    return Spin(spinNs, [this] { return RequestPosted(); });
}

// True means a request is already waiting and the host must not sleep; false leaves the flag
// raised, to be cleared by Woken after the sleep.
bool Channel::PrepareToSleep() {
    Flag(page_->hostSleeping).store(1);
    if (!RequestPosted()) return false;
    Flag(page_->hostSleeping).store(0);
    return true;
}

void Channel::Woken(bool signalled) {
    Flag(page_->hostSleeping).store(0);
    // Left undrained, the counter would keep the descriptor readable and end the next sleep at
    // once.
    if (signalled) Drain(hostWake_);
}

}  // namespace orvane::wire
