#pragma once
// A simulated peer (tools/tolva-peer, tools/ir-peer) started for a test: its own process,
// ready once it has printed its line, stopped (SIGTERM, then SIGKILL) when the test ends.
#include <sys/types.h>

#include <string>
#include <vector>

namespace orvane::test {

class PeerProcess {
  public:
    PeerProcess() = default;
    ~PeerProcess() { Stop(); }
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    // argv[0] is the program's path. True once the peer printed its ready line (in *ready)
    // within 10 s.
    bool Start(const std::vector<std::string>& argv, std::string* ready = nullptr);
    void Stop();
    pid_t Pid() const { return pid_; }

  private:
    pid_t pid_ = -1;
    int out_ = -1;
};

// Waits up to timeoutMs until the file exists and contains text.
bool WaitForFileText(const std::string& path, const std::string& text, int timeoutMs = 5000);

}  // namespace orvane::test
