// The upload target while no host bridge is attached: it only logs what would have gone up.
#pragma once

#include "storage/CloudStorage.h"

#include <string>
#include <string_view>

namespace Quillfen {

class LoggingCloudStorage final : public CloudStorage {
public:
    static constexpr std::string_view TAG = "ZZ[LoggingCloudStorage]";

    bool SaveUserData(const std::string& json) override;   // false: nothing answers
    const std::string& LastUpload() const { return _last; }
    int UploadCount() const { return _count; }

private:
    std::string _last;
    int _count = 0;
};

} // namespace Quillfen
