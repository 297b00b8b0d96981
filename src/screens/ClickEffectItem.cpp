/*
 * Plays a short click effect at a given point and hands the item back to its pool when the clip
 * ends. MakePool builds that pool from a template and gives each new item a pointer to it;
 * PlayAnimation then leads to OnAnimationComplete, which releases the item.
 */
#include "screens/ClickEffectItem.h"

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "foundation/InvalidOperationError.h"
#include "foundation/ZLog.h"

#include <string>

namespace Quillfen {

void ClickEffectItem::Awake() {
    _animator = Object().GetComponent<Engine::AnimationPlayer>();
    if (!_animator) ZLog::E(TAG, "template " + Object().Name() + " lacks an AnimationPlayer beside the ClickEffectItem");
}

void ClickEffectItem::PlayAnimation(Engine::Vec2 anchorPosition) {
    Object().SetActive(true);
    Object().Rect().anchoredPosition = anchorPosition;
    if (!_animator) {
        OnAnimationComplete();   // nothing to show: straight back
        return;
    }
    Engine::Ref<ClickEffectItem> self(this);
    _animator->PlayOnce(AnimationName, [self] {
        if (self) self->OnAnimationComplete();
    });
}

void ClickEffectItem::OnAnimationComplete() {
    // The pool's release callback switches the object off, so the active test keeps an item that
    // is already back from being released twice.
    if (Pool && Object().ActiveSelf()) Pool->Release(this);
}

std::unique_ptr<ObjectPool<ClickEffectItem>> ClickEffectItem::MakePool(Engine::Prefab prefab, Engine::SceneObject& parent,
                                                                       const bool& tearingDown) {
    if (!prefab) throw InvalidOperationError("ClickEffectItem::MakePool under " + parent.Path() + ": no item template");
    // The create callback keeps only a raw pointer to the parent, so it checks this watch before
    // using it.
    auto parentLife = parent.Life().Watch();
    // The flag is kept by address and read when an item is destroyed, so the caller's variable
    // must outlive the pool.
    const bool* gone = &tearingDown;
    // The create callback has to exist before the pool whose address it hands out. This shared
    // cell bridges the gap: it is null until the pool is built, and items created after that read
    // the real address from it.
    auto self = std::make_shared<IObjectPool<ClickEffectItem>*>(nullptr);   // the pool, once made
    Engine::SceneObject* at = &parent;
    auto create = [prefab = std::move(prefab), at, parentLife, self]() -> ClickEffectItem* {
        if (parentLife.expired()) throw InvalidOperationError("ClickEffectItem pool: its parent is gone");
        Engine::SceneObject* copy = prefab.Instantiate(at);
        ClickEffectItem* item = copy ? copy->GetComponent<ClickEffectItem>() : nullptr;
        if (!item) {
            // The unusable copy is removed before the throw, or it would stay under the parent.
            Engine::SceneObject::Destroy(copy);
            throw InvalidOperationError("ClickEffectItem pool under " + at->Path() +
                                        ": the item template lacks a ClickEffectItem at its root");
        }
        item->Pool = *self;
        return item;
    };
    auto pool = std::make_unique<ObjectPool<ClickEffectItem>>(
        std::move(create), [](ClickEffectItem* item) { item->Object().SetActive(true); },
        [](ClickEffectItem* item) { item->Object().SetActive(false); },
        [gone](ClickEffectItem* item) {
            if (*gone) return;   // the items went with their parent already
            // Cleared before the destroy, so a late OnAnimationComplete finds no pool to release
            // to.
            item->Pool = nullptr;
            Engine::SceneObject::Destroy(&item->Object());
        },
        true, PoolCapacity, PoolMaxSize);
    *self = pool.get();
    return pool;
}

} // namespace Quillfen
