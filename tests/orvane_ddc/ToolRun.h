#pragma once
// The service tool and its bus host as the tests run them: the real programs, a fixed argument
// list, no shell.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ProgramRun.h"

namespace orvane::test {

using RunResult = ProgramResult;

// Runs a program; stdout and stderr together.
inline RunResult Exec(const std::vector<std::string>& args) {
    ProgramRun run;
    run.argv = args;
    run.withStderr = true;
    return RunProgram(run);
}

inline std::vector<std::filesystem::path> Samples() {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(ORVANE_SAMPLES_DIR)) {
        if (e.path().extension() == ".ddc") files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A kestrixd on a simulated jig and a socket of its own, stopped with the test.
class Kestrixd {
  public:
    Kestrixd(const std::string& simDir, const std::string& socket) : socket_(socket) {
        pid_ = fork();
        if (pid_ == 0) {
            const int devNull = ::open("/dev/null", O_WRONLY);
            if (devNull >= 0) dup2(devNull, 2);
            execl(KESTRIXD, KESTRIXD, "--simulate", simDir.c_str(), "--socket", socket.c_str(),
                  nullptr);
            _exit(127);
        }
        for (int i = 0; i < 500 && !std::filesystem::exists(socket_); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~Kestrixd() { Kill(SIGTERM); }
    bool Up() const { return pid_ > 0 && std::filesystem::exists(socket_); }
    void Signal(int sig) const {
        if (pid_ > 0) ::kill(pid_, sig);
    }
    // The signal, and the host's end awaited.
    void Kill(int sig) {
        if (pid_ <= 0) return;
        ::kill(pid_, sig);
        if (sig != SIGKILL) ::kill(pid_, SIGCONT);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

  private:
    std::string socket_;
    pid_t pid_ = -1;
};

}  // namespace orvane::test
