/*
 * Turns a screen's number into a live object: the number finds a config, the config a JSON
 * template, from the built-in resources or an asset bundle, and the template is instantiated under
 * its layer of the canvas. s_uiDict holds the screens made, s_uiLoadingHash the codes whose open
 * is in progress; a close or destroy of such a code waits in its own set until OpenUIAsync ends
 * and carries it out. Screens are looked up through GetUI, which drops entries whose object was
 * destroyed elsewhere. The root is built when first asked for, and again if it was destroyed.
 */
#include "ui/UIManager.h"

#include "data/AssetBundle.h"
#include "data/AssetBundleManager.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/ResetRegistry.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "foundation/CoroutineExecuter.h"
#include "foundation/ZLog.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace Quillfen {

namespace {

// A layer number is used directly as a child index of the canvas, so node 0 has to exist for layer
// 1 to be the second child.
constexpr int kLayerCount = 10;   // the screen table uses layers 1 to 9

// For built-in templates and error texts; a bundle is asked for UIName + ".json" without the Url.
std::string TemplatePath(const UIConfigObject& config) {
    return Engine::Resources::Join(config.Url, config.UIName) + ".json";
}

// An empty function is skipped: an open without a callback arrives here as one, and calling it
// would throw.
void GuardedCall(const std::string& what, const std::function<void()>& fn) {
    if (fn) Engine::Engine::Guard(what, fn);
}

} // namespace

// The local static is constructed at the first call only, so every method that may be the first to
// touch the state can call this again at no cost.
void UIManager::EnsureReset() { static const Engine::ResetRegistry::Entry reset(&UIManager::ResetForTest); }

// Forgets the screens and the root without calling Destroy on them. The configs go too, so screens
// must be registered again before an open can find them.
void UIManager::ResetForTest() {
    s_uiConfigs.clear();
    s_uiDict.clear();
    s_uiLoadingHash.clear();
    s_uiCloseHash.clear();
    s_uiDestroyHash.clear();
    s_uiRoot.Reset();
    s_canvas.Reset();
    s_tempCanvas.Reset();
}

std::map<int, UIConfigObject>& UIManager::UIConfigs() {
    EnsureReset();
    return s_uiConfigs;
}

// The pointer leads into the map and dies with its entry; copy the config before anything that
// waits.
const UIConfigObject* UIManager::GetUIConfig(int uiNameCode) {
    auto it = s_uiConfigs.find(uiNameCode);
    return it == s_uiConfigs.end() ? nullptr : &it->second;
}

// ---- the UI root ---------------------------------------------------------------------------

void UIManager::BuildRoot() {
    EnsureReset();
    Engine::SceneObject* root = nullptr;
    const Engine::ResourceResult text = Engine::Resources::Load(std::string(UIRootResource) + ".json",
                                                                Engine::ResourceKind::Text);
    if (text) {
        Engine::TemplateResult parsed = Engine::Template::FromText(text.data, std::string(UIRootResource));
        if (parsed.prefab)
            root = parsed.prefab.Instantiate(nullptr);
        else
            ZLog::E(TAG, "UIRoot template is broken: " + parsed.error);
    } else {
        ZLog::E(TAG, "cannot load UIRoot: " + text.error);
    }
    // A root without the canvas is dropped whole, so a missing, broken or incomplete template all
    // end in the same fallback.
    if (root && !root->Find("UI Canvas")) {
        ZLog::E(TAG, "UIRoot template lacks \"UI Canvas\"");
        Engine::SceneObject::Destroy(root);
        root = nullptr;
    }
    if (!root) {
        // Screens must still have somewhere to go: a bare root with the canvas and its layers.
        root = Engine::SceneObject::Create(std::string(UIRootResource));
        Engine::SceneObject* canvas = Engine::SceneObject::Create("UI Canvas", root);
        canvas->AddComponent<Engine::Canvas>();
        for (int i = 0; i < kLayerCount; ++i) {
            Engine::SceneObject* layer = Engine::SceneObject::Create("Layer" + std::to_string(i), canvas);
            layer->Rect().anchorMin = {0, 0};
            layer->Rect().anchorMax = {1, 1};
            layer->Rect().sizeDelta = {0, 0};
        }
        Engine::SceneObject::Create("Temp Canvas", root)->AddComponent<Engine::Canvas>();
    }
    root->DontDestroyOnLoad();
    // Only "UI Canvas" is checked in a loaded template, so s_tempCanvas can be null here while
    // s_canvas is not.
    s_uiRoot = root;
    s_canvas = root->Find("UI Canvas");
    s_tempCanvas = root->Find("Temp Canvas");
}

