/*
 * Passes the player id through to StorageHelper and keeps the display name and the last video coin
 * reply in statics of its own. A reply is stored in the one shared event object before that object
 * is published, so a handler reads the new value from it.
 */
#include "host/UserManager.h"

#include "engine/ResetRegistry.h"
#include "storage/StorageHelper.h"

namespace Quillfen {

namespace {
struct State {
    std::string userName{UserManager::DefaultUserName};
};

// Declared ahead because S() takes its address while its body calls S().
void ResetState();

// The user id is not here: it resets with the storage that holds it.
State& S() { return Engine::ResetRegistry::Static<State>(&ResetState); }

void ResetState() {
    S() = State{};
    UserManager::ServerVideoCoinRespEvent::Instance().ServerVideoCoinType.clear();
}
} // namespace

const std::optional<std::string>& UserManager::UserID() { return StorageHelper::UserID(); }
void UserManager::SetUserID(std::optional<std::string> userId) { StorageHelper::SetUserID(std::move(userId)); }
const std::string& UserManager::UserName() { return S().userName; }
void UserManager::SetUserName(std::string userName) { S().userName = std::move(userName); }

UserManager::ServerVideoCoinRespEvent& UserManager::ServerVideoCoinRespEvent::Instance() {
    S();   // its value resets with the rest
    static ServerVideoCoinRespEvent instance;
    return instance;
}

void UserManager::ServerVideoCoinRespEvent::NotifyEvent(std::string serverVideoCoinType) {
    // Overwrites the previous reply: there is one instance, so the value stays readable until the
    // next reply or a reset.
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
    ResetState();
    // ResetState() leaves the id alone, so it is set back here, through the storage.
    SetUserID(std::string(DefaultUserId));
}

} // namespace Quillfen
