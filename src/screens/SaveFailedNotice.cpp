/*
 * Turns a storage failure event into a tip for the player. The handler takes nothing from the
 * event itself; it asks StorageHelper for the last cause, looks up its text and posts the tip to
 * the main thread. The texts are loaded at the first lookup and kept in the registry's State
 * beside the installed flag.
 */
#include "screens/SaveFailedNotice.h"

#include "engine/JsonDepth.h"
#include "engine/MainThread.h"
#include "engine/ResetRegistry.h"
#include "engine/Resources.h"
#include "foundation/EventManager.h"
#include "foundation/ZLog.h"
#include "storage/StorageHelper.h"
#include "ui/UIHelper.h"

#include <nlohmann/json.hpp>

namespace Quillfen {

namespace {
struct State {
    bool installed = false;
    std::optional<nlohmann::json> texts;   // read at the first notice
};

State& S() { return Engine::ResetRegistry::Static<State>(); }
} // namespace

void SaveFailedNotice::Install() {
    State& s = S();
    if (s.installed) return;
    EventManager::Subscribe<StorageHelper::SaveFailedEvent>(EventHandler::Of(&SaveFailedNotice::OnSaveFailed));
    s.installed = true;
}

std::optional<std::string> SaveFailedNotice::Text(SaveFailure failure) {
    State& s = S();
    if (!s.texts) {
        // The empty object goes in before loading, so a failed read is remembered: later calls
        // find no text and neither load the file nor log the error again.
        s.texts = nlohmann::json::object();
        const Engine::ResourceResult file = Engine::Resources::Load(TextsPath, Engine::ResourceKind::Text);
        try {
            // Thrown so that a missing file ends in the same handler as broken JSON or a value
            // that is not an object.
            if (!file) throw std::runtime_error(file.error);
            nlohmann::json texts = Engine::ParseOutsideJson<nlohmann::json>(file.data);
            if (!texts.is_object()) throw std::invalid_argument("not an object of cause -> text");
            s.texts = std::move(texts);
        } catch (const std::exception& error) {
            ZLog::E(TAG, std::string(TextsPath) + " is unusable, the notice is only logged: " + error.what());
        }
    }
    const auto text = s.texts->find(std::string(SaveFailureName(failure)));
    if (text == s.texts->end() || !text->is_string()) return std::nullopt;
    return text->get<std::string>();
}

void SaveFailedNotice::OnSaveFailed(const EventBase&) {
    const std::optional<SaveFailure> failure = StorageHelper::LastSaveFailure();
    if (!failure) return;
    const std::optional<std::string> text = Text(*failure);
    ZLog::W(TAG, "progress is not saved (" + std::string(SaveFailureName(*failure)) + "); the player is told: " +
                     text.value_or("(no text)"));
    if (!text) return;
    // The lambda owns a copy of the text, since the local is gone by the time the posted call
    // runs.
    Engine::MainThread::Post([tip = *text] { UIHelper::TipMessage(tip); });
}

} // namespace Quillfen
