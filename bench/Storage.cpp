// One durable save of a mission-like record (serialise, temporary file, flush to disk, rename,
// envelope of the whole cache) against a bare write and flush of the same bytes.
#include "engine/EngineLog.h"
#include "engine/Platform.h"
#include "host/UserManager.h"
#include "storage/CloudStorage.h"
#include "storage/StorageHelper.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace Quillfen;
namespace fs = std::filesystem;

// Compares the storage's durable save of one record with a plain write and fsync of the same JSON.
// Setup points the storage at a temporary folder, installs a cloud that does nothing and saves
// five other records, so the cache around the measured record is filled. One benchmark then swaps
// in a cloud that accepts uploads and answers each save at once, which adds the acknowledgement to
// the measured work.
struct MissionLike {
    int CurrentLevel = 137;
    int AlterId = 2011;
    std::map<std::string, int> AnswerStateDict;
    std::map<std::string, int> AlterStateDict;
};

// nlohmann finds this function by argument-dependent lookup when a record is turned into JSON.
// ordered_json keeps the four keys in the order written here.
void to_json(nlohmann::ordered_json& j, const MissionLike& d) {
    j = nlohmann::ordered_json{{"CurrentLevel", d.CurrentLevel}, {"AlterId", d.AlterId},
                               {"AnswerStateDict", d.AnswerStateDict}, {"AlterStateDict", d.AlterStateDict}};
}

MissionLike Record() {
    MissionLike d;
    // The map sorts its keys as text, so "12" comes before "3" in the output. Values stay below
    // 41: i = 6 stores 1 under "18".
    for (int i = 0; i < 24; ++i) d.AnswerStateDict[std::to_string(i * 3)] = i * 7 % 41;
    for (int i = 0; i < 8; ++i) d.AlterStateDict[std::to_string(2000 + i)] = 1;
    return d;
}

class QuietCloud final : public CloudStorage {
public:
    bool SaveUserData(const std::string& json) override {
        benchmark::DoNotOptimize(json.data());
        // The result is what sets this cloud apart from AnsweringCloud, whose true is followed by
        // a call to OnUploadAnswered.
        return false;
    }
};

fs::path Folder() {
    // The folder is emptied once per process, on the first call; later benchmarks find the files
    // that earlier ones left.
    static const fs::path folder = [] {
        fs::path f = fs::temp_directory_path() / "quillfen-bench-storage";
        fs::remove_all(f);
        fs::create_directories(f);
        return f;
    }();
    return folder;
}

void Setup() {
    Engine::EngineLog::SetSink([](Engine::LogSeverity, std::string_view) {});
    // The path is set before the first save, so that the records below land in the temporary
    // folder.
    Engine::Platform::SetPersistentDataPath(Folder());
    StorageHelper::ResetForTest();
    StorageHelper::SetCloudStorage(std::make_shared<QuietCloud>());
    // The other records of a player, so the envelope is as large as in play.
    StorageHelper::SaveJson("Power", R"({"EnterGameNum":5,"LastRecoverTicks":639012345678901234})");
    StorageHelper::SaveJson("Setting", R"({"IsMusicOn":true,"IsSoundOn":true,"IsVibrateOn":true})");
    StorageHelper::SaveJson("Upgrade", R"({"UnlockDict":{"1":3,"2":2,"3":4},"SpeicalUnlockDict":{},"BoxNum":2})");
    StorageHelper::SaveJson("RedSto", R"({"DailyCount":3,"LastDayTicks":639012345600000000})");
    StorageHelper::SaveJson("TimerStorageData", R"({"PlaySeconds":8123.5,"LoginDays":12})");
}

void BM_DurableSave(benchmark::State& state) {
    Setup();
    const MissionLike record = Record();
    for (auto _ : state) StorageHelper::Save("Question", record);
    state.SetLabel(std::to_string(nlohmann::ordered_json(record).dump().size()) + " bytes");
}
// Wall time is reported because a flush mostly waits for the disk, which CPU time would not show.
BENCHMARK(BM_DurableSave)->UseRealTime();

// A host that answers: each save marks its record unacknowledged on disk and the answer clears it.
class AnsweringCloud final : public CloudStorage {
public:
    bool SaveUserData(const std::string& json) override {
        benchmark::DoNotOptimize(json.data());
        return true;
    }
};

void BM_DurableSaveAcknowledged(benchmark::State& state) {
    Setup();
    // Has to follow Setup, which installs the quiet cloud.
    StorageHelper::SetCloudStorage(std::make_shared<AnsweringCloud>());
    const MissionLike record = Record();
    for (auto _ : state) {
        StorageHelper::Save("Question", record);
        // Answering inside the iteration means the next save does not start with this one
        // outstanding.
        StorageHelper::OnUploadAnswered(true);
    }
}
BENCHMARK(BM_DurableSaveAcknowledged)->UseRealTime();

void BM_BareWriteAndFlush(benchmark::State& state) {
    Setup();
    // Serialised once before timing, so the baseline contains no JSON work.
    const std::string bytes = nlohmann::ordered_json(Record()).dump();
    const fs::path file = Folder() / "bare";
    for (auto _ : state) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            ::fsync(fd) != 0) {
            state.SkipWithError("cannot write");
            break;
        }
        ::close(fd);
    }
}
BENCHMARK(BM_BareWriteAndFlush)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
