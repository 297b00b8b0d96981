/*
 * Turns calls made with a UINameCode into UIManager calls on the plain int, and keeps no state of
 * its own: the table that InitUIConfigs fills through AddUIConfig belongs to UIManager. A screen
 * that takes parameters is opened along one path: a bag from the UIExtraParam pool, one PutExtra
 * per value, then OpenUI, which hands the bag on; nothing here releases it. The PlayBezierRain
 * overloads first bring both ends into the canvas-centred frame, then share OpenBezierRain for the
 * packing.
 */
#include "ui/UIHelper.h"

#include "engine/Button.h"
#include "engine/Layout.h"
#include "ui/UIManager.h"

#include <stdexcept>

namespace Quillfen {

// To be run once: a second run throws at the first row, because AddUIConfig refuses a code it
// already holds. A code repeated within the table throws too, with the rows before it already
// registered.
void UIHelper::InitUIConfigs() {
    // Rows are filled by position, and name and url have the same type, so swapping the two still
    // compiles.
    struct Row {
        UINameCode code;
        const char* name;
        const char* url;
        int layer;
    };
    // The layer does more than set the drawing parent: UIKeyFocus compares it with UIBackKey's
    // dialog range to decide whether Return may press a default button without a focus. Moving a
    // screen to another layer can change its keys.
    static constexpr Row kTable[] = {
        {UINameCode::GlobalClickEffectUI, "GlobalClickEffectUI", "UIs/Common", 9},
        {UINameCode::LoadingMaskUI, "LoadingMaskUI", "UIs/Common", 9},
        {UINameCode::LoadingPageUI, "LoadingPageUI", "UIs/Common", 7},
        {UINameCode::LoginUI, "LoginUI", "UIs/Home", 8},
        {UINameCode::SimpleTipsUI, "SimpleTipsUI", "UIs/Common", 9},
        {UINameCode::SimpleHelpUI, "SimpleHelpUI", "UIs/Common", 5},
        {UINameCode::BezierRainUI, "BezierRainUI", "UIs/Common", 6},
        {UINameCode::AgreementUI, "AgreementUI", "UIs/Common", 7},
        {UINameCode::FakeVideoAdUI, "FakeVideoAdUI", "UIs/Common", 7},
        {UINameCode::HomeUI, "HomeUI", "UIs/Home", 1},
        {UINameCode::GameUI, "GameUI", "UIs/Game", 1},
        {UINameCode::RankUI, "RankUI", "UIs/Home", 2},
        {UINameCode::SettingUI, "SettingUI", "UIs/Home", 2},
        {UINameCode::PowerGetUI, "PowerGetUI", "UIs/Power", 4},
        {UINameCode::PowerTipUI, "PowerTipUI", "UIs/Power", 4},
        {UINameCode::ResultUI, "ResultUI", "UIs/Game", 2},
        {UINameCode::QuestionReplaceUI, "QuestionReplaceUI", "UIs/Game", 2},
        {UINameCode::GameHelpUI, "GameHelpUI", "UIs/Game", 2},
        {UINameCode::StratumMainUI, "StratumMainUI", "UIs/Upgrade", 2},
        {UINameCode::StratumUpgradeSelectUI, "StratumUpgradeSelectUI", "UIs/Upgrade", 2},
        {UINameCode::StratumUpgradeResultUI, "StratumUpgradeResultUI", "UIs/Upgrade", 2},
        {UINameCode::HouseMainUI, "HouseMainUI", "UIs/Upgrade", 2},
        {UINameCode::HouseUpgradeSelectUI, "HouseUpgradeSelectUI", "UIs/Upgrade", 2},
        {UINameCode::HouseUpgradeResultUI, "HouseUpgradeResultUI", "UIs/Upgrade", 2},
        {UINameCode::BeautyMainUI, "BeautyMainUI", "UIs/Upgrade", 2},
        {UINameCode::BeautyInfoUI, "BeautyInfoUI", "UIs/Upgrade", 2},
        {UINameCode::BeautyUpgradeUI, "BeautyUpgradeUI", "UIs/Upgrade", 2},
        {UINameCode::BeautyUpgradeResultUI, "BeautyUpgradeResultUI", "UIs/Upgrade", 2},
        {UINameCode::IdiomMeaningUI, "IdiomMeaningUI", "UIs/Game", 5},
        {UINameCode::QuitConfirmUI, "QuitConfirmUI", "UIs/Home", 5},
        {UINameCode::RewardPacketUI, "RewardPacketUI", "UIs/Common", 7},
        {UINameCode::LevelListUI, "LevelListUI", "UIs/Home", 2},
        {UINameCode::StatsUI, "StatsUI", "UIs/Home", 2},
        {UINameCode::IdiomCollectionUI, "IdiomCollectionUI", "UIs/Home", 2},
        {UINameCode::DailyUI, "DailyUI", "UIs/Home", 2},
    };
    // The layer goes before the url here, unlike in Row. The empty bundle name marks each template
    // as a built-in resource.
    for (const Row& row : kTable) AddUIConfig(row.code, row.name, row.layer, row.url, "");
}

// Both checks run before the insert, so a call that throws leaves the table as it was.
void UIHelper::AddUIConfig(UINameCode uiNameCode, std::string uiName, int uiLayer, std::string url,
                           std::string bundleName) {
    auto& configs = UIManager::UIConfigs();
    // Tested explicitly because emplace on a taken key would keep the old entry and drop the new
    // one without a word.
    if (configs.contains(ToInt(uiNameCode)))
        throw std::invalid_argument("AddUIConfig: screen code " + std::to_string(ToInt(uiNameCode)) +
                                    " is registered already; register each code once");
    if (uiLayer < 0)
        throw std::invalid_argument("AddUIConfig: layer of " + uiName + " is negative; use a layer node index");
    // The members follow UIConfigObject's order (name, url, bundle, layer), not the parameters'.
    // The strings are moved only now, as the message above still needs uiName.
    configs.emplace(ToInt(uiNameCode), UIConfigObject{std::move(uiName), std::move(url), std::move(bundleName), uiLayer});
}

const UIConfigObject* UIHelper::GetUIConfig(UINameCode code) { return UIManager::GetUIConfig(ToInt(code)); }
UIBase* UIHelper::GetUI(UINameCode code) { return UIManager::GetUI(ToInt(code)); }
bool UIHelper::IsUIOpen(UINameCode code) { return UIManager::IsUIOpen(ToInt(code)); }
void UIHelper::CloseUI(UINameCode code) { UIManager::CloseUI(ToInt(code)); }
void UIHelper::DestroyUI(UINameCode code) { UIManager::DestroyUI(ToInt(code)); }
void UIHelper::CloseAllUI() { UIManager::CloseAllUI(); }
void UIHelper::DestroyAllUI() { UIManager::DestroyAll(); }

void UIHelper::OpenUI(UINameCode code) { UIManager::OpenUI(ToInt(code), nullptr, Action{}); }
// OpenUI(code, nullptr) lands here and not on the Action overload: converting to a pointer ranks
// above building a std::function.
void UIHelper::OpenUI(UINameCode code, UIExtraParam* extraParam) { UIManager::OpenUI(ToInt(code), extraParam, Action{}); }
void UIHelper::OpenUI(UINameCode code, Action onUIOpenCompleteCallback) {
    UIManager::OpenUI(ToInt(code), nullptr, std::move(onUIOpenCompleteCallback));
}
void UIHelper::OpenUI(UINameCode code, UIExtraParam* extraParam, Action onUIOpenCompleteCallback) {
    UIManager::OpenUI(ToInt(code), extraParam, std::move(onUIOpenCompleteCallback));
}

Engine::Routine UIHelper::OpenUIAsync(UINameCode code) { return UIManager::OpenUIAsync(ToInt(code), nullptr, {}); }

void UIHelper::OpenAgreementUI(AgreementTextType textType) {
    UIExtraParam* bag = UIExtraParam::GetInstance();
    // Cast because a bag holds no enums; the value must be read back as an int, since any other
    // type looks in a different key space and finds nothing.
    bag->PutExtra("type", static_cast<int>(textType));
    OpenUI(UINameCode::AgreementUI, bag);
}

void UIHelper::OpenFakeVideoAdUI(int videoType) {
    UIExtraParam* bag = UIExtraParam::GetInstance();
    bag->PutExtra("videoType", videoType);
    OpenUI(UINameCode::FakeVideoAdUI, bag);
}

void UIHelper::OpenBezierRain(int coinType, int coinNum, float fromAnchorX, float fromAnchorY, float toAnchorX,
                              float toAnchorY, Action onComplete) {
    // PutExtra deduces the key space from the argument's type. An anchor passed as an int would be
    // stored apart from the floats, and a GetExtra<float> for it would return 0.
    UIExtraParam* bag = UIExtraParam::GetInstance();
    bag->PutExtra("coinType", coinType);
    bag->PutExtra("num", coinNum);
    bag->PutExtra("fromAnchorX", fromAnchorX);
    bag->PutExtra("fromAnchorY", fromAnchorY);
    bag->PutExtra("toAnchorX", toAnchorX);
    bag->PutExtra("toAnchorY", toAnchorY);
    bag->PutExtra("callback", std::move(onComplete));   // an empty action is left out
    OpenUI(UINameCode::BezierRainUI, bag);
}

void UIHelper::SetShown(Engine::SceneObject* node, bool shown) {
    if (node) node->SetActive(shown);
}

// An empty text still opens the tip screen; FailTip does its own check before it calls this.
void UIHelper::TipMessage(const std::string& text) {
    UIExtraParam* bag = UIExtraParam::GetInstance();
    bag->PutExtra("text", text);
    OpenUI(UINameCode::SimpleTipsUI, bag);
}

void UIHelper::ShowWaiting(Engine::SceneObject* button, bool waiting) {
    if (!button) return;
    // With interactable off the button also fails UIKeyFocus's CanHoldFocus, so the focus ring
    // leaves it during the wait. Ending the wait sets it to true whatever it was before, so a
    // button that must stay off has to be turned off again afterwards.
    if (auto* press = button->GetComponent<Engine::Button>()) press->interactable = !waiting;
    // SetActive runs only on a change, so repeating the call with the same state leaves the mark
    // alone.
    if (Engine::SceneObject* mark = button->Find("Waiting"); mark && mark->ActiveSelf() != waiting) mark->SetActive(waiting);
}

KoSdkMgr::FailAction UIHelper::FailTip(std::string text) {
    // The closure owns its text and holds no node, so it can run after the caller has returned and
    // the button is gone.
    return [text = std::move(text)](KoSdkMgr::Failure why) {
        if (why != KoSdkMgr::Failure::Closed && !text.empty()) TipMessage(text);
    };
}

// No count of overlapping waits is kept here: one HideLoadingMask asks for the close however many
// times the mask was shown.
void UIHelper::ShowLoadingMask() { OpenUI(UINameCode::LoadingMaskUI); }
void UIHelper::HideLoadingMask() { CloseUI(UINameCode::LoadingMaskUI); }
void UIHelper::OpenLoginUI() { OpenUI(UINameCode::LoginUI); }

Engine::Vec2 UIHelper::WorldToUIAnchorPoint(Engine::Vec3 worldPos) {
    const Engine::SceneObject* canvas = UIManager::UICanvas();
    const Engine::Vec2 point{worldPos.x, worldPos.y};
    // The depth is dropped and the origin moves from the corner to the centre: on a canvas of 1000
    // by 600, (700, 100) becomes (200, -200). Without a canvas the point comes back unshifted,
    // still measured from the corner.
    return canvas ? Engine::Layout::CanvasCentred(*canvas, point) : point;
}

Engine::Vec2 UIHelper::GetUICanvasRelativePos(const Engine::SceneObject& rt) {
    // (0, 0) is the element's origin in its own frame; ToCanvas carries it to the canvas before
    // the centring.
    return Engine::Layout::CanvasCentred(rt, Engine::Layout::ToCanvas(rt, {0, 0}));
}

void UIHelper::PlayBezierRain(CoinType coinType, int coinNum, Engine::Vec3 from, Engine::Vec3 to, Action onComplete) {
    const Engine::Vec2 a = WorldToUIAnchorPoint(from), b = WorldToUIAnchorPoint(to);
    OpenBezierRain(static_cast<int>(coinType), coinNum, a.x, a.y, b.x, b.y, std::move(onComplete));
}

void UIHelper::PlayBezierRain(CoinType coinType, int coinNum, const Engine::SceneObject& from,
                              const Engine::SceneObject& to, Action onComplete) {
    // Both positions are read once, at the call, and travel as plain numbers, so a node that moves
    // later does not bend the rain's path.
    const Engine::Vec2 a = GetUICanvasRelativePos(from), b = GetUICanvasRelativePos(to);
    OpenBezierRain(static_cast<int>(coinType), coinNum, a.x, a.y, b.x, b.y, std::move(onComplete));
}

void UIHelper::PlayBezierRain(CoinType coinType, int coinNum, Engine::Vec3 from, const Engine::SceneObject& to,
                              Action onComplete) {
    // The mixed case: each end goes through its own conversion, and both come out in the same
    // centred frame, so they can be combined.
    const Engine::Vec2 a = WorldToUIAnchorPoint(from), b = GetUICanvasRelativePos(to);
    OpenBezierRain(static_cast<int>(coinType), coinNum, a.x, a.y, b.x, b.y, std::move(onComplete));
}

} // namespace Quillfen
