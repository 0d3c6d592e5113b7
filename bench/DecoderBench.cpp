// How fast the station's EDID decoder is: base-block decodes per second over the sample EDIDs,
// side by side with edid-decode on the same base blocks (one run of the program per block, as
// it is used), and the ratio of the two. edid-decode does far more per block (timing
// standards, conformance, every extension kind) and pays a process start each time; a
// third figure, edid-decode --version per run, shows how much of its time that start is.
// All three are CPU time (edid-decode's is its own, from the child's resource usage), so that
// a busy machine changes the figures little.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/Texts.h"
#include "edid/DdcFile.h"
#include "edid/EdidDecoder.h"
#include "platform/ProfileFile.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Block = std::vector<std::uint8_t>;

struct Samples {
    std::vector<Block> blocks;          // the base block of every sample
    std::vector<std::string> hexFiles;  // the same blocks as hex text, for edid-decode
    fs::path dir;

    ~Samples() {
        std::error_code ignored;
        if (!dir.empty()) fs::remove_all(dir, ignored);
    }
};

Samples& TheSamples() {
    static Samples s = [] {
        Samples out;
        std::string pattern = (fs::temp_directory_path() / "decoder_bench.XXXXXX").string();
        if (mkdtemp(pattern.data())) out.dir = pattern;
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(ORVANE_SAMPLES_DIR))
            if (e.path().extension() == ".ddc") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::string text;
            if (!orvane::ReadWholeFile(file.string(), &text)) continue;
            const std::vector<int> values = orvane::ConvertDdcText(text);
            if (values.size() < 128) continue;
            Block block(values.begin(), values.begin() + 128);
            std::string hex;
            for (std::uint8_t b : block) hex += orvane::Format("%.2X", unsigned(b));
            const std::string path = (out.dir / file.filename()).string();
            if (!out.dir.empty() && orvane::WriteFileAtomic(path, hex + "\n"))
                out.hexFiles.push_back(path);
            out.blocks.push_back(std::move(block));
        }
        return out;
    }();
    return s;
}

std::string EdidDecodeProgram() {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::string candidate = dir + "/edid-decode";
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// Runs the program with its output thrown away; true when it exited with 0. cpuSeconds gets
// the user and system time the program used.
bool RunQuietly(const std::vector<std::string>& args, double* cpuSeconds) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR) return false;
    }
    *cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                  double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_StationDecoder(benchmark::State& state) {
    const Samples& s = TheSamples();
    if (s.blocks.empty()) {
        state.SkipWithError("no sample EDIDs found");
        return;
    }
    for (auto _ : state) {
        for (const Block& block : s.blocks) {
            orvane::DecodedBaseBlock decoded = orvane::DecodeBaseBlock(block);
            benchmark::DoNotOptimize(decoded);
        }
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(s.blocks.size()));
}
BENCHMARK(BM_StationDecoder);

void BM_EdidDecode(benchmark::State& state) {
    const Samples& s = TheSamples();
    const std::string program = EdidDecodeProgram();
    if (program.empty() || s.hexFiles.empty()) {
        state.SkipWithError("edid-decode is not installed (Debian package edid-decode)");
        return;
    }
    for (auto _ : state) {
        double cpu = 0;
        for (const std::string& file : s.hexFiles) {
            double one = 0;
            if (!RunQuietly({program, file}, &one)) {
                state.SkipWithError(("edid-decode failed on " + file).c_str());
                return;
            }
            cpu += one;
        }
        state.SetIterationTime(cpu);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(s.hexFiles.size()));
}
BENCHMARK(BM_EdidDecode)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_EdidDecodeStartOnly(benchmark::State& state) {
    const std::string program = EdidDecodeProgram();
    if (program.empty()) {
        state.SkipWithError("edid-decode is not installed (Debian package edid-decode)");
        return;
    }
    for (auto _ : state) {
        double cpu = 0;
        if (!RunQuietly({program, "--version"}, &cpu)) {
            state.SkipWithError("edid-decode --version failed");
            return;
        }
        state.SetIterationTime(cpu);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EdidDecodeStartOnly)->UseManualTime()->Unit(benchmark::kMillisecond);

// Keeps the decodes per second of each benchmark for the ratio printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0) continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "mean") continue;
            const auto it = run.counters.find("items_per_second");
            if (it != run.counters.end()) perSecond[run.run_name.function_name] = it->second.value;
        }
    }
    std::map<std::string, double> perSecond;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& r = reporter.perSecond;
    const auto station = r.find("BM_StationDecoder"), reference = r.find("BM_EdidDecode"),
               start = r.find("BM_EdidDecodeStartOnly");
    if (station == r.end() || reference == r.end()) return 0;
    std::printf(
        "\nBase-block decodes per CPU second: station %.0f, edid-decode %.1f (a process per "
        "block)\nRatio station / edid-decode: %.0fx\n",
        station->second, reference->second, station->second / reference->second);
    if (start != r.end() && start->second > reference->second) {
        // Without its process start: the time per decode less the time of a bare start.
        const double decodeOnly = 1.0 / reference->second - 1.0 / start->second;
        if (decodeOnly > 0)
            std::printf(
                "Ratio without edid-decode's process start (%.2f of its %.2f ms per block): "
                "about %.0fx\n",
                1e3 / start->second, 1e3 / reference->second, station->second * decodeOnly);
    }
    return 0;
}
