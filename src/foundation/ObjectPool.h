// A pool on a stack: Get pops the most recently returned object or makes one with createFunc.
// Objects given back to a full pool, and every waiting object on Clear (or destruction), go to
// actionOnDestroy; pass one that frees them when the pool's objects are its own to free.
#pragma once

#include "foundation/ArgumentError.h"
#include "foundation/ArgumentNullError.h"
#include "foundation/IObjectPool.h"
#include "foundation/InvalidOperationError.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace Quillfen {

template <class T>
class ObjectPool final : public IObjectPool<T> {
public:
    using CreateFunc = std::function<T*()>;
    using Action = std::function<void(T*)>;

    explicit ObjectPool(CreateFunc createFunc, Action actionOnGet = {}, Action actionOnRelease = {},
                        Action actionOnDestroy = {}, bool collectionCheck = true, int defaultCapacity = 10,
                        int maxSize = 10000)
        : _createFunc(std::move(createFunc)),
          _actionOnGet(std::move(actionOnGet)),
          _actionOnRelease(std::move(actionOnRelease)),
          _actionOnDestroy(std::move(actionOnDestroy)),
          _maxSize(maxSize),
          _collectionCheck(collectionCheck) {
        if (!_createFunc) throw ArgumentNullError("createFunc");
        if (maxSize <= 0) throw ArgumentError("Max Size must be greater than 0", "maxSize");
        if (defaultCapacity < 0) throw ArgumentError("Default capacity must not be negative", "defaultCapacity");
        _stack.reserve(static_cast<std::size_t>(defaultCapacity));
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    ~ObjectPool() override { Clear(); }

    int CountAll() const { return _countAll; }                        // made since the last Clear
    int CountActive() const { return _countAll - CountInactive(); }   // handed out and not back
    int CountInactive() const override { return static_cast<int>(_stack.size()); }
    const std::vector<T*>& Stack() const { return _stack; }           // waiting objects, top last

    T* Get() override {
        T* element;
        if (!_stack.empty()) {
            element = _stack.back();
            _stack.pop_back();
        } else {
            element = _createFunc();
            ++_countAll;
        }
        if (_actionOnGet) _actionOnGet(element);
        return element;
    }

    PooledObject<T> Get(T*& value) override {
        value = Get();
        return PooledObject<T>(value, this);
    }

    void Release(T* element) override {
        // A null in the stack would be handed out later as if it were an object.
        if (!element) throw ArgumentNullError("element");
        if (_collectionCheck && !_stack.empty() && std::find(_stack.begin(), _stack.end(), element) != _stack.end())
            throw InvalidOperationError("Trying to release an object that has already been released to the pool.");
        if (_actionOnRelease) _actionOnRelease(element);
        if (CountInactive() < _maxSize)
            _stack.push_back(element);
        else if (_actionOnDestroy)
            _actionOnDestroy(element);
    }

    void Clear() override {
        if (_actionOnDestroy)
            for (auto it = _stack.rbegin(); it != _stack.rend(); ++it) _actionOnDestroy(*it);
        _stack.clear();
        _countAll = 0;
    }

    void Dispose() { Clear(); }

private:
    std::vector<T*> _stack;
    CreateFunc _createFunc;
    Action _actionOnGet, _actionOnRelease, _actionOnDestroy;
    int _countAll = 0;
    int _maxSize;
    bool _collectionCheck;
};

} // namespace Quillfen
