// Opens, re-opens, hides and destroys screens by code. A screen is made from its template under
// the layer node its configuration names; at most one object per code exists. Requests for a code
// that is still loading are remembered and carried out once it has loaded. Main thread only.
// Called through UIHelper by the game; the automation driver reads screens with ForEachScreen.
#pragma once

#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "ui/UIBase.h"
#include "ui/UIConfigObject.h"
#include "ui/UIExtraParam.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string_view>

namespace Quillfen {

class UIManager {
public:
    using Action = std::function<void()>;
    static constexpr std::string_view TAG = "UIManager";
    static constexpr std::string_view UIRootResource = "UIRoot";

    UIManager() = delete;

    static std::map<int, UIConfigObject>& UIConfigs();
    static const UIConfigObject* GetUIConfig(int uiNameCode);   // null when the code is not registered

    // The UI root (made from the built-in resource "UIRoot" on first use; survives scene loads),
    // its canvas "UI Canvas" whose children are the layer nodes, and "Temp Canvas".
    static Engine::SceneObject* UIRoot();
    static Engine::SceneObject* UICanvas();
    static Engine::SceneObject* TempCanvas();
    static Engine::SceneObject* UICamera() { return nullptr; }   // the canvas is drawn as an overlay

    static UIBase* GetUI(int uiNameCode);                      // shown or hidden, or null
    static bool IsUIOpen(int uiNameCode);                      // exists and is active

    // Start OpenUIAsync on the shared routine host and return at once. A given bag is handed
    // over: the screen takes it, or it goes back to the pool when the open does not use it.
    static void OpenUI(int uiNameCode, UIExtraParam* extraParam = nullptr, Action onUIOpenCompleteCallback = {});
    static void OpenUI(int uiNameCode, Action onUIOpenCompleteCallback);
    // Ends when the screen is open or the open failed; run it inside a routine to wait for it.
    static Engine::Routine OpenUIAsync(int uiNameCode, UIExtraParam* extraParam, Action onUIOpenCompleteCallback);
    // Creates and opens a screen from a loaded template; the screen, or null (and the copy destroyed)
    // when it has no UIBase.
    static UIBase* InstantiateUIPrefab(int uiNameCode, const Engine::Prefab& prefab, const UIConfigObject& config,
                                       UIExtraParam* extraParam);

    static void CloseUI(int uiNameCode);      // hide; remembered while loading
    static void DestroyUI(int uiNameCode);    // unregister and destroy; remembered while loading
    static void CloseAllUI();
    static void DestroyAll();

    static bool IsLoading(int uiNameCode);
    // Every registered screen in code order, shown or hidden (for the automation driver).
    static void ForEachScreen(const std::function<void(int uiNameCode, UIBase& screen)>& fn);
    // The first open screen whose class is className, or null.
    static UIBase* FindOpenScreen(std::string_view className);
    // Walks the open screens the manager holds from the top: layer lastLayer (or the canvas's top
    // layer, if lower) down to firstLayer, the last sibling of a layer first; the first for which
    // fn is true, or null.
    static UIBase* FindFromTop(int firstLayer, int lastLayer, const std::function<bool(UIBase& screen)>& fn);

    static void ResetForTest();

private:
    static void EnsureReset();
    [[nodiscard]] static std::optional<Engine::Prefab> LoadTemplate(const UIConfigObject& config, std::string data);
    static void GiveBack(UIExtraParam* extraParam);
    static void BuildRoot();

    static inline std::map<int, UIConfigObject> s_uiConfigs;
    static inline std::map<int, Engine::Ref<UIBase>> s_uiDict;
    static inline std::set<int> s_uiLoadingHash;
    static inline std::set<int> s_uiCloseHash;
    static inline std::set<int> s_uiDestroyHash;
    static inline Engine::Ref<Engine::SceneObject> s_uiRoot;
    static inline Engine::Ref<Engine::SceneObject> s_canvas;
    static inline Engine::Ref<Engine::SceneObject> s_tempCanvas;
};

} // namespace Quillfen
