// A pool of objects of class T, handed out as T*. While an object waits in a pool the pool holds
// it; once handed out it is the caller's until given back. A pool never frees an object itself:
// what it drops (full pool, Clear) goes to its destroy action. Main thread only; no locks.
#pragma once

#include "foundation/PooledObject.h"

namespace Quillfen {

template <class T>
class IObjectPool {
public:
    virtual ~IObjectPool() = default;

    virtual int CountInactive() const = 0;         // objects waiting in the pool
    virtual T* Get() = 0;                          // the most recently returned object, or a new one
    virtual PooledObject<T> Get(T*& value) = 0;    // the same, stored in value; the handle gives it back
    virtual void Release(T* element) = 0;          // gives an object back
    virtual void Clear() = 0;                      // drops every waiting object
};

} // namespace Quillfen
