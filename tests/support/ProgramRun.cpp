/*
 * Forks a child set up from the ProgramRun, collects what it writes to a pipe until end of file,
 * then reaps it and turns its status into rc. Setup steps that fail in the child, and a failed
 * execv, end it with code 127, so the caller sees rc 127 for them.
 */
#include "tests/support/ProgramRun.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace orvane::test {

ProgramResult RunProgram(const ProgramRun& run) {
    if (run.argv.empty()) return {};
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        // Comes first, so a relative stdinPath or argv[0] is resolved against workDir.
        if (!run.workDir.empty() && chdir(run.workDir.c_str()) != 0) _exit(127);
        if (!run.stdinPath.empty()) {
            const int in = open(run.stdinPath.c_str(), O_RDONLY);
            if (in < 0) _exit(127);
            dup2(in, STDIN_FILENO);
        }
        dup2(fds[1], STDOUT_FILENO);
        if (run.withStderr) dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        // Unset runs before set: a name in both lists ends up set.
        for (const auto& name : run.unsetEnv) unsetenv(name.c_str());
        for (const auto& [name, value] : run.setEnv) setenv(name.c_str(), value.c_str(), 1);
        // The alarm survives execv; SIGALRM's default action then kills the program, and rc stays
        // -1.
        alarm(run.timeoutSeconds);
        std::vector<char*> argv;
        for (const std::string& a : run.argv) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    ProgramResult result;
    char buffer[4096];
    // Drained before waitpid, since a child blocked on a full pipe would not exit.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        result.out.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

bool AsOrdinaryUser(std::vector<std::string>* argv) {
    if (geteuid() != 0) return true;
    static constexpr const char* kSetpriv = "/usr/bin/setpriv";
    if (access(kSetpriv, X_OK) != 0) return false;
    // The "--" keeps setpriv from reading the program's own options as its own.
    argv->insert(argv->begin(),
                 {kSetpriv, "--reuid=65534", "--regid=65534", "--clear-groups", "--"});
    return true;
}

}  // namespace orvane::test
