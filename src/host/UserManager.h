// Who the current player is: the id every stored record is filed under, and a display name.
// The id starts as the default and is replaced by the one the host reports at login. The storage
// keeps the id (StorageHelper::UserID), since another id means another player's records; this
// class presents it to the host bridge.
#pragma once

#include "foundation/EventManager.h"
#include "foundation/SharedEvent.h"
#include "storage/StorageHelper.h"

#include <optional>
#include <string>
#include <string_view>

namespace Quillfen {

class UserManager {
public:
    UserManager() = delete;

    static constexpr std::string_view TAG = "UserManager";
    static constexpr std::string_view DefaultUserId = StorageHelper::DefaultUserId;   // "user1"
    static constexpr std::string_view DefaultUserName = "用户1";

    // Missing (nullopt) and empty are different: storage skips a missing id without a word
    // and logs an empty one. Another id than the current one hands the storage that player's records.
    static const std::optional<std::string>& UserID();
    static void SetUserID(std::optional<std::string> userId);
    static const std::string& UserName();
    static void SetUserName(std::string userName);

    // Replies of the host's account pages; nothing in the game publishes or receives them yet.
    class ServerVideoCoinRespEvent final : public EventBase {
    public:
        std::string ServerVideoCoinType;
        static ServerVideoCoinRespEvent& Instance();
        static void NotifyEvent(std::string serverVideoCoinType);   // stores the value, then publishes
    };
    class ServerWithdrawConfigRespEvent final : public SharedEvent<ServerWithdrawConfigRespEvent> {};
    class ServerWithdrawHistoryRespEvent final : public EventBase {
    public:
        static ServerWithdrawHistoryRespEvent& Instance();   // readable and writable
        static void NotifyEvent();
    };

    static void ResetForTest();   // back to the defaults, the id too
};

} // namespace Quillfen
