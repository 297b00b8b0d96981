// A scope handle on a pooled object: when it goes out of scope (or on Dispose) the object goes back
// to the pool it came from. Move-only; a moved-from handle gives nothing back.
//     ListPool<int>::Pool().Get(ids) ... or: auto scope = GenericPool<Foo>::Get(foo);
#pragma once

#include "foundation/ZLog.h"

#include <exception>
#include <utility>

namespace Quillfen {

template <class T>
class IObjectPool;

template <class T>
class PooledObject {
public:
    PooledObject(T* toReturn, IObjectPool<T>* pool) : _toReturn(toReturn), _pool(pool) {}
    PooledObject(PooledObject&& other) noexcept
        : _toReturn(std::exchange(other._toReturn, nullptr)), _pool(std::exchange(other._pool, nullptr)) {}
    PooledObject& operator=(PooledObject&& other) noexcept {
        if (this != &other) {
            DisposeQuietly();
            _toReturn = std::exchange(other._toReturn, nullptr);
            _pool = std::exchange(other._pool, nullptr);
        }
        return *this;
    }
    PooledObject(const PooledObject&) = delete;
    PooledObject& operator=(const PooledObject&) = delete;
    ~PooledObject() { DisposeQuietly(); }

    // Gives the object back now; a pool's refusal (already given back) raises here.
    void Dispose() {
        IObjectPool<T>* pool = std::exchange(_pool, nullptr);
        T* item = std::exchange(_toReturn, nullptr);
        if (pool && item) pool->Release(item);
    }

private:
    // A destructor must not throw: a refusal at scope end is logged instead.
    void DisposeQuietly() noexcept {
        try {
            Dispose();
        } catch (const std::exception& e) {
            ZLog::E("ZZ[PooledObject]", e.what());
        }
    }

    T* _toReturn = nullptr;
    IObjectPool<T>* _pool = nullptr;
};

} // namespace Quillfen
