#include "host/LocalHost.h"

#include "engine/Engine.h"
#include "engine/JsonDepth.h"
#include "engine/SceneObject.h"
#include "foundation/ZLog.h"
#include "engine/Resources.h"
#include "foundation/JsonInteger.h"
#include "foundation/TextFormat.h"
#include "host/HostRequest.h"
#include "host/KoSdkMgr.h"
#include "storage/StorageManager.h"
#include "storage/StorageWriter.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

namespace Quillfen {

namespace {

using Json = nlohmann::ordered_json;

// Steps the host's delayed answers once a frame; it lives on a root of its own across scenes.
class LocalHostPump final : public Engine::Component {
public:
    explicit LocalHostPump(std::weak_ptr<LocalHost> host) : _host(std::move(host)) {}
    void Update(float /*dt*/) override {
        if (auto host = _host.lock()) host->Pump();
    }

private:
    std::weak_ptr<LocalHost> _host;
};

double RealNow() { return Engine::Engine::Instance().RealTime(); }

std::string Dump(const Json& json) { return json.dump(-1, ' ', true); }

} // namespace

std::shared_ptr<LocalHost> LocalHost::Create(std::filesystem::path dataFolder) {
    std::shared_ptr<LocalHost> host(new LocalHost(std::move(dataFolder)));
    const std::vector<std::string> ownFiles = {std::string(FileName), std::string(OldFileName)};
    if (const int removed = StorageManager::RemoveTemporariesIn(host->_folder, ownFiles); removed > 0)
        ZLog::W(TAG, "removed " + std::to_string(removed) + " temporary file(s) an interrupted save of the host's file left");
    host->TakeOverOldFile();
    host->ReadFile();
    return host;
}

// The file keeps its format; only its name changed. One rename in the same folder: the account is
// under the old name or the new one, never lost half-way. A failed rename reads the old file in place.
void LocalHost::TakeOverOldFile() {
    std::error_code ec;
    const std::filesystem::path old = _folder / OldFileName;
    if (std::filesystem::exists(std::filesystem::symlink_status(FilePath(), ec)) ||
        !std::filesystem::exists(std::filesystem::symlink_status(old, ec)))
        return;
    std::filesystem::rename(old, FilePath(), ec);
    if (!ec) {
        ZLog::D(TAG, "ReadFile; the account of " + old.string() + " now lives in " + FilePath().string());
        return;
    }
    ZLog::E(TAG, "ReadFile; " + old.string() + " cannot be renamed (" + ec.message() + "), reading it in place");
    _fileName = std::string(OldFileName);
}

// An unreadable file is set aside rather than overwritten, so no cloud copy is ever lost. Only a
// regular file of a sane size is read: a link, a FIFO or a device there is set aside unopened.
void LocalHost::ReadFile() {
    const std::filesystem::path path = FilePath();
    std::error_code ec;
    try {
        const std::optional<std::string> text = StorageManager::ReadRegularFile(path, MaxFileBytes);
        if (!text) return;
        const Json file = Engine::ParseOutsideJson<Json>(*text);
        // Valid JSON of another shape is no account of ours: it is set aside like broken text.
        if (!file.is_object()) throw std::invalid_argument(std::string("a JSON ") + file.type_name() + ", not an object");
        if (!file.contains("user_id") || !file["user_id"].is_string())
            throw std::invalid_argument("\"user_id\" is not a string");
        if (file.contains("coin") && !file["coin"].is_number_integer())
            throw std::invalid_argument("\"coin\" is not an integer");
        if (file.contains("cloud") && !file["cloud"].is_object() && !file["cloud"].is_null())
            throw std::invalid_argument("\"cloud\" is not an object");
        _userId = file["user_id"].get<std::string>();
        if (file.contains("coin")) {
            // A balance past int is not taken in: narrowing it would make up another one.
            const Json& coin = file["coin"];
            if (const std::optional<int> fits = JsonInteger<int>(coin))
                _coins = *fits;
            else
                ZLog::E(TAG, "ReadFile; the coin balance " + coin.dump() + " is out of range, not read");
        }
        if (file.contains("cloud")) _cloud = _cloudOnDisk = file["cloud"];
    } catch (const std::exception& error) {
        // A copy set aside by an earlier run keeps its name: this one takes the next free one.
        std::filesystem::path aside = path;
        aside += ".unreadable";
        for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n) {
            aside = path;
            aside += ".unreadable-" + std::to_string(n);
        }
        std::filesystem::rename(path, aside, ec);
        if (ec) {
            ZLog::E(TAG, "ReadFile; " + path.string() + " is unreadable (" + error.what() + ") and cannot be set aside (" +
                             ec.message() + "), starting a new account");
            return;
        }
        ZLog::E(TAG, "ReadFile; " + path.string() + " is unreadable (" + error.what() + "); set aside as " +
                         aside.string() + ", starting a new account");
    }
}

