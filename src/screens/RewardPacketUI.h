// The red packet a player sees when a reward's coins arrive (code 31): the host named them in its
// answer (CoinsArrivedEvent), so the packet opens with the amount under the reward's title (a
// video for power says the power as well). A tap anywhere, a key or the back key takes it: its
// coins fly to the coin bar, whose number rises when they land. Packets that arrive while one is
// shown wait their turn. Install() makes every arrival open it.
#pragma once

#include "foundation/EventBase.h"
#include "host/HostRequestType.h"
#include "ui/UIBase.h"

#include <deque>
#include <map>
#include <string>
#include <string_view>

namespace Quillfen::Engine {
class Label;
}

namespace Quillfen {

class RewardPacketUI : public UIBase {
public:
    static constexpr std::string_view TAG = "ZZ[RewardPacketUI]";
    static constexpr int RainCoinNum = 10;

    static void Install();   // once per run; again after a test reset
    static void Open(HostRequestType type, const std::string& reward, int coins);

    // "_titles" (request type code -> title), "_defaultTitle", "_coinFormat" ({0} the coins),
    // "_powerFormat" ({0} the power a video for power gives).
    void ReadSettings(const nlohmann::json& settings) override;
    void OnUIAwake() override;
    void OnUIOpen() override;      // the first packet waiting shows
    void OnUIDestroy() override;   // packets never taken leave the coin bar free
    void OnButtonClickEvent(int arg) override;   // any press takes the packet
    bool OnBackKey() override;
    bool OnKey(Engine::Key key, bool buttonFocused) override;

    static std::size_t Waiting() { return Queue().size(); }   // the one shown among them

private:
    struct Packet {
        int type;
        std::string reward;
        int coins;
    };
    static std::deque<Packet>& Queue();
    static void OnCoinsArrived(const EventBase& e);
    void Show();
    void Take();   // the shown packet's coins fly to the coin bar; the next shows, or the screen goes

    std::map<std::string, std::string> _titles;
    std::string _defaultTitle, _coinFormat = "+{0}", _powerFormat = "+{0}";
    Engine::Label* _titleTMP = nullptr;
    Engine::Label* _coinsTMP = nullptr;
    Engine::Label* _powerTMP = nullptr;
    Engine::SceneObject* _packetRT = nullptr;
};

} // namespace Quillfen
