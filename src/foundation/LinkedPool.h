// A pool on a singly linked chain: the most recently returned object is handed out first, and
// the chain's links are kept on a spare chain so that steady use allocates nothing. Objects it
// drops go to actionOnDestroy, as in ObjectPool.
#pragma once

#include "foundation/ArgumentError.h"
#include "foundation/ArgumentNullError.h"
#include "foundation/IObjectPool.h"
#include "foundation/InvalidOperationError.h"

#include <functional>
#include <utility>

namespace Quillfen {

// Objects travel between callers and a chain of waiting links. Release puts an object into a link
// at the head of that chain, and Get takes the head off, so both work at one end. The emptied link
// moves to the spare chain, where the next Release looks before it allocates. The optional actions
// run on the way out, on the way in and on dropping.
template <class T>
class LinkedPool final : public IObjectPool<T> {
public:
    using CreateFunc = std::function<T*()>;
    using Action = std::function<void(T*)>;

    explicit LinkedPool(CreateFunc createFunc, Action actionOnGet = {}, Action actionOnRelease = {},
                        Action actionOnDestroy = {}, bool collectionCheck = true, int maxSize = 10000)
        : _createFunc(std::move(createFunc)),
          _actionOnGet(std::move(actionOnGet)),
          _actionOnRelease(std::move(actionOnRelease)),
          _actionOnDestroy(std::move(actionOnDestroy)),
          _limit(maxSize),
          _collectionCheck(collectionCheck) {
        if (!_createFunc) throw ArgumentNullError("createFunc");
        // The limit counts waiting objects only; how many are handed out at once is not bounded.
        if (maxSize <= 0) throw ArgumentError("Max size must be greater than 0", "maxSize");
    }
    LinkedPool(const LinkedPool&) = delete;
    LinkedPool& operator=(const LinkedPool&) = delete;
    ~LinkedPool() override { Clear(); }

    int CountInactive() const override { return _countInactive; }

    T* Get() override {
        T* element;
        if (LinkedPoolItem* link = _poolFirst) {
            // Emptied here so that a link on the spare chain keeps no pointer to an object the
            // caller now holds.
            element = std::exchange(link->_value, nullptr);
            _poolFirst = link->_poolNext;
            link->_poolNext = _nextAvailableListItem;
            _nextAvailableListItem = link;
            --_countInactive;
        } else {
            element = _createFunc();
        }
        // Runs for new and reused objects alike.
        if (_actionOnGet) _actionOnGet(element);
        return element;
    }

    PooledObject<T> Get(T*& value) override {
        value = Get();
        return PooledObject<T>(value, this);
    }

    void Release(T* item) override {
        if (!item) throw ArgumentNullError("item");
        // Walks the whole waiting chain, so the cost of a checked Release grows with the number
        // waiting.
        if (_collectionCheck)
            for (LinkedPoolItem* link = _poolFirst; link; link = link->_poolNext)
                if (link->_value == item)
                    throw InvalidOperationError("Trying to release an object that has already been released to the pool.");
        // Runs before the limit is tested, so an object about to be dropped gets this action too,
        // then the destroy action.
        if (_actionOnRelease) _actionOnRelease(item);
        // With maxSize 2 and an empty pool, three releases in a row find counts 0, 1 and 2: two
        // objects are kept, the third is dropped.
        if (_countInactive < _limit) {
            LinkedPoolItem* link = _nextAvailableListItem;
            if (link)
                _nextAvailableListItem = link->_poolNext;
            else
                link = new LinkedPoolItem();
            link->_value = item;
            link->_poolNext = _poolFirst;
            _poolFirst = link;
            ++_countInactive;
        } else if (_actionOnDestroy) {
            _actionOnDestroy(item);
        }
    }

    void Clear() override {
        if (_actionOnDestroy)
            for (LinkedPoolItem* link = _poolFirst; link; link = link->_poolNext) _actionOnDestroy(link->_value);
        // Both heads end up null, so a second Clear, such as the destructor's after Dispose, finds
        // nothing to do.
        FreeChain(_poolFirst);
        FreeChain(_nextAvailableListItem);
        _countInactive = 0;
    }

    void Dispose() { Clear(); }

private:
    struct LinkedPoolItem {
        LinkedPoolItem* _poolNext = nullptr;
        T* _value = nullptr;
    };

    static void FreeChain(LinkedPoolItem*& head) {
        while (LinkedPoolItem* link = head) {
            // The head moves on before the delete, since the next pointer lives in the link being
            // freed.
            head = link->_poolNext;
            delete link;
        }
    }

    CreateFunc _createFunc;
    Action _actionOnGet, _actionOnRelease, _actionOnDestroy;
    int _limit;
    LinkedPoolItem* _poolFirst = nullptr;
    LinkedPoolItem* _nextAvailableListItem = nullptr;
    int _countInactive = 0;
    bool _collectionCheck;
};

} // namespace Quillfen
