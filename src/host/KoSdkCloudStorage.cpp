#include "host/KoSdkCloudStorage.h"

#include "host/KoSdkMgr.h"

namespace Quillfen {

void KoSdkCloudStorage::SaveUserData(const std::string& json) { KoSdkMgr::SaveUserData(json); }

} // namespace Quillfen
