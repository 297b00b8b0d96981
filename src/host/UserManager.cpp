#include "host/UserManager.h"

#include "engine/ResetRegistry.h"

namespace Quillfen {

namespace {
struct State {
    std::optional<std::string> userId{std::string(UserManager::DefaultUserId)};
    std::string userName{UserManager::DefaultUserName};
};

State& S() {
    static State state;
    static const bool registered = [] {
        Engine::ResetRegistry::Add(&state, &UserManager::ResetForTest);
        return true;
    }();
    (void)registered;
    return state;
}
} // namespace

const std::optional<std::string>& UserManager::UserID() { return S().userId; }
void UserManager::SetUserID(std::optional<std::string> userId) { S().userId = std::move(userId); }
const std::string& UserManager::UserName() { return S().userName; }
void UserManager::SetUserName(std::string userName) { S().userName = std::move(userName); }

UserManager::ServerVideoCoinRespEvent& UserManager::ServerVideoCoinRespEvent::Instance() {
    static ServerVideoCoinRespEvent instance;
    return instance;
}

void UserManager::ServerVideoCoinRespEvent::NotifyEvent(std::string serverVideoCoinType) {
    Instance().ServerVideoCoinType = std::move(serverVideoCoinType);
    EventManager::Publish<ServerVideoCoinRespEvent>(Instance());
}

UserManager::ServerWithdrawHistoryRespEvent& UserManager::ServerWithdrawHistoryRespEvent::Instance() {
    static ServerWithdrawHistoryRespEvent instance;
    return instance;
}

void UserManager::ServerWithdrawHistoryRespEvent::NotifyEvent() {
    EventManager::Publish<ServerWithdrawHistoryRespEvent>(Instance());
}

void UserManager::ResetForTest() {
    S() = State{};
    ServerVideoCoinRespEvent::Instance().ServerVideoCoinType.clear();
}

} // namespace Quillfen
