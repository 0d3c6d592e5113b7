# The fuzz targets: every fuzz/NAME.cpp defines LLVMFuzzerTestOneInput for one reader of outside
# input. fuzz/CMakeLists.txt builds each with clang's libFuzzer (./run fuzz, in build-fuzz/);
# tests/fuzz_replay/ links each with a replay runner, so that ./run test runs its seeds and
# every input that ever failed. A new target needs no CMake line: its file and fuzz/seeds/NAME/.
file(GLOB ORVANE_FUZZ_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/*.cpp)
set(ORVANE_FUZZ_LIBRARIES orvane_console orvane_hardware orvane_station orvane_kestrix orvane_sim orvane_models
    orvane_edid orvane_platform Threads::Threads)
# The demo's model file, tables and EDIDs (real monitors' EDIDs, attributed in their folder):
# the working directory of the targets that run a station.
add_compile_definitions(ORVANE_FUZZ_DEMO_FILES="${PROJECT_SOURCE_DIR}/demo-files")
