/*
 * Enables the animation player found on its own object, or logs the object's name when there is
 * none.
 */
#include "screens/TrickButtonBreath.h"

#include "engine/SceneObject.h"
#include "foundation/ZLog.h"

namespace Quillfen {

void TrickButtonBreath::Awake() {
    _animator = Object().GetComponent<Engine::AnimationPlayer>();
    if (!_animator) {
        ZLog::E(TAG, "template " + Object().Name() + " lacks an AnimationPlayer beside TrickButtonBreath");
        return;
    }
    _animator->SetEnabled(true);
}

} // namespace Quillfen
