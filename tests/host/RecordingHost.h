// A host that only records what the bridge sent, and whether a callback was already recorded
// under the request's type code at the moment of sending.
#pragma once

#include "host/IHostTransport.h"
#include "host/KoSdkMgr.h"

#include <string>
#include <vector>

namespace Quillfen::Test {

struct SentRequest {
    int type;
    std::string eval;
    bool callbackRecorded;
};

class RecordingHost final : public IHostTransport {
public:
    void Send(int type, const std::string& eval) override {
        sent.push_back({type, eval, KoSdkMgr::CallbackDict().contains(type)});
    }
    std::vector<SentRequest> sent;
};

} // namespace Quillfen::Test
