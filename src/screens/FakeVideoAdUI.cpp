#include "screens/FakeVideoAdUI.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "foundation/Extensions.h"
#include "ui/UIHelper.h"

#include <cmath>

namespace Quillfen {

void FakeVideoAdUI::ReadSettings(const nlohmann::json& settings) {
    _fakeAdSpList = ReadTextList(settings, "_fakeAdSpList", "picture paths");
}

void FakeVideoAdUI::OnUIAwake() {
    _content = FindNodeComponent<Engine::Label>("_content");
    _skipBtnGO = FindNode("_skipBtnGO");
    _timeTMP = FindNodeComponent<Engine::Label>("_timeTMP");
    _fakeAdImg = FindNodeComponent<Engine::Image>("_fakeAdImg");
}

void FakeVideoAdUI::OnUIOpen() {
    UIBase::OnUIOpen();
    _videoType = ExtraParam() ? ExtraParam()->GetExtra<int>("videoType") : 0;
    const int n = Engine::Random::Range(1, 21);
    const std::string path = Engine::Resources::Join("art", std::to_string(n));
    Engine::ResourceResult text = Engine::Resources::Load(path, Engine::ResourceKind::Text);
    if (!text) ZLog::E(TAG, text.error);
    if (_content) _content->SetText(text ? text.data : std::string());
    if (auto picture = Extensions::RandomItem(_fakeAdSpList); picture && _fakeAdImg) _fakeAdImg->sprite = *picture;
    // A second open while the advert runs would otherwise remember the stopped clock and keep the
    // game frozen after the advert goes.
    if (!_timeStopped) _cacheTimeScale = Engine::Engine::Instance().TimeScale();
}

void FakeVideoAdUI::OnUIStart() {
    Engine::Engine::Instance().SetTimeScale(0);
    _timeStopped = true;
    _timer = _totalTime;
    SetLeftSeconds(static_cast<int>(_totalTime));
    if (_skipBtnGO) _skipBtnGO->SetActive(false);
    if (_timeTMP) _timeTMP->Object().SetActive(true);
    UIHelper::CloseUI(UINameCode::LoadingMaskUI);
}

void FakeVideoAdUI::Update(float /*dt*/) {
    _timer -= Engine::Engine::Instance().UnscaledDeltaTime();
    SetLeftSeconds(static_cast<int>(std::trunc(_timer)));
    if (_timer < 0) {
        if (_skipBtnGO) _skipBtnGO->SetActive(true);
        if (_timeTMP) _timeTMP->Object().SetActive(false);
    }
}

void FakeVideoAdUI::SetLeftSeconds(int value) {
    if (value == _leftSeconds) return;
    _leftSeconds = value;
    if (_timeTMP) _timeTMP->SetText(std::to_string(value) + "s");
}

void FakeVideoAdUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    DestroySelf();
}

// Back skips the advert only once the skip button shows; before that it is swallowed, so that the
// screen beneath does not close under the advert.
bool FakeVideoAdUI::OnBackKey() {
    if (_skipBtnGO && _skipBtnGO->ActiveSelf()) OnButtonClickEvent(SkipArg);
    return true;
}

void FakeVideoAdUI::OnUIDestroy() {
    UIBase::OnUIDestroy();
    Engine::Engine::Instance().SetTimeScale(_cacheTimeScale);
}

} // namespace Quillfen
