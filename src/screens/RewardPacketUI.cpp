/*
 * Each arrival of coins becomes a Packet in one static queue, and the screen draws the front
 * packet until a press takes it. Open puts a hold on the coin bar for each packet, and each hold
 * needs one matching Release: from Take for a packet that was pressed, from OnUIDestroy for those
 * still queued. Any new way to add or drop a packet has to keep that pairing, or the bar's number
 * stays held or is freed too early.
 */
#include "screens/RewardPacketUI.h"

#include "data/GlobalParamManager.h"
#include "engine/Label.h"
#include "engine/ResetRegistry.h"
#include "foundation/EventManager.h"
#include "foundation/TextFormat.h"
#include "host/CoinsArrivedEvent.h"
#include "screens/MoneyBar.h"
#include "screens/PowerGetUI.h"
#include "ui/CoinType.h"
#include "ui/UIHelper.h"

#include <nlohmann/json.hpp>

namespace Quillfen {

namespace {
bool s_installed = false;
void ResetInstalled() { s_installed = false; }
} // namespace

// Kept apart from the screen: packets that arrive in one frame, while its template still loads,
// all wait their turn.
std::deque<RewardPacketUI::Packet>& RewardPacketUI::Queue() {
    return Engine::ResetRegistry::Static<std::deque<Packet>>();
}

void RewardPacketUI::Install() {
    if (s_installed) return;
    // A function-local static is constructed once, so the reset hook is registered a single time
    // even when Install runs again after a reset has cleared s_installed.
    static const Engine::ResetRegistry::Entry reset(&ResetInstalled);
    EventManager::Subscribe<CoinsArrivedEvent>(EventHandler::Of(&RewardPacketUI::OnCoinsArrived));
    s_installed = true;
}

void RewardPacketUI::OnCoinsArrived(const EventBase& e) {
    const auto& arrived = static_cast<const CoinsArrivedEvent&>(e);
    Open(arrived.Type, arrived.Reward, arrived.Coins);
}

void RewardPacketUI::Open(HostRequestType type, const std::string& reward, int coins) {
    // The number on the bar waits for the coins to land.
    MoneyBar::Hold();
    // The packet is queued before the screen opens, because OnUIOpen reads the front of the queue
    // and would find nothing to draw.
    Queue().push_back({Code(type), reward, coins});
    UIHelper::OpenUI(UINameCode::RewardPacketUI);
}

void RewardPacketUI::ReadSettings(const nlohmann::json& settings) {
    ReadText(settings, "_defaultTitle", _defaultTitle);
    ReadText(settings, "_coinFormat", _coinFormat);
    ReadText(settings, "_powerFormat", _powerFormat);
    // Keys must be plain decimal codes, since Show looks them up with std::to_string: type 7 finds
    // "7" but not "07". Without the object, packets fall back to _defaultTitle.
    auto it = settings.find("_titles");
    if (it == settings.end() || !it->is_object()) {
        ZLog::E(TAG, "the template entry lacks _titles, an object of request codes and titles");
        return;
    }
    for (const auto& [code, title] : it->items())
        if (title.is_string()) _titles[code] = title.get<std::string>();
}

void RewardPacketUI::OnUIAwake() {
    _titleTMP = FindNodeComponent<Engine::Label>("_titleTMP");
    _coinsTMP = FindNodeComponent<Engine::Label>("_coinsTMP");
    _powerTMP = FindNodeComponent<Engine::Label>("_powerTMP");
    _packetRT = FindNode("_packetRT");
}

void RewardPacketUI::OnUIOpen() { Show(); }

void RewardPacketUI::Show() {
    if (Queue().empty()) return;
    const Packet& p = Queue().front();
    const auto found = _titles.find(std::to_string(p.type));
    const std::string& title = found != _titles.end() ? found->second : _defaultTitle;
    ZLog::D(TAG, "shows " + title + ": " + std::to_string(p.coins) + " coins");
    if (_titleTMP) _titleTMP->SetText(title);
    if (_coinsTMP) _coinsTMP->SetText(TextFormat::Format(_coinFormat, {std::to_string(p.coins)}));
    // The video for power: the packet tells the power it gives beside its coins.
    const bool power = p.reward == PowerGetUI::VideoReward;
    if (_powerTMP) {
        // Set both ways because the label is reused: a packet for power followed by an ordinary
        // one has to hide the line again.
        _powerTMP->Object().SetActive(power);
        if (power)
            _powerTMP->SetText(TextFormat::Format(_powerFormat, {std::to_string(GlobalParamManager::Instance().PowerVideoNum())}));
    }
}

void RewardPacketUI::Take() {
    if (Queue().empty()) return;
    // A copy, not a reference: pop_front destroys the element while its coins are still needed
    // below.
    const Packet taken = Queue().front();
    Queue().pop_front();
    ZLog::D(TAG, "taken: " + std::to_string(taken.coins) + " coins");
    MoneyBar* bar = MoneyBar::Instance();
    // The rain has RainCoinNum coins whatever the amount, so 5 and 500 look alike. Its callback
    // captures nothing and so does not depend on this screen, which may be destroyed just below.
    // With no bar, icon, start node or coins the hold is released at once.
    if (bar && bar->Icon() && _packetRT && taken.coins > 0)
        UIHelper::PlayBezierRain(CoinType::rp, RainCoinNum, *_packetRT, *bar->Icon(), [] { MoneyBar::Release(); });
    else
        MoneyBar::Release();
    if (Queue().empty())
        DestroySelf();
    else
        Show();
}

void RewardPacketUI::OnUIDestroy() {
    // Only packets never taken are counted: of three opened and one taken, two are released here
    // and the third by Take. The loop reads the queue's size, so the clearing comes after it.
    for (std::size_t i = 0; i < Queue().size(); ++i) MoneyBar::Release();
    Queue().clear();
}

void RewardPacketUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    Take();
}

bool RewardPacketUI::OnBackKey() {
    OnButtonClickEvent(0);
    return true;
}

bool RewardPacketUI::OnKey(Engine::Key /*key*/, bool /*buttonFocused*/) {
    OnButtonClickEvent(0);
    return true;
}

} // namespace Quillfen
