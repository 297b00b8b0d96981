// One shared pool per type T, made on first use: objects made with new T(), handed out as T*,
// to be given back with Release. Waiting objects belong to the pool; it deletes the ones it drops.
// Giving back an object that is already waiting raises InvalidOperationError.
#pragma once

#include "engine/ResetRegistry.h"
#include "foundation/ObjectPool.h"

namespace Quillfen {

template <class T>
class GenericPool {
public:
    GenericPool() = delete;

    static T* Get() { return Pool().Get(); }
    static PooledObject<T> Get(T*& value) { return Pool().Get(value); }
    static void Release(T* toRelease) { Pool().Release(toRelease); }

    static ObjectPool<T>& Pool() {
        if (!s_pool) {
            s_pool = new ObjectPool<T>([] { return new T(); }, {}, {}, [](T* item) { delete item; }, true, 10, 10000);
            static const Engine::ResetRegistry::Entry reset(&GenericPool::ResetForTest);
        }
        return *s_pool;
    }
    static void ResetForTest() { Pool().Clear(); }   // frees the waiting objects, counts from 0

private:
    static inline ObjectPool<T>* s_pool = nullptr;   // never freed: objects may come back during exit
};

} // namespace Quillfen
