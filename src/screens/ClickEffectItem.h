// A short animation played where the player tapped ("newAnimation" of its animation player), after
// which the item goes back to the pool that gave it out. MakePool gives the pool of copies of a
// template's item under a parent: checked, 10 made ahead of need, at most 10 kept.
#pragma once

#include "engine/AnimationPlayer.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Prefab.h"
#include "foundation/ObjectPool.h"

#include <memory>
#include <string_view>

namespace Quillfen {

class ClickEffectItem : public Engine::Component {
public:
    static constexpr std::string_view TAG = "ZZ[ClickEffectItem]";
    static constexpr std::string_view AnimationName = "newAnimation";
    static constexpr int PoolCapacity = 10;
    static constexpr int PoolMaxSize = 10;

    IObjectPool<ClickEffectItem>* Pool = nullptr;   // set by the pool that made it

    // Items are copies of prefab (a ClickEffectItem at its root) under parent; the pool destroys
    // the ones it drops. The owner sets tearingDown (it outlives the pool) in its destructor,
    // when the children are gone already and must not be touched.
    static std::unique_ptr<ObjectPool<ClickEffectItem>> MakePool(Engine::Prefab prefab, Engine::SceneObject& parent,
                                                                 const bool& tearingDown);

    void PlayAnimation(Engine::Vec2 anchorPosition);
    void OnAnimationComplete();
    Engine::AnimationPlayer* Animator() const { return _animator; }

    void Awake() override;

private:
    Engine::AnimationPlayer* _animator = nullptr;
};

} // namespace Quillfen
