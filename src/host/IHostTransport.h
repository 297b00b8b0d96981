// The handle through which the bridge reaches a host: one request as (type code, eval text).
// An Android host would forward both to its bridge class's static entry method; the development
// host answers inside this process. Replies never come back through here: the host sends them
// as messages to the "KoSdkMgr" scene object, on a later frame.
#pragma once

#include <string>

namespace Quillfen {

class IHostTransport {
public:
    virtual ~IHostTransport() = default;
    virtual void Send(int type, const std::string& eval) = 0;   // must not reply inside this call
};

} // namespace Quillfen
