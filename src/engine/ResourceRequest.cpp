/*
 * Polls a future for a finished read and keeps its result for later calls.
 */
#include "engine/ResourceRequest.h"

#include "engine/Engine.h"

#include <stdexcept>
#include <utility>

namespace Quillfen::Engine {

ResourceRequest::ResourceRequest(std::future<ResourceResult> pending, std::uint64_t madeInFrame)
    : _pending(std::move(pending)), _madeInFrame(madeInFrame) {}

bool ResourceRequest::IsDone() {
    if (_done) return true;
    if (Engine::Instance().FrameCount() <= _madeInFrame) return false;
    // get() blocks until the worker is done and may be called once per future, so _done has to
    // guard it.
    _result = _pending.get();
    _done = true;
    return true;
}

const ResourceResult& ResourceRequest::Result() const {
    if (!_done) throw std::logic_error("ResourceRequest::Result before IsDone(): wait until IsDone() is true");
    return _result;
}

} // namespace Quillfen::Engine
