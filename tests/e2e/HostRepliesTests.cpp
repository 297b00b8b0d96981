// Host replies through the real binary: a reply is taken only by the request it answers. A cloud
// copy nobody asked for never puts progress back; garbage, a reply of the wrong shape or silence
// ends a reward's request unpaid, and its button answers again with a tip.
#include "support/PipePlayer.h"
#include "support/PlayerFolder.h"
#include "support/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

using namespace Quillfen::Test;
using Json = nlohmann::json;

namespace {

const std::string kHome = "UI Canvas/Layer1/HomeUI/";
const std::string kToday = "639337032000000000";   // 2026-12-24 10:00, the runs' --now

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

ProcessResult Play(const TempDir& data, const std::string& host, const std::string& script) {
    std::vector<std::string> args = ScriptedRunArgs(data);
    args.insert(args.end() - 2, {"--host", host});
    return RunQuillfen(args, script + "quit\n");
}

Json Record(const TempDir& data, const std::string& key) { return Json::parse(ReadFile(RecordPath(data, key))); }

// The record under key in the last `dump store` of a run.
Json Dumped(const std::string& out, const std::string& key) {
    const std::size_t end = out.find_last_not_of('\n');
    const std::size_t start = out.rfind('\n', end);
    const Json store = Json::parse(out.substr(start == std::string::npos ? 0 : start + 1));
    return Json::parse(store.at(key).get<std::string>());
}

class UnaskedCloudCopy : public ::testing::TestWithParam<const char*> {};

// The player stands at level 9, the cloud copy says 4; with a local host the boot's load has been
// answered, without one it has waited its 30 s and ended.
TEST_P(UnaskedCloudCopy, NeverPutsProgressBackInMemoryOrOnDisk) {
    const std::string host = GetParam();
    TempDir data;
    StoreMission(data, 9);
    const std::string older = R"({\"CurrentLevel\":4,\"AlterId\":0,\"AnswerStateDict\":{},\"AlterStateDict\":{}})";
    auto run = Play(data, host,
                   std::string("frames 300\n") + (host == "none" ? "wait 31\n" : "") +
                       "reply OnLoadUserData {\"type\":20005,\"msg\":{\"Question\":\"" + older + "\"}}\nframes 10\ndump store\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Has(run.err, "W [ZZ]KoSdkMgr: OnLoadUserData; no request waits for this answer, ignored")) << run.err;
    EXPECT_EQ(Dumped(run.out, "Question")["CurrentLevel"], 9) << run.out;
    EXPECT_EQ(Record(data, "Question")["CurrentLevel"], 9);

    auto next = Play(data, host, "frames 300\n");
    ASSERT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(Record(data, "Question")["CurrentLevel"], 9) << "the restart keeps it";
}

INSTANTIATE_TEST_SUITE_P(Hosts, UnaskedCloudCopy, ::testing::Values("local", "none"));

// The boot's load, still waiting without a host, takes one cloud copy and no second one.
TEST(CloudCopy, ALoadTakesOneAnswerAndNoSecond) {
    TempDir data;
    const auto copy = [](int packets) {
        return "reply OnLoadUserData {\"type\":20005,\"msg\":{\"RedSto\":\"{\\\"MissionRpNum\\\":" + std::to_string(packets) +
               ",\\\"ReceiveRpNum\\\":0,\\\"SkyRpNum\\\":0,\\\"LastUpdateTicks\\\":" + kToday + "}\"}}\nframes 2\n";
    };
    auto run = Play(data, "none", "frames 300\n" + copy(5) + copy(7) + "dump store\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Count(run.err, "OnLoadUserData; no request waits for this answer, ignored"), 1) << run.err;
    EXPECT_EQ(Dumped(run.out, "RedSto")["MissionRpNum"], 5) << run.out;
    EXPECT_EQ(Record(data, "RedSto")["MissionRpNum"], 5);
}

// A paid answer for every reward kind, with nothing asked: it pays nothing, counts nothing and
// opens no red packet, with the local host as without one.
class UnaskedReward : public ::testing::TestWithParam<const char*> {};

TEST_P(UnaskedReward, PaysNothingAndChangesNoRecord) {
    const std::string host = GetParam();
    TempDir data;
    const std::string red = R"({"MissionRpNum":2,"ReceiveRpNum":0,"SkyRpNum":0,"LastUpdateTicks":)" + kToday + "}";
    WriteFile(RecordPath(data, "RedSto"), red);
    std::string replies;
    for (const char* handler : {"OnOpenMissionRp", "OnOpenFloatBox", "OnOpenVideoAd", "OnOpenVideoAd"})
        replies += std::string("reply ") + handler + R"( {"type":10013,"msg":1,"coinAmount":50})" + "\nframes 2\n";
    auto run = Play(data, host, "frames 300\ndump store\n" + replies + "frames 120\ndump screens\ndump store\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Count(run.err, "; no request waits for this answer, ignored"), 4) << run.err;
    EXPECT_FALSE(Has(run.out, "RewardPacketUI")) << run.out;
    EXPECT_FALSE(Has(run.out, "BezierRainUI")) << run.out;
    EXPECT_EQ(Record(data, "RedSto").dump(), Json::parse(red).dump());
    // The power of each `dump store`, none while it stands at its default: a video pays none of it.
    std::vector<std::string> power;
    const std::string out = "\n" + run.out;
    for (std::size_t at = out.find("\n{"); at != std::string::npos; at = out.find("\n{", at + 1))
        power.push_back(Json::parse(out.substr(at + 1, out.find('\n', at + 1) - at - 1)).value("Power", "none"));
    ASSERT_EQ(power.size(), 2u) << run.out;
    EXPECT_EQ(power[0], power[1]) << "no power from a video";
    if (host == "local") {
        EXPECT_EQ(Json::parse(ReadFile(data.Path() / "host-local.json"))["coin"], 0) << "no coins either";
    }
}

INSTANTIATE_TEST_SUITE_P(Hosts, UnaskedReward, ::testing::Values("local", "none"));

// A reward button, what its request is answered with, and the counter its success moves.
struct Button {
    const char* name;
    const char* path;
    const char* handler;
    int type;
    const char* counter;   // the RedSto count the paid packet changes
    int before, after;
};

struct Answer {
    const char* name;
    const char* lines;   // what follows the first tap: a bad reply (for the handler given), or silence
};

const Button kButtons[] = {
    {"LevelPass", "RedMissionRPButton", "OnOpenMissionRp", 10004, "MissionRpNum", 2, 1},
    {"Sky", "RedSkyRPRegion/_flyingGo", "OnOpenFloatBox", 10013, "SkyRpNum", 0, 1},
};

const Answer kAnswers[] = {
    {"Garbage", "reply {H} not json at all\n"},
    {"NotAnObject", "reply {H} [1,2,3]\n"},
    {"OutcomeNotANumber", "reply {H} {\"type\":{T},\"msg\":\"1\"}\n"},
    {"NoOutcome", "reply {H} {\"type\":{T}}\n"},
    {"AnotherRequestsType", "reply {H} {\"type\":20001,\"msg\":1}\n"},
    {"Silence", "wait 31\n"},
};

std::string Fill(std::string text, const Button& b) {
    for (std::size_t at; (at = text.find("{H}")) != std::string::npos;) text.replace(at, 3, b.handler);
    for (std::size_t at; (at = text.find("{T}")) != std::string::npos;) text.replace(at, 3, std::to_string(b.type));
    return text;
}

class BadAnswer : public ::testing::TestWithParam<std::tuple<Button, Answer>> {};

TEST_P(BadAnswer, EndsTheRequestUnpaidAndTheButtonAnswersAgainWithATip) {
    const auto& [b, answer] = GetParam();
    TempDir data;
    WriteFile(RecordPath(data, "RedSto"), R"({"MissionRpNum":2,"ReceiveRpNum":0,"SkyRpNum":0,"LastUpdateTicks":)" + kToday + "}");
    const std::string tap = "tap " + kHome + b.path + "\nframes 2\n";
    auto run = Play(data, "none",
                   "frames 300\n" + tap + tap +              // the second tap waits with the first
                       Fill(answer.lines, b) + "frames 2\ndump screens\n" +
                       tap +                                 // answered again: a second request
                       "reply " + b.handler + " {\"type\":" + std::to_string(b.type) + ",\"msg\":1}\nframes 3\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Count(run.err, "CallJavaStaticMethod; type=" + std::to_string(b.type)), 2) << run.err;
    EXPECT_EQ(Count(run.err, "tap " + kHome + b.path + ": the button did not take it"), 1) << "it showed its wait";
    EXPECT_TRUE(Has(run.err, std::string(b.handler) + "; the request ends without its reward")) << run.err;
    EXPECT_TRUE(Has(run.out, "screen SimpleTipsUI 5 open")) << "the player is told: " << run.out;
    EXPECT_FALSE(Has(run.err, "already open at the host"));
    EXPECT_EQ(Record(data, "RedSto")[b.counter], b.after) << "the second request was paid, once";
}

INSTANTIATE_TEST_SUITE_P(Replies, BadAnswer, ::testing::Combine(::testing::ValuesIn(kButtons), ::testing::ValuesIn(kAnswers)),
                         [](const auto& test) {
                             return std::string(std::get<0>(test.param).name) + std::get<1>(test.param).name;
                         });

// Without a host the result screen's red packet is only logged: it waits its 30 s, and then the
// home screen's button asks again, where it used to stay silent for the rest of the run.
TEST(LevelPassWithoutAHost, TheHomeButtonAnswersAgainOnceTheResultScreensRequestHasEnded) {
    TempDir data;
    StoreMission(data, 2);
    std::vector<std::string> args = ScriptedRunArgs(data);
    args.insert(args.end() - 2, {"--host", "none"});
    PipePlayer player(args);
    player.Send("frames 60\npress HomeUI 0\nframes 10\n");
    EXPECT_GT(player.PlayToTheEnd(), 0);
    player.Send("frames 10\npress ResultUI 1\nframes 10\n");
    const std::string tap = "tap " + kHome + "RedMissionRPButton\nframes 2\n";
    player.Send(tap + "wait 31\n" + tap);
    const ProcessResult run = player.Finish();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Count(run.err, "CallJavaStaticMethod; type=10004"), 2) << "the result screen's, then the button's";
    EXPECT_EQ(Count(run.err, "tap " + kHome + "RedMissionRPButton: the button did not take it"), 1) << run.err;
    EXPECT_EQ(Count(run.err, "OnOpenMissionRp; no answer in 30 s of game time, given up"), 1) << run.err;
    EXPECT_FALSE(Has(run.err, "W [ZZ]KoSdkMgr: OnOpenMissionRp; no answer")) << "without a host that is no warning";
}

} // namespace
