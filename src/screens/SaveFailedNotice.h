// Tells the player, as a tip line, that progress is not being saved: once per cause the storage
// announces (StorageHelper::SaveFailedEvent), in the words of Storage/SaveFailedNotice.json. The
// tip opens at the start of the next frame, never inside the save that failed. The boot installs it.
#pragma once

#include "foundation/EventBase.h"
#include "storage/SaveFailure.h"

#include <optional>
#include <string>
#include <string_view>

namespace Quillfen {

class SaveFailedNotice {
public:
    SaveFailedNotice() = delete;

    static constexpr std::string_view TAG = "ZZ[SaveFailedNotice]";
    static constexpr std::string_view TextsPath = "Storage/SaveFailedNotice.json";   // cause name -> text

    static void Install();                                // once per run; again after a test reset
    static std::optional<std::string> Text(SaveFailure failure);   // nothing when the texts are unusable

private:
    static void OnSaveFailed(const EventBase& e);
};

} // namespace Quillfen
