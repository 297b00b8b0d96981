// GenericPool without the check for objects given back twice: such an object waits twice and may
// later be handed out twice. Because of that the pool never deletes an object it drops when full
// (it may still be waiting); only a reset frees the waiting ones, each once.
#pragma once

#include "engine/ResetRegistry.h"
#include "foundation/ObjectPool.h"

#include <algorithm>
#include <vector>

namespace Quillfen {

template <class T>
class UnsafeGenericPool {
public:
    UnsafeGenericPool() = delete;

    static T* Get() { return Pool().Get(); }
    static PooledObject<T> Get(T*& value) { return Pool().Get(value); }
    static void Release(T* toRelease) { Pool().Release(toRelease); }

    static ObjectPool<T>& Pool() {
        if (!s_pool) {
            s_pool = new ObjectPool<T>([] { return new T(); }, {}, {}, {}, false, 10, 10000);
            static const Engine::ResetRegistry::Entry reset(&UnsafeGenericPool::ResetForTest);
        }
        return *s_pool;
    }
    static void ResetForTest() {
        std::vector<T*> waiting = Pool().Stack();
        std::sort(waiting.begin(), waiting.end());
        waiting.erase(std::unique(waiting.begin(), waiting.end()), waiting.end());
        Pool().Clear();
        for (T* item : waiting) delete item;
    }

private:
    static inline ObjectPool<T>* s_pool = nullptr;   // never freed: objects may come back during exit
};

} // namespace Quillfen
