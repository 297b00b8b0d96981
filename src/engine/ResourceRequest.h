// One asynchronous resource read. The file is read on a worker thread, but the request reports
// done no earlier than the frame after the one it was made in, so a run is the same every time.
// Poll it from a routine: while (!request->IsDone()) co_await NextFrame{};
#pragma once

#include "engine/ResourceResult.h"

#include <cstdint>
#include <future>

namespace Quillfen::Engine {

class ResourceRequest {
public:
    ResourceRequest(std::future<ResourceResult> pending, std::uint64_t madeInFrame);
    ResourceRequest(const ResourceRequest&) = delete;
    ResourceRequest& operator=(const ResourceRequest&) = delete;

    // False in the frame the request was made in; from the next frame on it waits for the read.
    bool IsDone();
    // The result once IsDone() is true; until then it throws std::logic_error.
    const ResourceResult& Result() const;

private:
    std::future<ResourceResult> _pending;
    std::uint64_t _madeInFrame;
    ResourceResult _result;
    bool _done = false;
};

} // namespace Quillfen::Engine