// Durably, by the storage's writer: written (on the main thread, a later frame) hears whether the
// file is on disk, so that the answer to a save goes out only once it is. Behind the game's own
// writes queued before it: the cloud copy never reaches the disk ahead of the records (and their
// marks as unacknowledged) it copies, or a crash between would leave the host a step ahead of them.
void LocalHost::WriteFile(std::function<void(bool)> written) {
    Json file = Json::object();
    file["user_id"] = _userId;
    file["coin"] = _coins;
    file["cloud"] = _cloud;
    const std::filesystem::path path = FilePath();
    StorageWriter::WriteAfterQueued(
        path.string(),
        [folder = _folder, path](const std::string& bytes) {
            std::filesystem::create_directories(folder);
            StorageManager::WriteDurably(path, bytes);
        },
        Dump(file),
        [host = weak_from_this(), cloud = _cloud, written = std::move(written)](std::exception_ptr error) {
            if (auto self = host.lock(); self && !error) self->_cloudOnDisk = cloud;
            if (error) {
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& failure) {
                    ZLog::E(TAG, std::string("WriteFile; the host's file stays as it was: ") + failure.what());
                }
            }
            if (written) written(!error);
        });
}

void LocalHost::EnsurePump() {
    if (_pump && !_pump->Object().IsDestroyed()) return;
    Engine::SceneObject* object = Engine::SceneObject::Create("LocalHost");
    object->DontDestroyOnLoad();
    _pump = object->AddComponent<LocalHostPump>(weak_from_this());
}

void LocalHost::Answer(std::string_view target, Json reply, double delay, int coins) {
    const auto dot = target.find('.');
    if (dot == std::string_view::npos) {
        ZLog::E(TAG, "Send; the reply target \"" + std::string(target) + "\" is not object.handler, no answer");
        return;
    }
    Reply r{RealNow() + delay, std::string(target.substr(0, dot)), std::string(target.substr(dot + 1)), Dump(reply), coins};
    if (delay <= 0 && coins == 0) {
        // Delivered by the engine at the start of the next frame, never inside the request.
        Engine::Engine::Instance().SendMessage(std::move(r.object), std::move(r.handler), std::move(r.text));
        return;
    }
    _pending.push_back(std::move(r));
    EnsurePump();
}

Json LocalHost::UserInfoReply(int type) const {
    Json msg = Json::object();
    msg["coin"] = _coins;
    msg["user_id"] = _userId;
    // The requests it answers; the pages only a host application has are not among them.
    std::vector<int> pages;
    for (const HostRequest& row : HostRequests::kAll)
        if (row.reply != HostReply::None && std::ranges::find(pages, Code(row.type)) == pages.end())
            pages.push_back(Code(row.type));
    msg[std::string(HostRequests::kPages)] = pages;
    Json reply = Json::object();
    reply["type"] = type;
    reply["msg"] = std::move(msg);
    return reply;
}

std::optional<std::string> LocalHost::PageTip(int type) {
    if (!_pageTips) {
        _pageTips = Json::object();
        const Engine::ResourceResult file = Engine::Resources::Load(PageTipsPath, Engine::ResourceKind::Text);
        try {
            if (!file) throw std::runtime_error(file.error);
            Json tips = Engine::ParseOutsideJson<Json>(file.data);
            if (!tips.is_object() || !tips.contains("pattern") || !tips["pattern"].is_string() ||
                !tips.contains("pages") || !tips["pages"].is_object())
                throw std::invalid_argument("it needs \"pattern\" (a text) and \"pages\" (code -> page name)");
            _pageTips = std::move(tips);
        } catch (const std::exception& error) {
            ZLog::E(TAG, std::string("PageTip; ") + std::string(PageTipsPath) + " is unusable, host-only pages are only logged: " +
                             error.what());
        }
    }
    const Json& tips = *_pageTips;
    const std::string key = std::to_string(type);
    if (!tips.contains("pages") || !tips["pages"].contains(key) || !tips["pages"][key].is_string()) return std::nullopt;
    return TextFormat::Format(tips["pattern"].get<std::string>(), {tips["pages"][key].get<std::string>()});
}

// Saturates: a balance at the top stays there instead of overflowing.
void LocalHost::Credit(int coins) {
    _coins = static_cast<int>(std::min<std::int64_t>(std::int64_t{_coins} + coins, std::numeric_limits<int>::max()));
}

