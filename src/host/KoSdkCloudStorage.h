// The storage's cloud: every upload of the cache goes to the host as a save request.
#pragma once

#include "storage/CloudStorage.h"

namespace Quillfen {

class KoSdkCloudStorage final : public CloudStorage {
public:
    bool SaveUserData(const std::string& json) override;
};

} // namespace Quillfen
