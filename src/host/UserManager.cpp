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

void UserManager::ResetForTest() { S() = State{}; }

} // namespace Quillfen
