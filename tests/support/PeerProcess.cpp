/*
 * Starts one child at a time with its standard output on a pipe, and tracks it by process id and
 * read end. Start calls Stop first, then forks and waits for a newline on the pipe; a child that
 * misses the deadline keeps running until Stop. Stop reaps it and resets both values to -1, so
 * calling it twice is harmless.
 */
#include "tests/support/PeerProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace orvane::test {

bool PeerProcess::Start(const std::vector<std::string>& argv, std::string* ready) {
    Stop();
    int fds[2];
    if (argv.empty() || pipe(fds) != 0) return false;
    pid_ = fork();
    if (pid_ == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    // With the parent's copy of the write end closed, read reports end of file once the child's
    // side is gone.
    close(fds[1]);
    out_ = fds[0];
    if (pid_ < 0) return false;
    std::string line;
    // 1000 rounds of at most 10 ms make the 10 s; the line may come in pieces, so reads
    // accumulate.
    for (int waited = 0; waited < 10000 && line.find('\n') == std::string::npos; waited += 10) {
        pollfd p{out_, POLLIN, 0};
        if (poll(&p, 1, 10) <= 0) continue;
        char buffer[256];
        const ssize_t n = read(out_, buffer, sizeof buffer);
        if (n <= 0) break;  // it ended before it was ready
        line.append(buffer, static_cast<std::size_t>(n));
    }
    if (ready) *ready = line;
    return line.find('\n') != std::string::npos;
}

void PeerProcess::Stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        for (int i = 0; i < 500 && waitpid(pid_, &status, WNOHANG) == 0; ++i) usleep(10000);
        // A child already reaped by the loop (up to 500 x 10 ms) gives -1 here, not 0, so SIGKILL
        // is skipped.
        if (waitpid(pid_, &status, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
    }
    pid_ = -1;
    if (out_ >= 0) close(out_);
    out_ = -1;
}

bool WaitForFileText(const std::string& path, const std::string& text, int timeoutMs) {
    for (int waited = 0; waited <= timeoutMs; waited += 10) {
        std::ifstream in(path);
        std::ostringstream s;
        s << in.rdbuf();
        if (s.str().find(text) != std::string::npos) return true;
        usleep(10000);
    }
    return false;
}

}  // namespace orvane::test
