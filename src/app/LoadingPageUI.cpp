/*
 * Drives one loading page through a static reference that the page sets when it awakes. Progress
 * reaches the bar and its label through SetProgress, whether set directly or by the fake-loading
 * tween. That tween sits in one static slot, so showing, hiding or starting another animation
 * kills the old one first. If no page exists, FakeLoading opens one in a routine and then calls
 * itself again.
 */
#include "app/LoadingPageUI.h"

#include "engine/ResetRegistry.h"
#include "foundation/CoroutineExecuter.h"
#include "foundation/ZLog.h"
#include "ui/UIHelper.h"

#include <algorithm>
#include <cmath>

namespace Quillfen {

void LoadingPageUI::ResetForTest() {
    ClearFakeLoadingTween();
    s_instance.Reset();
}

void LoadingPageUI::OnUIAwake() {
    UIBase::OnUIAwake();
    _progressSlider = FindNodeComponent<Engine::Image>("ProgressSlider");
    _progressText = FindNodeComponent<Engine::Label>("ProgressText");
    _tipText = FindNodeComponent<Engine::Label>("TipText");
    static const Engine::ResetRegistry::Entry reset(&LoadingPageUI::ResetForTest);
    s_instance = this;
}

void LoadingPageUI::OnUIOpen() {
    UIBase::OnUIOpen();
    const UIExtraParam* bag = ExtraParam();
    SetProgress(bag ? bag->GetExtra<float>("progress") : 0.0f);
    const std::string* tip = bag ? bag->FindExtra<std::string>("tipText") : nullptr;
    if (_tipText) _tipText->SetText(tip ? *tip : std::string());
}

std::string LoadingPageUI::FormatPercent(float value) {
    // Halves round away from zero, as the "0%" pattern does.
    return std::to_string(std::lround(static_cast<double>(value) * 100.0)) + "%";
}

void LoadingPageUI::SetProgress(float value) {
    // NaN is caught first because clamp would let it through to the bar and the rounding.
    _progress = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    if (_progressSlider) _progressSlider->SetFillAmount(_progress);
    if (_progressText) _progressText->SetText(FormatPercent(_progress));
}

void LoadingPageUI::Show(float progress) {
    LoadingPageUI* page = s_instance.Get();
    if (!page) {
        ZLog::E(TAG, "Show; s_instance==null; 这是不可能的,除非把ui销毁了");
        UIHelper::OpenUI(UINameCode::LoadingPageUI);
        return;
    }
    // A tween left running would overwrite this progress at its next step.
    ClearFakeLoadingTween();
    page->SetProgress(progress);
    page->Object().SetActive(true);
}

void LoadingPageUI::Hide() {
    ClearFakeLoadingTween();
    if (LoadingPageUI* page = s_instance.Get()) {
        page->Object().SetActive(false);
        page->SetProgress(0);
    }
}

void LoadingPageUI::FakeLoading(float from, float to, float duration, bool isHideOnFinish) {
    LoadingPageUI* page = s_instance.Get();
    if (!page) {
        // The call returns at once; the animation starts only after the page has opened.
        CoroutineExecuter::Instance().StartRoutine(OpenFakeLoading(from, to, duration, isHideOnFinish));
        return;
    }
    ClearFakeLoadingTween();
    page->SetProgress(from);
    s_fakeLoadingTween = Engine::Tween::To(
                             [](float v) {
                                 if (LoadingPageUI* p = s_instance.Get()) p->SetProgress(v);
                             },
                             page->Progress(), to, duration)
                             .SetLink(&page->Object())
                             .OnComplete([isHideOnFinish] {
                                 // The slot is emptied even when the page stays up, leaving the
                                 // bar at its final value; Hide would set it back to 0.
                                 ClearFakeLoadingTween();
                                 if (isHideOnFinish) Hide();
                             });
}

Engine::Routine LoadingPageUI::OpenFakeLoading(float from, float to, float duration, bool isHideOnFinish) {
    co_await UIHelper::OpenUIAsync(UINameCode::LoadingPageUI);
    // A page that could not be opened would send FakeLoading back here every frame.
    if (!s_instance) {
        ZLog::E(TAG, "FakeLoading; the loading page could not be opened");
        co_return;
    }
    FakeLoading(from, to, duration, isHideOnFinish);
}

void LoadingPageUI::ClearFakeLoadingTween() {
    s_fakeLoadingTween.Kill();
    s_fakeLoadingTween = {};
}

} // namespace Quillfen
