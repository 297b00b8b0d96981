/*
 * Keeps the last envelope and a running count; returning false means StorageHelper queues no
 * pending upload.
 */
#include "storage/LoggingCloudStorage.h"

#include "foundation/ZLog.h"

namespace Quillfen {

bool LoggingCloudStorage::SaveUserData(const std::string& json) {
    _last = json;
    ++_count;
    ZLog::D(TAG, "SaveUserData (no host attached), " + std::to_string(json.size()) + " bytes");
    return false;
}

} // namespace Quillfen
