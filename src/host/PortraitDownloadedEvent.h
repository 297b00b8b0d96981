// Published once per finished portrait download; receivers look the picture up by Url.
// Instances come from the generic pool: GetInstance() takes one, Release() gives it back.
#pragma once

#include "foundation/EventBase.h"

#include <string>

namespace Quillfen {

class PortraitDownloadedEvent final : public EventBase {
public:
    std::string Url;

    static PortraitDownloadedEvent* GetInstance();
    void Release();
};

} // namespace Quillfen
