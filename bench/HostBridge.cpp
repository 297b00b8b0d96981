// The bridge's two hot paths against bare library work on the same bytes: the upload after every
// save (the whole cache escaped into one eval text) and one reward reply through the engine's
// message phase into its handler.
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "host/IHostTransport.h"
#include "host/KoSdkMgr.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace {

using namespace Quillfen;

// Measures the bridge in both directions, with a host that discards what it is sent so that no
// transport cost is included. Outgoing, a prepared envelope is passed to SaveUserData and compared
// with one JSON dump of the same text. Incoming, a reply is sent to the engine as a message and a
// step delivers it, compared with a bare parse of that reply. Setup has to run before either
// bridge benchmark, since it resets the bridge's static state and attaches the quiet host.
class QuietHost final : public IHostTransport {
public:
    void Send(int type, const std::string& eval) override {
        benchmark::DoNotOptimize(type);
        benchmark::DoNotOptimize(eval.data());
    }
};

// A cache envelope as large as a player's six records.
std::string Envelope() {
    nlohmann::ordered_json question = {{"CurrentLevel", 137}, {"AlterId", 2011}};
    nlohmann::ordered_json answers = nlohmann::ordered_json::object();
    // Gives 24 keys from "0" to "69" in steps of three, with values kept below 41: i = 6 stores 42
    // % 41 = 1 under "18".
    for (int i = 0; i < 24; ++i) answers[std::to_string(i * 3)] = i * 7 % 41;
    question["AnswerStateDict"] = answers;
    // Each record is itself a string of JSON, so its quotes are escaped once by this dump and
    // again when the envelope is placed in an eval text.
    nlohmann::ordered_json envelope = {
        {"Power", R"({"EnterGameNum":5,"LastRecoverTicks":639012345678901234})"},
        {"Question", question.dump()},
        {"RedSto", R"({"MissionRpNum":3,"ReceiveRpNum":0,"SkyRpNum":4,"LastUpdateTicks":639012345600000000})"},
        {"Setting", R"({"IsMusicOn":true,"IsSoundOn":true,"IsVibrateOn":true})"},
        {"TimerStorageData", R"({"PlaySeconds":8123.5,"LoginCount":12})"},
        {"Upgrade", R"({"UnlockDict":{"1":3,"2":2,"3":4},"SpeicalUnlockDict":{},"BoxNum":2})"},
    };
    return envelope.dump();
}

void Setup() {
    Engine::EngineLog::SetSink([](Engine::LogSeverity, std::string_view) {});
    KoSdkMgr::ResetForTest();
    KoSdkMgr::AttachHost(std::make_shared<QuietHost>());
}

void BM_SaveUserDataUpload(benchmark::State& state) {
    Setup();
    const std::string envelope = Envelope();
    for (auto _ : state) KoSdkMgr::SaveUserData(envelope);
    state.SetLabel(std::to_string(envelope.size()) + " bytes");
}
BENCHMARK(BM_SaveUserDataUpload);

void BM_BareEscapeOfTheEnvelope(benchmark::State& state) {
    const std::string envelope = Envelope();
    for (auto _ : state) {
        nlohmann::ordered_json eval = {{"eval", "KoSdkMgr.OnSaveUserData"}, {"data", envelope}};
        std::string text = eval.dump(-1, ' ', true);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_BareEscapeOfTheEnvelope);

void BM_RewardReplyThroughTheEngine(benchmark::State& state) {
    Setup();
    Engine::Engine::ResetForTest();
    KoSdkMgr::Install();
    int granted = 0;
    for (auto _ : state) {
        // The callback is handed over anew for each reply, so one iteration is a full request,
        // message and step.
        KoSdkMgr::OpenMissionRp([&granted] { ++granted; });
        Engine::Engine::Instance().SendMessage("KoSdkMgr", "OnOpenMissionRp", R"({"type":10004,"msg":1})");
        Engine::Engine::Instance().Step(1.0f / 60);
    }
    benchmark::DoNotOptimize(granted);
}
BENCHMARK(BM_RewardReplyThroughTheEngine);

void BM_BareParseOfTheReply(benchmark::State& state) {
    for (auto _ : state) {
        const auto reply = nlohmann::ordered_json::parse(R"({"type":10004,"msg":1})");
        benchmark::DoNotOptimize(reply["msg"].get<int>());
    }
}
BENCHMARK(BM_BareParseOfTheReply);

} // namespace

BENCHMARK_MAIN();
