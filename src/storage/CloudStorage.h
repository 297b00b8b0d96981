// Where the storage hands the cloud copy after every save: the host bridge implements it.
// The storage never waits for an answer; the download comes back through
// StorageHelper::UpdateServerStorageData, the answer to an upload through OnUploadAnswered.
#pragma once

#include <string>

namespace Quillfen {

class CloudStorage {
public:
    virtual ~CloudStorage() = default;
    // json: the whole cache envelope. True when a host took it and will answer through
    // StorageHelper::OnUploadAnswered; false when no answer will come.
    virtual bool SaveUserData(const std::string& json) = 0;
};

} // namespace Quillfen
