// Coins a player sees arrive, through the real binary: every coin reward of the home screen and
// the power dialog opens its red packet with the amount, a tap or a key takes it and the coin bar
// shows the new balance; a host answer with an amount that is none pays and shows nothing.
#include "support/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

using namespace Quillfen::Test;
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

constexpr const char* kNow = "2026-12-24T10:00:00";
const std::string kHome = "UI Canvas/Layer1/HomeUI/";

ProcessResult RunHome(const TempDir& data, const std::string& host, const std::string& script) {
    return RunQuillfen({"--headless", "--data-dir", data.Str(), "--host", host, "--now", kNow, "--script", "-"},
                       "frames 300\n" + script + "quit\n");
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string Taps(const std::string& path, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += "tap " + kHome + path + "\nframes 2\n";
    return s;
}

Json RedSto(const TempDir& data) { return Json::parse(ReadFile(data.Path() / "Save" / "user1" / "RedSto")); }

struct Source {
    const char* name;
    const char* records;   // RedSto and Power to start with; empty: none
    std::string trigger;
    const char* shown;     // the packet's log line
};

const char* kTwoBanked = R"({"MissionRpNum":2,"ReceiveRpNum":0,"SkyRpNum":0,"LastUpdateTicks":639337032000000000})";

const Source kSources[] = {
    {"LevelPassButton", kTwoBanked, Taps("RedMissionRPButton", 1), "shows 通关红包: 50 coins"},
    {"SkyRedPacket", "", Taps("RedSkyRPRegion/_flyingGo", 1), "shows 天降红包: 50 coins"},
    {"ReceiveBar", "", Taps("RedReceiveRPButton", 11), "shows 领红包: 50 coins"},
    {"PowerVideo", "power", "press HomeUI 0\nframes 30\npress PowerGetUI 1\nframes 2\n", "shows 看视频奖励: 100 coins"},
};

class RewardPacketE2E : public ::testing::TestWithParam<Source> {};

} // namespace

TEST_P(RewardPacketE2E, OpensWithTheAmountAKeyTakesItAndTheCoinBarShowsTheCoins) {
    const Source& c = GetParam();
    TempDir data;
    if (std::string(c.records) == "power")
        WriteFile(data.Path() / "Save" / "user1" / "Power", R"({"Num":0,"LastRecoveryTicks":639337032000000000})");
    else if (*c.records)
        WriteFile(data.Path() / "Save" / "user1" / "RedSto", c.records);
    auto run = RunHome(data, "local", c.trigger + "wait 2\ndump screens\nkey Return\nframes 2\ndump screens\nwait 2\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Has(run.err, c.shown)) << run.err;
    const std::size_t open = run.out.find("screen RewardPacketUI 31 open");
    EXPECT_NE(open, std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("RewardPacketUI", open + 10), std::string::npos) << "the key took it: " << run.out;
    EXPECT_TRUE(Has(run.err, "taken: ")) << run.err;
    EXPECT_GT(Json::parse(ReadFile(data.Path() / "host-local.json"))["coin"].get<int>(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sources, RewardPacketE2E, ::testing::ValuesIn(kSources),
                         [](const auto& test) { return std::string(test.param.name); });

// Without a host only a reply answers: one that names coins shows them, one whose amount is none
// pays nothing (the sky red packet is not counted) and shows nothing.
TEST(RewardPacket, AnAnswerWithAnAmountThatIsNoneShowsAndPaysNothing) {
    struct Case {
        const char* amount;
        bool paid;
    };
    for (const Case& c : {Case{"30", true}, Case{"-5", false}, Case{"2000000", false}, Case{"\"30\"", false}}) {
        TempDir data;
        auto run = RunHome(data, "none",
                           Taps("RedSkyRPRegion/_flyingGo", 1) + "reply OnOpenFloatBox {\"type\":10013,\"msg\":1,\"coinAmount\":" +
                               c.amount + "}\nframes 2\ndump screens\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(Has(run.out, "screen RewardPacketUI 31 open"), c.paid) << c.amount << run.out;
        EXPECT_EQ(Has(run.err, "shows 天降红包: 30 coins"), c.paid) << c.amount;
        const fs::path sto = data.Path() / "Save" / "user1" / "RedSto";
        EXPECT_EQ(fs::exists(sto) && RedSto(data)["SkyRpNum"] == 1, c.paid) << c.amount;
    }
}
