// The loading page: a progress bar with its percentage and a tip line, shown over other screens
// while something loads. Once created it stays registered and is only shown and hidden; one
// progress animation at a time runs in a static slot.
#pragma once

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "ui/UIBase.h"

#include <string>
#include <string_view>

namespace Quillfen {

class LoadingPageUI final : public UIBase {
public:
    static constexpr std::string_view TAG = "ZZ[LoadingPageUI]";

    void OnUIAwake() override;
    void OnUIOpen() override;

    float Progress() const { return _progress; }
    void SetProgress(float value);   // clamped to 0..1; the bar and "46%" follow
    const Engine::Label* ProgressText() const { return _progressText; }
    const Engine::Label* TipText() const { return _tipText; }
    const Engine::Image* ProgressSlider() const { return _progressSlider; }

    static LoadingPageUI* Instance() { return s_instance.Get(); }
    static void Show(float progress);
    static void Hide();
    static void FakeLoading(float from, float to, float duration, bool isHideOnFinish);
    static Engine::Routine OpenFakeLoading(float from, float to, float duration, bool isHideOnFinish);
    static void ClearFakeLoadingTween();
    static bool IsFakeLoading() { return s_fakeLoadingTween.IsActive(); }
    static void ResetForTest();

    static std::string FormatPercent(float value);   // "0%": 0.456 -> "46%"

private:
    Engine::Image* _progressSlider = nullptr;   // a horizontal fill: the bar
    Engine::Label* _progressText = nullptr;
    Engine::Label* _tipText = nullptr;
    float _progress = 0;

    static inline Engine::Ref<LoadingPageUI> s_instance;
    static inline Engine::TweenHandle s_fakeLoadingTween;
};

} // namespace Quillfen
