// The installed IRecordStore. Using it before one is installed is a wiring fault of ours and
// raises InvalidOperationError.
#pragma once

#include "foundation/IRecordStore.h"

#include <memory>
#include <optional>
#include <string>

namespace Quillfen {

class RecordStore {
public:
    RecordStore() = delete;

    static void Install(std::shared_ptr<IRecordStore> store);   // null uninstalls
    static bool IsInstalled();
    static IRecordStore& Current();

    // A record of type T under key, read by its declaration; nothing when none fits.
    template <class T>
    [[nodiscard]] static std::optional<T> Load(const std::string& key) {
        return Read<T>(key, &IRecordStore::Load);
    }
    template <class T>
    static std::optional<T> GetCacheData(const std::string& key) {
        return Read<T>(key, &IRecordStore::GetCacheData);
    }
    static void ResetForTest();

private:
    template <class T>
    [[nodiscard]] static std::optional<T> Read(const std::string& key, bool (IRecordStore::*how)(const std::string&, const RecordReader&)) {
        std::optional<T> record;
        (Current().*how)(key, [&](const nlohmann::ordered_json& j) { record = j.template get<T>(); });
        return record;
    }

    static std::shared_ptr<IRecordStore>& Slot();
};

} // namespace Quillfen
