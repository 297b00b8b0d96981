// The game's way to screens: fills the screen table at boot, passes UIManager's operations on by
// screen code, and packs the parameters of the screens that take some into a bag.
#pragma once

#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "host/KoSdkMgr.h"
#include "ui/AgreementTextType.h"
#include "ui/CoinType.h"
#include "ui/UIBase.h"
#include "ui/UIConfigObject.h"
#include "ui/UIExtraParam.h"
#include "ui/UINameCode.h"

#include <functional>
#include <string>

namespace Quillfen {

class UIHelper {
public:
    using Action = std::function<void()>;

    UIHelper() = delete;

    static void InitUIConfigs();   // every screen, in code order
    // Raises std::invalid_argument when the code is registered already or the layer is negative.
    static void AddUIConfig(UINameCode uiNameCode, std::string uiName, int uiLayer, std::string url,
                            std::string bundleName);

    static const UIConfigObject* GetUIConfig(UINameCode code);
    static UIBase* GetUI(UINameCode code);
    static bool IsUIOpen(UINameCode code);
    static void CloseUI(UINameCode code);
    static void DestroyUI(UINameCode code);
    static void CloseAllUI();
    static void DestroyAllUI();

    static void OpenUI(UINameCode code);
    static void OpenUI(UINameCode code, UIExtraParam* extraParam);
    static void OpenUI(UINameCode code, Action onUIOpenCompleteCallback);
    static void OpenUI(UINameCode code, UIExtraParam* extraParam, Action onUIOpenCompleteCallback);
    static Engine::Routine OpenUIAsync(UINameCode code);   // co_await it to wait for the screen

    static void OpenAgreementUI(AgreementTextType textType);
    static void OpenFakeVideoAdUI(int videoType);
    static void OpenBezierRain(int coinType, int coinNum, float fromAnchorX, float fromAnchorY, float toAnchorX,
                               float toAnchorY, Action onComplete);
    static void TipMessage(const std::string& text);
    // Shows or hides a template's node; a node the template lacks (null) is left alone.
    static void SetShown(Engine::SceneObject* node, bool shown);
    // A reward button while its request waits for the host: it takes no press, and its child
    // "Waiting" (the template's mark of the wait), where it has one, shows. Null does nothing.
    static void ShowWaiting(Engine::SceneObject* button, bool waiting);
    // What a reward button does when its request ends without the reward: the tip, unless the
    // player closed the host's page himself. An empty text shows nothing.
    static KoSdkMgr::FailAction FailTip(std::string text);
    static void ShowLoadingMask();
    static void HideLoadingMask();
    static void OpenLoginUI();

    // Canvas coordinates with the origin at the canvas centre, the frame coin rains fly in. The
    // game has no 3-D world: a world point is a point of the canvas (origin bottom-left, y up).
    static Engine::Vec2 WorldToUIAnchorPoint(Engine::Vec3 worldPos);
    static Engine::Vec2 GetUICanvasRelativePos(const Engine::SceneObject& rt);   // the element's own origin

    static void PlayBezierRain(CoinType coinType, int coinNum, Engine::Vec3 from, Engine::Vec3 to, Action onComplete);
    static void PlayBezierRain(CoinType coinType, int coinNum, const Engine::SceneObject& from,
                               const Engine::SceneObject& to, Action onComplete);
    static void PlayBezierRain(CoinType coinType, int coinNum, Engine::Vec3 from, const Engine::SceneObject& to,
                               Action onComplete);
};

} // namespace Quillfen
