// A host that only records what the bridge sent, and whether a request of its kind already
// waited for an answer at the moment of sending.
#pragma once

#include "host/HostRequestType.h"
#include "host/IHostTransport.h"
#include "host/KoSdkMgr.h"

#include <string>
#include <vector>

namespace Quillfen::Test {

struct SentRequest {
    int type;
    std::string eval;
    bool waiting;
};

class RecordingHost final : public IHostTransport {
public:
    void Send(int type, const std::string& eval) override {
        sent.push_back({type, eval, KoSdkMgr::IsWaiting(static_cast<HostRequestType>(type))});
    }
    std::vector<SentRequest> sent;
};

} // namespace Quillfen::Test
