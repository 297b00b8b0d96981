/*
 * Forwards each upload to the bridge and returns its answer unchanged.
 */
#include "host/KoSdkCloudStorage.h"

#include "host/KoSdkMgr.h"

namespace Quillfen {

bool KoSdkCloudStorage::SaveUserData(const std::string& json) { return KoSdkMgr::SaveUserData(json); }

} // namespace Quillfen
