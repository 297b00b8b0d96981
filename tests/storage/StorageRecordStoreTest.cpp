/*
 * Checks that a StorageRecordStore installed behind RecordStore keeps records in the user's files
 * and passes server downloads on to subscribers. The store is reached through static calls, so
 * each test installs one before using RecordStore and installs null as its last step.
 */
#include "foundation/RecordStore.h"
#include "foundation/TimerStorageData.h"
#include "storage/StorageRecordStore.h"
#include "storage/StorageTestSupport.h"

namespace Quillfen::Test {
namespace {

class StorageRecordStoreTest : public StorageFixture {};

TEST_F(StorageRecordStoreTest, KeepsRecordsInTheStorageAndRelaysDownloads) {
    auto store = std::make_shared<StorageRecordStore>();
    RecordStore::Install(store);
    int downloads = 0;
    int owner = 0;
    // The address of a local variable serves as the subscription key, and the same address ends
    // the subscription below.
    RecordStore::Current().SubscribeDownload(&owner, [&] { ++downloads; });

    RecordStore::Current().Save("TimerStorageData", {{"PlaySeconds", 12.5}});
    EXPECT_EQ(ReadFile(RecordPath("user1", "TimerStorageData")), R"({"PlaySeconds":12.5})");
    EXPECT_EQ(RecordStore::Load<nlohmann::ordered_json>("TimerStorageData")->at("PlaySeconds"), 12.5);

    StorageHelper::UpdateServerStorageData(R"({"TimerStorageData":"{\"PlaySeconds\":99.0}"})");
    EXPECT_EQ(downloads, 1);
    EXPECT_EQ(RecordStore::GetCacheData<nlohmann::ordered_json>("TimerStorageData")->at("PlaySeconds"), 99.0);

    RecordStore::Current().UnsubscribeDownload(&owner);
    // With the subscription gone, this second server update must leave the count at 1.
    StorageHelper::UpdateServerStorageData("{}");
    EXPECT_EQ(downloads, 1);
    RecordStore::Install(nullptr);
}

TEST_F(StorageRecordStoreTest, ARecordThatBreaksItsDeclarationIsSetAsideLikeAnyUnreadableRecord) {
    RecordStore::Install(std::make_shared<StorageRecordStore>());
    // 2.5 is a fraction where the declaration takes a whole number, so the load yields nothing and
    // the file moves to the ".unreadable-1" name.
    WriteFile(RecordPath("user1", "TimerStorageData"), R"({"LoginCount":2.5})");
    EXPECT_FALSE(RecordStore::Load<TimerStorageData>("TimerStorageData"));
    EXPECT_TRUE(log.Contains("TimerStorageData key \"LoginCount\" must be a whole number")) << log.Dump();
    EXPECT_FALSE(std::filesystem::exists(RecordPath("user1", "TimerStorageData")));
    EXPECT_TRUE(std::filesystem::exists(RecordPath("user1", "TimerStorageData.unreadable-1")));
    RecordStore::Install(nullptr);
}

} // namespace
} // namespace Quillfen::Test
