// A pool of scene objects copied from a template (_prefab) as children of the pool's own object:
// active while handed out, inactive while waiting. Items die with the pool's object, or on Clear.
// Items are destroyed only through the pool (Clear, or a full pool) or with the pool's object.
#pragma once

#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "foundation/CustomPoolGO.h"
#include "foundation/InvalidOperationError.h"
#include "foundation/ObjectPool.h"

#include <concepts>
#include <memory>
#include <utility>

namespace Quillfen {

template <std::derived_from<CustomPoolGO> T>
class CustomGOPool : public Engine::Component {
public:
    static constexpr int kDefaultCapacity = 10;
    static constexpr int kMaxSize = 100;

    ~CustomGOPool() override { _tearingDown = true; }   // the children went first: the pool must not touch them

    void SetPrefab(Engine::Prefab prefab) { _prefab = std::move(prefab); }

    ObjectPool<CustomPoolGO>& Pool() {
        if (!_pool) {
            _pool = std::make_unique<ObjectPool<CustomPoolGO>>(
                [this]() -> CustomPoolGO* { return OnCreateItem(); },
                [this](CustomPoolGO* obj) { OnGetItem(obj); },
                [this](CustomPoolGO* obj) { OnReleaseItem(obj); },
                [this](CustomPoolGO* obj) {
                    if (!_tearingDown) OnDestroyItem(obj);
                },
                true, kDefaultCapacity, kMaxSize);
        }
        return *_pool;
    }

    T* GetItem() { return static_cast<T*>(Pool().Get()); }   // this pool only ever holds T
    void ReleaseItem(T* item) { Pool().Release(item); }
    void Clear() { Pool().Clear(); }

protected:
    virtual void OnDestroyItem(CustomPoolGO* obj) {
        obj->SetPool(nullptr);
        Engine::SceneObject::Destroy(&obj->Object());
    }
    virtual void OnReleaseItem(CustomPoolGO* obj) { obj->Object().SetActive(false); }
    virtual void OnGetItem(CustomPoolGO* obj) { obj->Object().SetActive(true); }
    virtual T* OnCreateItem() {
        if (!_prefab)
            throw InvalidOperationError("CustomGOPool on " + Object().Path() + " has no prefab; call SetPrefab first.");
        Engine::SceneObject* copy = _prefab.Instantiate(&Object());
        T* item = copy ? copy->GetComponent<T>() : nullptr;
        if (!item) {
            Engine::SceneObject::Destroy(copy);
            throw InvalidOperationError("CustomGOPool on " + Object().Path() +
                                        ": the prefab's root lacks the pooled component; add it to the template.");
        }
        item->SetPool(&Pool(), &Life());
        return item;
    }

private:
    Engine::Prefab _prefab;
    bool _tearingDown = false;
    std::unique_ptr<ObjectPool<CustomPoolGO>> _pool;   // after _tearingDown: destroyed before it
};

} // namespace Quillfen
