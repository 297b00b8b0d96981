// The stand-in for a video advert: a picture and a text for 30 seconds of real time, then a skip
// button. Game time stands still while it is shown and goes back to its old speed when it goes.
#pragma once

#include "engine/Image.h"
#include "engine/Label.h"
#include "ui/UIBase.h"

#include <string>
#include <vector>

namespace Quillfen {

class FakeVideoAdUI : public UIBase {
public:
    static constexpr std::string_view TAG = "ZZ[FakeVideoAdUI]";
    static constexpr int SkipArg = 0;   // the skip button, shown once the advert may end

    int LeftSeconds() const { return _leftSeconds; }
    void SetLeftSeconds(int value);   // a new value shows as "{0}s"
    int VideoType() const { return _videoType; }
    float TimeLeft() const { return _timer; }

    void ReadSettings(const nlohmann::json& settings) override;   // "_fakeAdSpList": picture paths
    void OnUIAwake() override;
    void OnUIOpen() override;
    void OnUIStart() override;
    void Update(float dt) override;
    void OnButtonClickEvent(int arg) override;
    bool OnBackKey() override;
    void OnUIDestroy() override;

private:
    Engine::Label* _content = nullptr;
    Engine::SceneObject* _skipBtnGO = nullptr;
    Engine::Label* _timeTMP = nullptr;
    std::vector<std::string> _fakeAdSpList;
    Engine::Image* _fakeAdImg = nullptr;
    float _timer = 0;
    float _totalTime = 30;
    int _videoType = 0;
    int _leftSeconds = 0;
    float _cacheTimeScale = 1;
    bool _timeStopped = false;   // this advert set the time scale to 0
};

} // namespace Quillfen
