// Shared by the screen-manager tests: a fixture whose resources are a temporary overlay in front
// of the shipped resources/, and ProbeUI, a screen that records its hooks.
#pragma once

#include "engine/Audio.h"
#include "engine/NullAudio.h"
#include "engine/Resources.h"
#include "support/Process.h"
#include "support/QuillfenTest.h"
#include "ui/UIBase.h"
#include "ui/UIConfigObject.h"
#include "ui/UIManager.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Quillfen::Test {

class ProbeUI : public UIBase {
public:
    std::vector<std::string> calls;
    std::vector<int> clicks;
    int opens = 0;
    std::string lastText;   // "text" of the bag at the last open
    bool throwOnOpen = false;

    void OnUIAwake() override { calls.push_back("awake"); }
    void OnUIStart() override { calls.push_back("start"); }
    void OnUIEnable() override { calls.push_back("enable"); }
    void OnUIDisable() override { calls.push_back("disable"); }
    void OnUIOpen() override {
        calls.push_back("open:" + std::string(UIManager::GetUI(UICode()) == this ? "registered" : "unregistered"));
        ++opens;
        lastText = ExtraParam() ? ExtraParam()->GetExtra<std::string>("text") : "<no bag>";
        if (throwOnOpen) throw std::runtime_error("probe refuses to open");
    }
    void OnUIDestroy() override;
    void OnButtonClickEvent(int arg) override {
        UIBase::OnButtonClickEvent(arg);
        clicks.push_back(arg);
    }

    static inline std::vector<std::string> s_destroyed;   // "<bag state>" per OnUIDestroy
};

inline void ProbeUI::OnUIDestroy() { s_destroyed.push_back(ExtraParam() ? "bag kept" : "bag returned"); }

class UiTest : public QuillfenTest {
protected:
    UiTest() {
        Engine::Resources::SetRoots({overlay.Path(), QUILLFEN_SOURCE_RESOURCES});
        Engine::Audio::Install(audio);
        UIBase::Register<ProbeUI>("ProbeUI");
        ProbeUI::s_destroyed.clear();
    }

    // A screen template at UIs/Test/<name>.json in the overlay, and its screen table entry.
    void AddScreen(int code, const std::string& name, int layer, const nlohmann::json& root) {
        WriteTemplate("UIs/Test/" + name + ".json", root);
        UIManager::UIConfigs()[code] = UIConfigObject{name, "UIs/Test", "", layer};
    }
    void WriteTemplate(const std::string& path, const nlohmann::json& root) {
        WriteFile(overlay.Path() / path, root.dump());
    }
    static nlohmann::json ProbeTemplate(const std::string& name, nlohmann::json children = nlohmann::json::array()) {
        return {{"name", name}, {"components", {{{"type", "ProbeUI"}}}}, {"children", std::move(children)}};
    }
    static ProbeUI* Probe(int code) { return dynamic_cast<ProbeUI*>(UIManager::GetUI(code)); }

    TempDir overlay;
    std::shared_ptr<Engine::NullAudio> audio = std::make_shared<Engine::NullAudio>();
};

} // namespace Quillfen::Test