Engine::SceneObject* UIManager::UIRoot() {
    // A reference can still lead to an object already marked destroyed, hence both tests.
    // Rebuilding also renews the two canvas references.
    if (!s_uiRoot || s_uiRoot->IsDestroyed()) BuildRoot();
    return s_uiRoot.Get();
}

Engine::SceneObject* UIManager::UICanvas() {
    // Called for its effect: it makes sure s_canvas belongs to a living root.
    UIRoot();
    return s_canvas.Get();
}

Engine::SceneObject* UIManager::TempCanvas() {
    UIRoot();
    return s_tempCanvas.Get();
}

// ---- queries ---------------------------------------------------------------------------------

UIBase* UIManager::GetUI(int uiNameCode) {
    // This lookup can erase an entry, so never call it from a loop that iterates s_uiDict itself.
    auto it = s_uiDict.find(uiNameCode);
    if (it == s_uiDict.end()) return nullptr;
    UIBase* ui = it->second.Get();
    if (!ui || ui->Object().IsDestroyed()) {
        // Gone by some other way (its parent destroyed): forget it, so a later open makes a new one.
        s_uiDict.erase(it);
        return nullptr;
    }
    return ui;
}

bool UIManager::IsUIOpen(int uiNameCode) {
    UIBase* ui = GetUI(uiNameCode);
    return ui && ui->Object().ActiveSelf();
}

bool UIManager::IsLoading(int uiNameCode) { return s_uiLoadingHash.contains(uiNameCode); }

void UIManager::ForEachScreen(const std::function<void(int, UIBase&)>& fn) {
    // The codes are copied first because GetUI may erase and fn may open or destroy screens. Each
    // code is looked up again at its turn: a screen destroyed meanwhile is skipped, one opened
    // meanwhile is not visited.
    std::vector<int> codes;
    for (const auto& [code, ref] : s_uiDict) codes.push_back(code);
    for (int code : codes)
        if (UIBase* ui = GetUI(code)) fn(code, *ui);
}

UIBase* UIManager::FindOpenScreen(std::string_view className) {
    UIBase* found = nullptr;
    // The walk cannot be stopped early, so the first match is kept and later ones are ignored.
    ForEachScreen([&](int code, UIBase& ui) {
        if (!found && ui.ClassName() == className && IsUIOpen(code)) found = &ui;
    });
    return found;
}

UIBase* UIManager::FindFromTop(int firstLayer, int lastLayer, const std::function<bool(UIBase& screen)>& fn) {
    Engine::SceneObject* canvas = UICanvas();
    if (!canvas) return nullptr;
    // Signed on purpose: a canvas without children gives -1 and the loop does not run. With ten
    // layers and lastLayer 20 the walk starts at 9.
    const int top = std::min(lastLayer, static_cast<int>(canvas->ChildCount()) - 1);
    for (int layer = top; layer >= firstLayer && layer >= 0; --layer) {
        Engine::SceneObject* node = canvas->Child(static_cast<std::size_t>(layer));
        if (!node) continue;
        // Tests before it decrements, so the unsigned index ends at 0 without wrapping: three
        // children are visited as 2, 1, 0.
        for (std::size_t i = node->ChildCount(); i-- > 0;) {
            Engine::SceneObject* child = node->Child(i);
            if (!child || !child->ActiveSelf() || child->IsDestroyed()) continue;
            UIBase* screen = child->GetComponent<UIBase>();
            // Only screens the manager holds: one already asked to go is no longer in its table.
            if (!screen || screen->UICode() == 0 || GetUI(screen->UICode()) != screen) continue;
            if (fn(*screen)) return screen;
        }
    }
    return nullptr;
}

// ---- opening -------------------------------------------------------------------------------

void UIManager::GiveBack(UIExtraParam* extraParam) { UIExtraParam::Release(extraParam); }

