/*
 * Checks that UserManager falls back to a default user until an id is set, and that the video coin
 * event delivers its type to a subscriber. The handler is a free function, so it passes what it
 * received to the test through a file-level string.
 */
#include "host/UserManager.h"
#include "support/QuillfenTest.h"

namespace Quillfen::Test {
namespace {

std::string s_coinType;
void OnCoin(const EventBase& e) {
    // The downcast holds because OnCoin is subscribed to this one event type.
    s_coinType = static_cast<const UserManager::ServerVideoCoinRespEvent&>(e).ServerVideoCoinType;
}

class UserManagerTest : public QuillfenTest {};

TEST_F(UserManagerTest, KeepsTheDefaultsUntilTheHostReportsAnId) {
    EXPECT_EQ(UserManager::UserID(), std::optional<std::string>("user1"));
    EXPECT_EQ(UserManager::UserName(), "用户1");
    UserManager::SetUserID(std::string("host-42"));
    EXPECT_EQ(UserManager::UserID(), std::optional<std::string>("host-42"));
    UserManager::ResetForTest();
    EXPECT_EQ(UserManager::UserID(), std::optional<std::string>("user1"));
}

TEST_F(UserManagerTest, TheVideoCoinReplyCarriesItsTypeInTheSharedInstance) {
    EventManager::Subscribe<UserManager::ServerVideoCoinRespEvent>(EventHandler::Of(&OnCoin));
    UserManager::ServerVideoCoinRespEvent::NotifyEvent("double");
    EXPECT_EQ(s_coinType, "double");
    // The type is still readable from the shared instance after the notification has returned.
    EXPECT_EQ(UserManager::ServerVideoCoinRespEvent::Instance().ServerVideoCoinType, "double");
}

} // namespace
} // namespace Quillfen::Test
