#pragma once
// Starts the real kestrixd for a test and stops it with SIGTERM. Its standard error goes to
// a log file the test can read.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace orvane::test {

class KestrixdProcess {
  public:
    ~KestrixdProcess() {
        if (pid_ > 0) Stop();
    }

    // Starts kestrixd with args and waits (up to 5 s) for it to say it started, or to end.
    bool Start(const std::vector<std::string>& args, const std::string& logPath) {
        log_ = logPath;
        std::vector<std::string> argv{KESTRIXD_PATH};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> raw;
        for (auto& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        const int rc = posix_spawn(&pid_, KESTRIXD_PATH, &actions, nullptr, raw.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) return false;
        for (int i = 0; i < 500; ++i) {
            if (Log().find("started") != std::string::npos) return true;
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                pid_ = -1;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    void Signal(int sig) const {
        if (pid_ > 0) ::kill(pid_, sig);
    }
    // Killed where it stands, with no chance to close anything itself.
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

    // SIGTERM, then its exit status (-1 when it did not exit normally).
    int Stop() {
        if (pid_ <= 0) return exit_;
        ::kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return exit_;
    }

    std::string Log() const {
        std::ifstream in(log_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    int ExitCode() const { return exit_; }

  private:
    pid_t pid_ = -1;
    int exit_ = -1;
    std::string log_;
};

}  // namespace orvane::test
