// Where the storage hands the cloud copy after every save: the host bridge implements it.
// The storage never waits for an answer; the download comes back through
// StorageHelper::UpdateServerStorageData.
#pragma once

#include <string>

namespace Quillfen {

class CloudStorage {
public:
    virtual ~CloudStorage() = default;
    virtual void SaveUserData(const std::string& json) = 0;   // json: the whole cache envelope
};

} // namespace Quillfen
