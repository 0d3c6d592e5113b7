#pragma once
// Runs an outside program (the driver installer) and waits for it. The program is started
// directly with a fixed argument vector: no shell ever sees the arguments, so nothing in them
// can change what runs.
#include <string>
#include <vector>

namespace orvane {

class CommandRunner {
  public:
    virtual ~CommandRunner() = default;
    // argv[0] is the program (a path, or a name looked up in workingDir then PATH).
    // Returns its exit code, or -1 when it could not be started or did not exit normally.
    virtual int Run(const std::vector<std::string>& argv, const std::string& workingDir) = 0;
};

// posix_spawn + waitpid.
class SpawnCommandRunner final : public CommandRunner {
  public:
    int Run(const std::vector<std::string>& argv, const std::string& workingDir) override;
};

// For tests: records every command and answers with a scripted exit code.
class RecordingCommandRunner final : public CommandRunner {
  public:
    struct Call {
        std::vector<std::string> argv;
        std::string workingDir;
    };
    std::vector<Call> calls;
    int exitCode = 0;
    int Run(const std::vector<std::string>& argv, const std::string& workingDir) override {
        calls.push_back({argv, workingDir});
        return exitCode;
    }
};

}  // namespace orvane