void LocalHost::Pump() {
    if (_pending.empty()) return;
    const double now = RealNow();
    std::vector<Reply> due;
    for (auto it = _pending.begin(); it != _pending.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    bool credited = false;
    for (Reply& r : due) {
        if (r.coins != 0) {
            Credit(r.coins);
            credited = true;
        }
        Engine::Engine::Instance().SendMessage(std::move(r.object), std::move(r.handler), std::move(r.text));
    }
    if (credited) WriteFile();
}

int LocalHost::CoinsOf(HostPays pays) {
    switch (pays) {
    case HostPays::Video: return VideoCoins;
    case HostPays::RedPacket: return RedPacketCoins;
    case HostPays::Nothing: break;
    }
    return 0;
}

void LocalHost::Send(int type, const std::string& eval) {
    Json request = Json::object();
    if (!eval.empty()) {
        try {
            request = Engine::ParseOutsideJson<Json>(eval);
        } catch (const std::exception& error) {
            ZLog::E(TAG, "Send; type=" + std::to_string(type) + "; the eval text is not JSON: " + error.what());
            return;
        }
    }
    const std::string target = request.is_object() && request.contains("eval") && request["eval"].is_string()
                                   ? request["eval"].get<std::string>()
                                   : std::string();
    const HostRequest* row = HostRequests::Received(type, target);
    if (!row || row->reply == HostReply::None) return OpenPage(type, row);
    switch (row->reply) {
    case HostReply::TypeMsg:
    case HostReply::MsgType:
    case HostReply::Msg: {
        // Paid after a short advert, credited once the answer goes out.
        Json reply = Json::object();
        for (const std::string_view key : row->RewardKeys())
            reply[std::string(key)] = key == HostRequests::kType ? type : Code(RewardOutcome::Paid);
        const int coins = CoinsOf(row->pays);
        if (coins > 0) reply[std::string(HostRequests::kCoinAmount)] = coins;
        Answer(target, std::move(reply), RewardDelaySeconds, coins);
        return;
    }
    case HostReply::Switches: {
        // The setting page closes without a change: it reports both switches as they came.
        const auto flag = [&](const char* key) { return request.contains(key) && request[key] == 1; };
        Json music = Json::object();
        music["msg"] = Code(flag("music") ? SettingReport::MusicOn : SettingReport::MusicOff);
        Json voice = Json::object();
        voice["msg"] = Code(flag("voice") ? SettingReport::SoundOn : SettingReport::SoundOff);
        Answer(target, std::move(music));
        Answer(target, std::move(voice));
        return;
    }
    case HostReply::State: {
        Json reply = Json::object();
        reply["state"] = Code(RankState::Succeeded);
        Answer(target, std::move(reply));
        return;
    }
    case HostReply::UserInfo: return Answer(target, UserInfoReply(type));
    case HostReply::CloudCopy: {
        Json reply = Json::object();
        reply["type"] = type;
        reply["msg"] = _cloud;   // null before the first save: the storage then keeps its records
        Answer(target, std::move(reply));
        return;
    }
    case HostReply::SaveAnswer: return Save(type, target, request);
    case HostReply::None: return;
    }
}

// A page without an answer: one that pays does so at once, on disk, as the game counts the claim
// when it asks (it learns of the new balance by the user info it asks for next); one only the host
// application has gets its tip.
void LocalHost::OpenPage(int type, const HostRequest* row) {
    if (row && row->pays != HostPays::Nothing) {
        Credit(CoinsOf(row->pays));
        WriteFile();
        return;
    }
    if (auto tip = PageTip(type)) {
        ZLog::D(TAG, "Send; type=" + std::to_string(type) + "; a page only the host application shows: " + *tip);
        if (_tipHook) _tipHook(*tip);
        return;
    }
    ZLog::D(TAG, "Send; type=" + std::to_string(type) + "; the host page opens and closes");
}

void LocalHost::Save(int type, const std::string& target, const Json& request) {
    Json reply = Json::object();
    reply["type"] = type;
    try {
        Json cloud = Engine::ParseOutsideJson<Json>(request.at("data").get<std::string>());
        if (!cloud.is_object()) throw std::invalid_argument("the data is not a JSON object");
        _cloud = std::move(cloud);
    } catch (const std::exception& error) {
        ZLog::E(TAG, std::string("Send; save refused, the cloud copy stays as it was: ") + error.what());
        reply["msg"] = Code(SaveOutcome::Refused);
        Answer(target, std::move(reply));
        return;
    }
    // Acknowledged only once the copy is on disk; refused, the host holds what its file holds.
    WriteFile([host = weak_from_this(), target, reply = std::move(reply)](bool written) mutable {
        auto self = host.lock();
        if (!self) return;
        if (!written) {
            ZLog::E(TAG, "Send; save refused, the host's file was not written");
            if (!StorageWriter::Pending(self->FilePath().string())) self->_cloud = self->_cloudOnDisk;
        }
        reply["msg"] = Code(written ? SaveOutcome::Written : SaveOutcome::Refused);
        self->Answer(target, std::move(reply));
    });
}

} // namespace Quillfen
