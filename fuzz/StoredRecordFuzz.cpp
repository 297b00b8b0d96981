// The cloud envelope download, then every stored record kind read from the cache it left: the
// same path a host's cloud copy takes, with the input either as the envelope or as one record;
// and the collection's search over the input as typed text.
#include "FuzzSupport.h"

#include "foundation/TimerStorageData.h"
#include "game/DailyManager.h"
#include "game/IdiomCollectionList.h"
#include "game/IdiomCollectionManager.h"
#include "game/MissionStoData.h"
#include "game/PowerStoData.h"
#include "game/StatsWindow.h"
#include "game/UpgradeStoData.h"
#include "host/RedStoData.h"
#include "storage/SettingStoData.h"
#include "storage/StorageHelper.h"

#include <nlohmann/json.hpp>

#include <array>
#include <functional>

namespace {

using namespace Quillfen;

template <class T>
void Read(const std::string& key) {
    (void)StorageHelper::GetCacheData<T>(key);
    (void)StorageHelper::Load<T>(key);
}

void ReadEveryKind() {
    Read<TimerStorageData>("TimerStorageData");
    Read<SettingStoData>("Setting");
    Read<RedStoData>("RedSto");
    Read<MissionStoData>("Question");
    Read<PowerStoData>("Power");
    Read<UpgradeStoData>("Upgrade");
    Read<StatsStoData>("Stats");
    // The statistics' own rules over what was read: tidied, windowed and averaged.
    if (std::optional<StatsStoData> stats = StorageHelper::GetCacheData<StatsStoData>("Stats")) {
        StatsWindow::Tidy(*stats, "fuzz", "download");
        (void)StatsWindow::TimesOf(StatsWindow::Recent(*stats));
        StatsWindow::CountWin(*stats, 1, 1.5, 1, 1);
    }
    Read<DailyStoData>("Daily");
    // The daily record held to its dates, on the first daily date and on the last date there is.
    if (std::optional<DailyStoData> daily = StorageHelper::GetCacheData<DailyStoData>("Daily")) {
        DailyStoData held = *daily;
        (void)DailyManager::Correct(held, DailyDate::First());
        (void)DailyManager::Correct(*daily, DailyDate::Of(Engine::MaxTicks));
    }
    Read<IdiomCollectionStoData>("IdiomCollection");
    // The collection as its screen lists it, each idiom searched for by its own text.
    if (std::optional<IdiomCollectionStoData> won = StorageHelper::GetCacheData<IdiomCollectionStoData>("IdiomCollection")) {
        const IdiomCollectionList list = IdiomCollectionList::Make(won->WonDict, {});
        for (const auto& [idiom, times] : won->WonDict)
            if (IdiomCollectionManager::IsIdiomForm(idiom)) (void)list.Find(idiom);
    }
}

// The collection's search over the whole input as typed, on a list with readings.
void Search(std::string_view text) {
    static const IdiomCollectionList list = IdiomCollectionList::Make(
        {{"一心一意", 1}, {"千篇一律", 2}, {"出神入化", 1}},
        {{"一心一意", {"yī xīn yī yì", "心思专一"}}, {"千篇一律", {"qiān piān yī lǜ", "都一个样"}}});
    (void)list.Find(text);
    (void)IdiomCollectionManager::IsIdiomForm(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static constexpr std::array<const char*, 10> keys{"",      "TimerStorageData", "Setting", "RedSto",          "Question",
                                                      "Power", "Upgrade",          "Stats",   "IdiomCollection", "Daily"};
    Fuzz::FreshRun();
    const char* key = keys[Fuzz::Pick(data, size, keys.size())];
    std::string text(reinterpret_cast<const char*>(data), size);
    Search(text);
    if (*key) {
        // One record's text inside a well-formed envelope.
        nlohmann::ordered_json envelope = nlohmann::ordered_json::object();
        envelope[key] = text;
        text = envelope.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
    StorageHelper::UpdateServerStorageData(text);
    ReadEveryKind();
    (void)StorageHelper::GetCacheDataJson();
    return 0;
}
