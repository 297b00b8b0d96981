// Makes a button breathe: switches on the animation player on its own object, whose template
// loops the breathing clip. The clip is a resource; this only makes sure it runs.
#pragma once

#include "engine/AnimationPlayer.h"
#include "engine/Component.h"

#include <string_view>

namespace Quillfen {

class TrickButtonBreath : public Engine::Component {
public:
    static constexpr std::string_view TAG = "ZZ[TrickButtonBreath]";

    bool IsTrickOn() const { return true; }
    Engine::AnimationPlayer* Animator() const { return _animator; }

    void Awake() override;

private:
    Engine::AnimationPlayer* _animator = nullptr;
};

} // namespace Quillfen
