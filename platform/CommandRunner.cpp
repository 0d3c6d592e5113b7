/*
 * Starts a program directly, blocks until it ends and returns its exit code; -1 stands for an
 * empty command, a failed start or wait, or an end by signal.
 */
#include "platform/CommandRunner.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace orvane {

int SpawnCommandRunner::Run(const std::vector<std::string>& argv, const std::string& workingDir) {
    if (argv.empty() || argv[0].empty()) return -1;

    // A bare program name is looked up in the working directory first, then on PATH.
    std::string program = argv[0];
    bool searchPath = false;
    if (program.find('/') == std::string::npos) {
        const std::string local =
            (workingDir.empty() ? std::string(".") : workingDir) + "/" + program;
        if (access(local.c_str(), X_OK) == 0)
            program = local;
        else
            searchPath = true;
    }

    // The pointers borrow from argv, which outlives the spawn, and the list must end with a null
    // pointer.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The directory changes in the child alone; this process keeps its own.
    if (!workingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());

    pid_t pid = 0;
    const int rc =
        searchPath ? posix_spawnp(&pid, program.c_str(), &actions, nullptr, args.data(), environ)
                   : posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;

    int status = 0;
    // A signal handled here can interrupt the wait; trying again still collects the child's
    // status.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    // A program that cannot be executed in the child ends with 127.
    if (!WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace orvane
