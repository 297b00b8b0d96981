// Base of pooled scene objects: the component knows the pool that made it and gives itself back
// through it. Pool() turns null when the pool's own component is gone, so an item that outlives
// its pool never reaches freed memory.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "foundation/IObjectPool.h"

#include <memory>

namespace Quillfen {

class CustomPoolGO : public Engine::Component {
public:
    IObjectPool<CustomPoolGO>* Pool() const {
        if (_hasOwner && _poolLife.expired()) return nullptr;
        return _pool;
    }
    // Set by the pool that makes the item; owner is the life of the component holding that pool.
    void SetPool(IObjectPool<CustomPoolGO>* pool, const Engine::LifeToken* owner = nullptr) {
        _pool = pool;
        _hasOwner = pool && owner;
        _poolLife = _hasOwner ? owner->Watch() : std::weak_ptr<const void>();
    }

private:
    IObjectPool<CustomPoolGO>* _pool = nullptr;
    std::weak_ptr<const void> _poolLife;
    bool _hasOwner = false;
};

} // namespace Quillfen
