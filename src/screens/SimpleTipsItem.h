// One floating tip line: rises 200 units at a steady speed over 2 seconds of game time, then goes
// back to the pool that made it. The message label is on the item's first child.
#pragma once

#include "engine/Component.h"
#include "engine/Label.h"
#include "foundation/IObjectPool.h"

#include <string>
#include <string_view>

namespace Quillfen {

class SimpleTipsItem : public Engine::Component {
public:
    static constexpr std::string_view TAG = "ZZ[SimpleTipsItem]";

    IObjectPool<SimpleTipsItem>* Pool = nullptr;   // set by the pool that made it

    void PlayLinearFloat(const std::string& text);
    const std::string& Text() const;
    float Timer() const { return _timer; }
    float Distance() const { return _distance; }   // how far it rises, in canvas units

    void Awake() override;
    void Update(float dt) override;

private:
    void OnDisplayComplete();

    Engine::Label* _label = nullptr;
    float _timer = 0;
    float _duration = 2;
    float _distance = 200;
};

} // namespace Quillfen