void UIManager::OpenUI(int uiNameCode, UIExtraParam* extraParam, Action onUIOpenCompleteCallback) {
    // The routine's frame holds its own parameters, so the callback outlives this call.
    CoroutineExecuter::Instance().StartRoutine(OpenUIAsync(uiNameCode, extraParam, std::move(onUIOpenCompleteCallback)));
}

void UIManager::OpenUI(int uiNameCode, Action onUIOpenCompleteCallback) {
    OpenUI(uiNameCode, nullptr, std::move(onUIOpenCompleteCallback));
}

std::optional<Engine::Prefab> UIManager::LoadTemplate(const UIConfigObject& config, std::string data) {
    Engine::TemplateResult parsed = Engine::Template::FromText(data, config.UIName);
    if (!parsed.prefab) {
        ZLog::E(TAG, "template " + TemplatePath(config) + ": " + parsed.error);
        return std::nullopt;
    }
    return std::move(parsed.prefab);
}

Engine::Routine UIManager::OpenUIAsync(int uiNameCode, UIExtraParam* extraParam, Action onUIOpenCompleteCallback) {
    EnsureReset();
    // The bag goes back to its pool on every way out that did not hand it to a screen, also when
    // the routine is stopped while the template loads (the run ends, the engine is reset).
    struct BagGuard {
        // A reference to the routine's own parameter: each std::exchange(extraParam, nullptr)
        // below also disarms the guard, so a bag handed to a screen is not released a second time.
        UIExtraParam*& bag;
        ~BagGuard() { GiveBack(std::exchange(bag, nullptr)); }
    } guard{extraParam};
    // An existing screen, even a hidden one, is shown again without loading; it gets the new bag
    // before OnUIOpen runs.
    if (UIBase* ui = GetUI(uiNameCode)) {
        ui->Object().SetActive(true);
        ui->TakeExtraParam(std::exchange(extraParam, nullptr));
        GuardedCall("OnUIOpen of " + ui->ClassName(), [ui] { ui->OnUIOpen(); });
        GuardedCall("open callback of " + ui->ClassName(), onUIOpenCompleteCallback);
        co_return;
    }
    // A second open during a load adds nothing: its callback is not run, and the guard gives its
    // bag back. The first open's bag and callback are the ones used.
    if (s_uiLoadingHash.contains(uiNameCode)) co_return;

    // Marked before the first co_await, so requests made while this routine is suspended see the
    // code as loading.
    s_uiLoadingHash.insert(uiNameCode);
    std::optional<Engine::Prefab> prefab;
    const UIConfigObject* found = GetUIConfig(uiNameCode);
    // A copy, because the map entry may be changed or erased while the routine waits.
    const std::optional<UIConfigObject> config = found ? std::optional<UIConfigObject>(*found) : std::nullopt;
    if (!config) {
        ZLog::E(TAG, "no ui config;" + std::to_string(uiNameCode));
    } else {
        std::shared_ptr<Engine::ResourceRequest> request;
        if (config->BundleName.empty()) {
            request = Engine::Resources::LoadAsync(TemplatePath(*config), Engine::ResourceKind::Text);
        } else {
            const std::string bundleUrl = AssetBundleManager::BundleUrl(config->Url, config->BundleName);
            // A bundle already at hand saves the download. Otherwise it is asked for again
            // afterwards, and null then means the download brought nothing.
            std::shared_ptr<AssetBundle> bundle = AssetBundleManager::GetAssetBundle(bundleUrl);
            if (!bundle) {
                co_await AssetBundleManager::DownloadAssetBundle(bundleUrl);
                bundle = AssetBundleManager::GetAssetBundle(bundleUrl);
            }
            if (bundle)
                request = bundle->LoadAssetAsync(config->UIName + ".json", Engine::ResourceKind::Text);
            else
                ZLog::E(TAG, "request assetbundle  == null; uiName=" + std::to_string(uiNameCode));
        }
        if (request) {
            while (!request->IsDone()) co_await Engine::NextFrame();
            if (const Engine::ResourceResult& result = request->Result())
                prefab = LoadTemplate(*config, result.data);
            else
                ZLog::E(TAG, result.error);
        }

        if (prefab) {
            // Takes over the bag whatever the outcome, so it must not be used or released here
            // afterwards.
            InstantiateUIPrefab(uiNameCode, *prefab, *config, std::exchange(extraParam, nullptr));
            GuardedCall("open callback of " + config->UIName, onUIOpenCompleteCallback);
        } else {
            ZLog::E(TAG, "cannot find ui prefab; uiName=" + config->UIName);
        }
    }
    GiveBack(std::exchange(extraParam, nullptr));
    // Closes and destroys asked for while it loaded; for a screen that never came they find nothing.
    s_uiLoadingHash.erase(uiNameCode);
    // The code must have left s_uiLoadingHash by now: otherwise, for a screen that never came,
    // CloseUI would store the request again and it would hide the next successful open.
    if (s_uiCloseHash.erase(uiNameCode)) CloseUI(uiNameCode);
    if (s_uiDestroyHash.erase(uiNameCode)) DestroyUI(uiNameCode);
}

