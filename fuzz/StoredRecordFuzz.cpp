// The cloud envelope download, then every stored record kind read from the cache it left: the
// same path a host's cloud copy takes, with the input either as the envelope or as one record.
#include "FuzzSupport.h"

#include "foundation/TimerStorageData.h"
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
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static constexpr std::array<const char*, 8> keys{"",       "TimerStorageData", "Setting", "RedSto",
                                                     "Question", "Power",          "Upgrade", "Stats"};
    Fuzz::FreshRun();
    const char* key = keys[Fuzz::Pick(data, size, keys.size())];
    std::string text(reinterpret_cast<const char*>(data), size);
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
