// The host of a desktop player (--host local, the window's default): inside the process it answers
// user info with a user id and its wallet's coin balance, keeps the cloud copy in one file under the
// data folder, written by the storage's writer thread (a save is answered with "msg" 1 only once
// that file is on disk), completes rewarded
// videos and red packets after a short delay, crediting their coins, and echoes the setting page.
// Pages only a host application can show get a tip of our own. It answers each request by its row of
// HostRequests, at the eval's reply target, on a later frame.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "host/HostRequest.h"
#include "host/IHostTransport.h"
#include "storage/StorageHelper.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quillfen {

class LocalHost final : public IHostTransport, public std::enable_shared_from_this<LocalHost> {
public:
    using TipHook = std::function<void(const std::string& text)>;

    static constexpr std::string_view TAG = "ZZ[LocalHost]";
    static constexpr std::string_view FileName = "host-local.json";   // {"user_id","coin","cloud"}
    static constexpr std::string_view OldFileName = "host-sim.json";  // the same file of earlier copies
    // A new account is the player the game files records under without a host, so a desktop
    // player who played without one keeps his progress.
    static constexpr std::string_view DefaultUserId = StorageHelper::DefaultUserId;
    // The texts of the host-only pages' tips, keyed by request type code.
    static constexpr std::string_view PageTipsPath = "Host/LocalHostPages.json";
    // A file above this is no account of ours (the cloud copy holds records of at most 1 MiB each).
    static constexpr std::size_t MaxFileBytes = std::size_t{16} << 20;
    static constexpr double RewardDelaySeconds = 1.5;                 // real time, like a short advert
    static constexpr int VideoCoins = 100;
    static constexpr int RedPacketCoins = 50;

    // Reads the host's file under dataFolder (taking over the file of an earlier copy by renaming
    // it, and removing the temporaries an interrupted save of it left); a missing file is a new
    // account, and one that is not an account (broken text, another shape, no regular file, above
    // MaxFileBytes) is set aside and a new account starts.
    static std::shared_ptr<LocalHost> Create(std::filesystem::path dataFolder);

    void Send(int type, const std::string& eval) override;
    // Shows the tip of a host-only page; without one such pages are only logged.
    void SetTipHook(TipHook hook) { _tipHook = std::move(hook); }
    // The tip for a request type, or nothing when that page is not host-only.
    std::optional<std::string> PageTip(int type);

    const std::string& UserId() const { return _userId; }
    int Coins() const { return _coins; }
    const nlohmann::ordered_json& Cloud() const { return _cloud; }   // null until the first save
    std::filesystem::path FilePath() const { return _folder / _fileName; }
    std::size_t PendingReplies() const { return _pending.size(); }

    void Pump();   // called once a frame by the host's own scene object: sends the replies now due

private:
    struct Reply {
        double due;
        std::string object, handler, text;
        int coins;              // credited when the reply goes out
    };

    explicit LocalHost(std::filesystem::path folder) : _folder(std::move(folder)) {}
    void TakeOverOldFile();
    void ReadFile();
    void WriteFile(std::function<void(bool written)> written = {});
    void Answer(std::string_view target, nlohmann::ordered_json reply, double delay = 0, int coins = 0);
    void EnsurePump();
    void Credit(int coins);
    nlohmann::ordered_json UserInfoReply(int type) const;
    void OpenPage(int type, const HostRequest* row);   // a request nothing answers
    void Save(int type, const std::string& target, const nlohmann::ordered_json& request);
    static int CoinsOf(HostPays pays);

    std::filesystem::path _folder;
    std::string _fileName{FileName};
    std::string _userId{DefaultUserId};
    int _coins = 0;
    nlohmann::ordered_json _cloud;
    nlohmann::ordered_json _cloudOnDisk;   // as the file last written holds it
    std::vector<Reply> _pending;
    Engine::Ref<Engine::Component> _pump;
    TipHook _tipHook;
    std::optional<nlohmann::ordered_json> _pageTips;   // read at the first host-only page
};

} // namespace Quillfen
