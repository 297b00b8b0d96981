// One shared pool per collection type, made on first use: collections made empty with new,
// handed out as pointers, and emptied (capacity kept) when given back. The pool deletes the ones it drops.
//     std::vector<int>* ids = ListPool<int>::Get(); ... ListPool<int>::Release(ids);
#pragma once

#include "engine/ResetRegistry.h"
#include "foundation/ObjectPool.h"

namespace Quillfen {

template <class TCollection, class TItem>
class CollectionPool {
public:
    using Item = TItem;

    CollectionPool() = delete;

    static TCollection* Get() { return Pool().Get(); }
    static PooledObject<TCollection> Get(TCollection*& value) { return Pool().Get(value); }
    static void Release(TCollection* toRelease) { Pool().Release(toRelease); }

    static ObjectPool<TCollection>& Pool() {
        if (!s_pool) {
            s_pool = new ObjectPool<TCollection>([] { return new TCollection(); }, {},
                                                 [](TCollection* c) { c->clear(); },
                                                 [](TCollection* c) { delete c; }, true, 10, 10000);
            static const Engine::ResetRegistry::Entry reset(&CollectionPool::ResetForTest);
        }
        return *s_pool;
    }
    static void ResetForTest() { Pool().Clear(); }

private:
    static inline ObjectPool<TCollection>* s_pool = nullptr;
};

} // namespace Quillfen
