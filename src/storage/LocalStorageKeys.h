// The storage key of every per-user record; each key is also the record's file name.
#pragma once

#include <string>
#include <vector>

namespace Quillfen {

// Gives the records their names in one place and, through All(), as a list. RecordCommit checks
// against that list both the records it is asked to write and the keys in a journal it reads back,
// so a key added here but not to All() makes a commit that includes it throw.
class LocalStorageKeys {
public:
    LocalStorageKeys() = delete;

    // Changing one of these texts makes the store look under a new file name, so a record saved
    // under the old one is no longer found.
    static inline const std::string TimerPrefKey = "TimerStorageData";
    static inline const std::string SettingStoKey = "Setting";
    static inline const std::string PowerStoKey = "Power";
    static inline const std::string QuestionStoKey = "Question";
    static inline const std::string UpgradeStoKey = "Upgrade";
    static inline const std::string TaskStoKey = "Task";
    static inline const std::string FakeRankStoKey = "FakeRank";
    static inline const std::string RedStoKey = "RedSto";
    static inline const std::string ClientMissionRPStoKey = "ClientMissionRP";
    static inline const std::string ClientDailyReceiveRPStoKey = "ClientDailyReceiveRP";
    static inline const std::string ClientDailySkyRPStoKey = "ClientDailySkyRP";
    static inline const std::string LevelStarsStoKey = "LevelStars";
    static inline const std::string DailyStoKey = "Daily";
    static inline const std::string StatsStoKey = "Stats";
    static inline const std::string IdiomCollectionStoKey = "IdiomCollection";

    static const std::vector<std::string>& All();   // every key above, in this order
};

} // namespace Quillfen
