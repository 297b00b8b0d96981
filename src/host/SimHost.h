// A development host inside the process (--host sim), so that the whole game can be played on a
// desktop: it answers user info with a user id and a coin balance, keeps the cloud copy in one file
// under the data folder (a save is answered with "msg" 1 only once that file is on disk), completes
// rewarded videos and red packets after a short delay and echoes the setting page. Every answer goes through the "KoSdkMgr" reply handlers on a later frame.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "host/IHostTransport.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Quillfen {

class SimHost final : public IHostTransport, public std::enable_shared_from_this<SimHost> {
public:
    static constexpr std::string_view TAG = "ZZ[SimHost]";
    static constexpr std::string_view FileName = "host-sim.json";   // {"user_id","coin","cloud"}
    static constexpr std::string_view DefaultUserId = "simuser";
    static constexpr double RewardDelaySeconds = 1.5;                 // real time, like a short advert
    static constexpr int VideoCoins = 100;
    static constexpr int RedPacketCoins = 50;

    // Reads the host's file under dataFolder; a missing file is a new account, and one that is
    // not an account (broken text, another shape) is set aside and a new account starts.
    static std::shared_ptr<SimHost> Create(std::filesystem::path dataFolder);

    void Send(int type, const std::string& eval) override;

    const std::string& UserId() const { return _userId; }
    int Coins() const { return _coins; }
    const nlohmann::ordered_json& Cloud() const { return _cloud; }   // null until the first save
    std::filesystem::path FilePath() const { return _folder / FileName; }
    std::size_t PendingReplies() const { return _pending.size(); }

    void Pump();   // called once a frame by the host's own scene object: sends the replies now due

private:
    struct Reply {
        double due;
        std::string object, handler, text;
        int coins;   // credited when the reply goes out
    };

    explicit SimHost(std::filesystem::path folder) : _folder(std::move(folder)) {}
    void ReadFile();
    bool WriteFile() const;
    void Answer(std::string_view target, nlohmann::ordered_json reply, double delay = 0, int coins = 0);
    void EnsurePump();

    std::filesystem::path _folder;
    std::string _userId{DefaultUserId};
    int _coins = 0;
    nlohmann::ordered_json _cloud;
    std::vector<Reply> _pending;
    Engine::Ref<Engine::Component> _pump;
};

} // namespace Quillfen
