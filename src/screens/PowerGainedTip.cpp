/*
 * Turns each PowerGainedEvent into a tip message once Install has subscribed the handler.
 */
#include "screens/PowerGainedTip.h"

#include "engine/ResetRegistry.h"
#include "foundation/EventManager.h"
#include "game/PowerGainedEvent.h"
#include "ui/UIHelper.h"

namespace Quillfen {

namespace {
bool s_installed = false;
void ResetForTest() { s_installed = false; }
} // namespace

void PowerGainedTip::Install() {
    // A second subscription would show every grant twice.
    if (s_installed) return;
    static const Engine::ResetRegistry::Entry reset(&ResetForTest);
    EventManager::Subscribe<PowerGainedEvent>(EventHandler::Of(&PowerGainedTip::OnPowerGained));
    s_installed = true;
}

std::string PowerGainedTip::Text(int amount) { return "<sprite=power> +" + std::to_string(amount); }

// The cast relies on this handler being subscribed to PowerGainedEvent alone.
void PowerGainedTip::OnPowerGained(const EventBase& e) {
    UIHelper::TipMessage(Text(static_cast<const PowerGainedEvent&>(e).Amount));
}

} // namespace Quillfen
