#pragma once
// Runs one of the project's programs as a person or a script would: a fixed argument list (no
// shell), its own working directory, standard input from a file, and what it prints captured.
#include <string>
#include <utility>
#include <vector>

namespace orvane::test {

struct ProgramRun {
    std::vector<std::string> argv;  // argv[0] is the program's path
    std::string workDir;            // empty: the test's own
    std::string stdinPath;          // empty: the test's own standard input
    bool withStderr = false;        // standard error joins standard output
    std::vector<std::pair<std::string, std::string>> setEnv;
    std::vector<std::string> unsetEnv;
    unsigned timeoutSeconds = 60;  // a program that hangs fails instead of blocking the suite
};

struct ProgramResult {
    int rc = -1;  // the exit code; -1 when it could not start or did not exit normally
    std::string out;
};

ProgramResult RunProgram(const ProgramRun& run);

// Makes argv run as a user who has no rights over the test's root-owned files: as root (who
// may open anything), through setpriv as nobody; otherwise as it is. False when it cannot be
// done (root without setpriv): the test skips.
bool AsOrdinaryUser(std::vector<std::string>* argv);

}  // namespace orvane::test