UIBase* UIManager::InstantiateUIPrefab(int uiNameCode, const Engine::Prefab& prefab, const UIConfigObject& config,
                                       UIExtraParam* extraParam) {
    Engine::SceneObject* canvas = UICanvas();
    const int layerCount = canvas ? static_cast<int>(canvas->ChildCount()) : 0;
    int layer = config.UiLayer;
    // With ten layers a UiLayer of 12 becomes 9. A canvas without layers gives -1, and then, as
    // for a negative UiLayer, the screen goes directly under the canvas.
    if (layer > layerCount - 1) {
        ZLog::E(TAG, "layer too lager! uiName=" + config.UIName);
        layer = layerCount - 1;
    }
    Engine::SceneObject* parent = layer >= 0 && canvas ? canvas->Child(static_cast<std::size_t>(layer)) : canvas;
    Engine::SceneObject* object = prefab.Instantiate(parent);
    if (!object) {
        GiveBack(extraParam);
        return nullptr;
    }
    object->Rect().anchoredPosition = {0, 0};
    UIBase* ui = object->GetComponent<UIBase>();
    if (!ui) {
        ZLog::E(TAG, "no UIBase Attached; uiName=" + config.UIName);
        Engine::SceneObject::Destroy(object);   // unmanaged, it would stay on its layer for good
        GiveBack(extraParam);
        return nullptr;
    }
    // Code and bag are set before OnUIOpen so that the screen can already use them there.
    ui->SetUICode(uiNameCode);
    ui->TakeExtraParam(extraParam);
    GuardedCall("OnUIOpen of " + ui->ClassName(), [ui] { ui->OnUIOpen(); });
    // Registered only after OnUIOpen: a screen that closes or destroys itself in there is not
    // found yet, so during OpenUIAsync the request is remembered and carried out when the load
    // ends.
    s_uiDict[uiNameCode] = ui;
    return ui;
}

// ---- closing -------------------------------------------------------------------------------

void UIManager::CloseUI(int uiNameCode) {
    // The hidden screen stays in s_uiDict for the next open to reuse. A code neither open nor
    // loading is left alone.
    if (IsUIOpen(uiNameCode))
        GetUI(uiNameCode)->Object().SetActive(false);
    else if (s_uiLoadingHash.contains(uiNameCode))
        s_uiCloseHash.insert(uiNameCode);
}

void UIManager::DestroyUI(int uiNameCode) {
    if (UIBase* ui = GetUI(uiNameCode)) {
        // Unregistered before Destroy, so code that runs during the teardown no longer finds the
        // screen.
        s_uiDict.erase(uiNameCode);
        Engine::SceneObject::Destroy(&ui->Object());
    } else if (s_uiLoadingHash.contains(uiNameCode)) {
        s_uiDestroyHash.insert(uiNameCode);
    }
}

void UIManager::CloseAllUI() {
    // Reaches registered screens only; one still loading appears when its load ends.
    ForEachScreen([](int, UIBase& ui) { ui.Object().SetActive(false); });
}

void UIManager::DestroyAll() {
    // Pointers are collected and the table emptied before the first Destroy, so no teardown can
    // find another screen that is about to go.
    std::vector<Engine::SceneObject*> objects;
    ForEachScreen([&](int, UIBase& ui) { objects.push_back(&ui.Object()); });
    s_uiDict.clear();
    for (Engine::SceneObject* object : objects) Engine::SceneObject::Destroy(object);
}

} // namespace Quillfen
