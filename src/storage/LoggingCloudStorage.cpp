#include "storage/LoggingCloudStorage.h"

#include "foundation/ZLog.h"

namespace Quillfen {

void LoggingCloudStorage::SaveUserData(const std::string& json) {
    _last = json;
    ++_count;
    ZLog::D(TAG, "SaveUserData (no host attached), " + std::to_string(json.size()) + " bytes");
}

} // namespace Quillfen
