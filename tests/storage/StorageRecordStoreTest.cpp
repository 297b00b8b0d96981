#include "foundation/RecordStore.h"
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
    RecordStore::Current().SubscribeDownload(&owner, [&] { ++downloads; });

    RecordStore::Current().Save("TimerStorageData", {{"PlaySeconds", 12.5}});
    EXPECT_EQ(ReadFile(RecordPath("user1", "TimerStorageData")), R"({"PlaySeconds":12.5})");
    EXPECT_EQ(RecordStore::Current().Load("TimerStorageData")->at("PlaySeconds"), 12.5);

    StorageHelper::UpdateServerStorageData(R"({"TimerStorageData":"{\"PlaySeconds\":99.0}"})");
    EXPECT_EQ(downloads, 1);
    EXPECT_EQ(RecordStore::Current().GetCacheData("TimerStorageData")->at("PlaySeconds"), 99.0);

    RecordStore::Current().UnsubscribeDownload(&owner);
    StorageHelper::UpdateServerStorageData("{}");
    EXPECT_EQ(downloads, 1);
    RecordStore::Install(nullptr);
}

} // namespace
} // namespace Quillfen::Test
