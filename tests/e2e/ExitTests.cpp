// Every way out of a run, at any frame of the boot, ends with its status and the records saved.
#include "engine/WallClock.h"
#include "support/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <tuple>

using namespace Quillfen::Test;
namespace fs = std::filesystem;

namespace {

constexpr const char* kNow = "2026-12-23T10:00:00";
// A headless frame of 1/60 s (single precision) moves the fake wall clock by this many ticks.
constexpr long long kFrameTicks = 166667;

std::vector<std::string> Headless(const TempDir& data, const std::string& host, std::vector<std::string> more) {
    std::vector<std::string> args{"--headless", "--data-dir", data.Str(), "--now", kNow, "--host", host};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The play-time record of whichever player the run had (user1 for a new account, with a host or without).
std::optional<nlohmann::json> TimerRecord(const TempDir& data) {
    std::error_code ec;
    for (const auto& user : fs::directory_iterator(data.Path() / "Save", ec)) {
        const fs::path file = user.path() / "TimerStorageData";
        if (fs::exists(file)) return nlohmann::json::parse(ReadFile(file));
    }
    return std::nullopt;
}

long long TicksAfterFrames(long long frames) {
    return Quillfen::Engine::TicksFromDateTime({2026, 12, 23, 10, 0, 0}) + frames * kFrameTicks;
}

bool Aborted(const ProcessResult& run) {
    return run.err.find("pure virtual") != std::string::npos || run.err.find("terminate called") != std::string::npos;
}

class FirstFrames : public ::testing::TestWithParam<std::tuple<std::string, int>> {};

// A resource read still running on a worker thread once met the statics the exit destroys; the
// window of that race is a few milliseconds, so each count runs a few times.
TEST_P(FirstFrames, EndExitZeroWithThePlayTimeOfTheLastFrame) {
    const auto& [host, frames] = GetParam();
    for (int attempt = 0; attempt < 3; ++attempt) {
        TempDir data;
        auto run = RunQuillfen(Headless(data, host, {"--frames", std::to_string(frames)}));
        ASSERT_EQ(run.exitCode, 0) << "attempt " << attempt << "\n" << run.err;
        ASSERT_FALSE(Aborted(run)) << run.err;
        // Once the login ran, the exit saved the record as it was at the last frame, well before 5 s.
        const auto timer = TimerRecord(data);
        if (frames >= 3) {
            ASSERT_TRUE(timer.has_value()) << run.err;
        }
        if (!timer) continue;
        EXPECT_EQ((*timer)["LoginCount"], 1);
        EXPECT_EQ((*timer)["LastTicks"].get<long long>(), TicksAfterFrames(frames));
        EXPECT_GT((*timer)["TotalTicks"].get<long long>(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Boot, FirstFrames, ::testing::Combine(::testing::Values("none", "sim"), ::testing::Range(0, 16)),
                         [](const auto& test) {
                             return std::get<0>(test.param) + "Host" + std::to_string(std::get<1>(test.param)) + "Frames";
                         });

struct WayOut {
    std::string name, host;
    std::vector<std::string> options;
    std::string script;
    int exitCode;
    long long frames;      // frames run before the exit
    std::string message;   // expected on stderr; empty for none
};
void PrintTo(const WayOut& c, std::ostream* os) { *os << c.name; }
class WaysOut : public ::testing::TestWithParam<WayOut> {};

TEST_P(WaysOut, EndWithTheirStatusAndTheRecordsSaved) {
    const WayOut& c = GetParam();
    for (int attempt = 0; attempt < 3; ++attempt) {
        TempDir data;
        std::vector<std::string> options = c.options;
        if (!c.script.empty()) options.insert(options.end(), {"--script", "-"});
        auto run = RunQuillfen(Headless(data, c.host, options), c.script);
        ASSERT_EQ(run.exitCode, c.exitCode) << run.err;
        ASSERT_FALSE(Aborted(run)) << run.err;
        if (!c.message.empty()) {
            EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        }
        const auto timer = TimerRecord(data);
        ASSERT_TRUE(timer.has_value()) << run.err;
        EXPECT_EQ((*timer)["LoginCount"], 1);
        // Saved at the exit, not at the last 5-second save.
        EXPECT_EQ((*timer)["LastTicks"].get<long long>(), TicksAfterFrames(c.frames));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WaysOut,
    ::testing::Values(
        WayOut{"EndOfTheFrames", "none", {"--frames", "400"}, "", 0, 400, ""},
        WayOut{"EndOfTheScript", "sim", {}, "frames 7\n", 0, 7, ""},
        WayOut{"QuitWhileAScreenLoads", "none", {}, "frames 600\npress HomeUI 1\nquit\n", 0, 601, ""},
        WayOut{"QuitWhileAScreenLoadsWithTheHost", "sim", {}, "frames 600\npress HomeUI 1\nquit\n", 0, 601, ""},
        WayOut{"ABadLineDuringTheBoot", "none", {}, "frames 4\nfly away\n", 2, 4, "script line 2: unknown command \"fly\""},
        WayOut{"ABadLineDuringTheBootWithTheHost", "sim", {"--frames", "5"}, "press HomeUI 1\n", 2, 5,
               "script line 1: no open screen HomeUI"}),
    [](const auto& test) { return test.param.name; });

} // namespace
