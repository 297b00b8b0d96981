#include "host/KoSdkMgr.h"

#include "engine/Engine.h"
#include "engine/JsonDepth.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneObject.h"
#include "foundation/JsonInteger.h"
#include "foundation/ZLog.h"
#include "host/HostRequestType.h"
#include "host/KoSdkCloudStorage.h"
#include "host/UserManager.h"
#include "storage/SettingManager.h"
#include "storage/StorageHelper.h"

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace Quillfen {

std::vector<KoSdkMgr::Pending> KoSdkMgr::s_pending;
std::shared_ptr<IHostTransport> KoSdkMgr::s_javaObject;
KoSdkMgr::VideoAdHook KoSdkMgr::s_videoAdHook;
bool KoSdkMgr::s_isUserInfoRequestComplete = false;
bool KoSdkMgr::s_isLoadUserDataComplete = false;
int KoSdkMgr::s_rpNum = 0;
std::optional<double> KoSdkMgr::s_userInfoDeadline;
std::optional<double> KoSdkMgr::s_loadUserDataDeadline;

namespace {

using Type = HostRequestType;

double RealNow() { return Engine::Engine::Instance().RealTime(); }
double GameNow() { return Engine::Engine::Instance().GameTime(); }

// Every request that waits for an answer, by the reply handler that answers it: the one place
// that ties a reply to its request. The setting page reports each switch and closes without a
// word, so it answers any number of times; every other request takes one answer.
struct Answered {
    Type type;
    std::string_view handler;
    bool once;
};

constexpr Answered kAnswered[] = {
    {Type::MissionRp, "OnOpenMissionRp", true},   {Type::LevelupRp, "OnOpenLevelupRp", true},
    {Type::EraseRp, "OnOpenEraseRp", true},       {Type::FloatBox, "OnOpenFloatBox", true},
    {Type::VideoAd, "OnOpenVideoAd", true},       {Type::BubbleRp, "OnOpenBubbleRp", true},
    {Type::Rank, "OnOpenRank", true},             {Type::UserInfo, "OnRequestUserInfo", true},
    {Type::UserData, "OnLoadUserData", true},     {Type::Setting, "OnOpenSetting", false},
};

const Answered& AnsweredAt(std::string_view handler) {
    for (const Answered& row : kAnswered)
        if (row.handler == handler) return row;
    throw std::logic_error("KoSdkMgr: no request is answered at " + std::string(handler) + "; add it to kAnswered");
}

std::string Concat(std::string_view a, std::string_view b) {
    std::string s;
    s.reserve(a.size() + b.size());
    s.append(a).append(b);
    return s;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Wiring

void KoSdkMgr::RegisterReset() { Engine::ResetRegistry::Add(&s_pending, &KoSdkMgr::ResetForTest); }

KoSdkMgr* KoSdkMgr::Install(Engine::SceneObject* parent) {
    RegisterReset();
    auto* listener = Engine::SceneObject::Create(std::string(KoListenerName), parent)->AddComponent<KoSdkMgr>();
    StorageHelper::SetCloudStorage(std::make_shared<KoSdkCloudStorage>());
    return listener;
}

void KoSdkMgr::AttachHost(std::shared_ptr<IHostTransport> host) {
    RegisterReset();
    s_javaObject = std::move(host);
}

void KoSdkMgr::ResetForTest() {
    s_pending.clear();
    s_javaObject.reset();
    s_videoAdHook = nullptr;
    s_isUserInfoRequestComplete = false;
    s_isLoadUserDataComplete = false;
    s_rpNum = 0;
    s_userInfoDeadline.reset();
    s_loadUserDataDeadline.reset();
}

void KoSdkMgr::Awake() {
    Engine::SceneObject& object = Object();
    const auto bind = [&](std::string handler, void (KoSdkMgr::*method)(const std::string&)) {
        object.SetMessageHandler(std::move(handler), [this, method](const std::string& text) { (this->*method)(text); });
    };
    bind("OnOpenMissionRp", &KoSdkMgr::OnOpenMissionRp);
    bind("OnOpenLevelupRp", &KoSdkMgr::OnOpenLevelupRp);
    bind("OnOpenEraseRp", &KoSdkMgr::OnOpenEraseRp);
    bind("OnOpenFloatBox", &KoSdkMgr::OnOpenFloatBox);
    bind("OnOpenVideoAd", &KoSdkMgr::OnOpenVideoAd);
    bind("OnOpenBubbleRp", &KoSdkMgr::OnOpenBubbleRp);
    bind("OnOpenSetting", &KoSdkMgr::OnOpenSetting);
    bind("OnOpenRank", &KoSdkMgr::OnOpenRank);
    bind("OnRequestUserInfo", &KoSdkMgr::OnRequestUserInfo);
    bind("OnLoadUserData", &KoSdkMgr::OnLoadUserData);
    bind("OnSaveUserData", &KoSdkMgr::OnSaveUserData);
}

// A host that never answers must not hold the boot forever; the boot goes on as without a host.
// Nor may it hold a reward: its button answers again once the request has ended.
void KoSdkMgr::Update(float /*dt*/) {
    const double now = RealNow();
    EndWaitWhenDue(s_isUserInfoRequestComplete, s_userInfoDeadline, now,
                   "RequestUserInfo; the host did not answer in time; going on without user info");
    EndWaitWhenDue(s_isLoadUserDataComplete, s_loadUserDataDeadline, now,
                   "LoadUserData; the host did not answer in time; going on without the cloud copy");
    EndOverdueRequests(GameNow());
}

void KoSdkMgr::EndOverdueRequests(double now) {
    std::vector<Pending> overdue;
    for (auto it = s_pending.begin(); it != s_pending.end();) {
        if (it->deadline && *it->deadline <= now) {
            overdue.push_back(std::move(*it));
            it = s_pending.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& request : overdue) {
        const std::string line = std::string(request.handler) + "; no answer in " +
                                 std::to_string(static_cast<int>(AnswerWaitSeconds)) + " s of game time, given up";
        // Without a host nothing could have answered: that is no fault worth a warning.
        if (HostAttached())
            ZLog::W(TAG, line);
        else
            ZLog::D(TAG, line);
        Engine::Engine::Guard(line, [&] { Fail(request, Failure::NoAnswer); });
    }
}

void KoSdkMgr::StartWait(bool& complete, std::optional<double>& deadline) {
    if (HostAttached())
        deadline = RealNow() + HostAnswerTimeoutSeconds;
    else
        complete = true;
}

void KoSdkMgr::EndWaitWhenDue(bool& complete, std::optional<double>& deadline, double now, std::string_view line) {
    if (!deadline || now < *deadline) return;
    deadline.reset();
    if (complete) return;
    complete = true;
    ZLog::W(TAG, line);
}

// ---------------------------------------------------------------------------------------------
// Requests

std::string KoSdkMgr::Write(const Json& eval) { return eval.dump(-1, ' ', true); }

std::string KoSdkMgr::EvalTarget(std::string_view handler) {
    std::string target(KoListenerName);
    target.append(".").append(handler);
    return target;
}

void KoSdkMgr::SendEval(std::string_view handler) {
    Json eval = Json::object();
    eval["eval"] = EvalTarget(handler);
    CallJavaStaticMethod(Code(AnsweredAt(handler).type), Write(eval));
}

void KoSdkMgr::Await(std::string_view handler, Action onComplete, RewardWait wait) {
    RegisterReset();
    const Answered& row = AnsweredAt(handler);
    std::optional<double> deadline;
    if (row.once)
        deadline = GameNow() + AnswerWaitSeconds;
    else   // a page is open once: a second request of it replaces the first
        std::erase_if(s_pending, [&](const Pending& p) { return p.handler == row.handler; });
    s_pending.push_back({row.type, row.handler, std::move(wait.reward), std::move(onComplete), std::move(wait.onFail), deadline});
}

bool KoSdkMgr::IsWaiting(HostRequestType type) { return WaitingCount(type) > 0; }

bool KoSdkMgr::IsWaiting(std::string_view reward) {
    return !reward.empty() && std::ranges::any_of(s_pending, [&](const Pending& p) { return p.reward == reward; });
}

std::size_t KoSdkMgr::WaitingCount(HostRequestType type) {
    return static_cast<std::size_t>(std::ranges::count_if(s_pending, [&](const Pending& p) { return p.type == type; }));
}

const char* KoSdkMgr::FailureName(Failure why) {
    switch (why) {
    case Failure::Closed: return "closed without the reward";
    case Failure::Refused: return "refused by the host";
    case Failure::Unreadable: return "an answer of the wrong shape";
    case Failure::NoAnswer: return "no answer";
    }
    return "?";
}

bool KoSdkMgr::LogsEnvelopes() {
    static const bool on = [] {
        const char* value = std::getenv("QUILLFEN_LOG_ENVELOPES");
        return value && *value && std::string_view(value) != "0";
    }();
    return on;
}

void KoSdkMgr::CallJavaStaticMethod(int type, const std::string& eval) {
    RegisterReset();
    // A long eval is the cloud copy, every record at every save: its size, unless asked for whole.
    if (eval.size() <= MaxLoggedEval || LogsEnvelopes())
        ZLog::D(TAG, "CallJavaStaticMethod; type=" + std::to_string(type) + "; eval=" + eval);
    else
        ZLog::D(TAG, "CallJavaStaticMethod; type=" + std::to_string(type) + "; eval of " + std::to_string(eval.size()) +
                         " bytes");
    if (!s_javaObject) return;
    s_javaObject->Send(type, eval);
}

void KoSdkMgr::OpenWithdraw() { CallJavaStaticMethod(Code(Type::Withdraw), ""); }

void KoSdkMgr::OpenMissionRp(Action onComplete, RewardWait wait) {
    Await("OnOpenMissionRp", std::move(onComplete), std::move(wait));
    SendEval("OnOpenMissionRp");
}

void KoSdkMgr::OpenLevelupRp(Action onComplete, RewardWait wait) {
    Await("OnOpenLevelupRp", std::move(onComplete), std::move(wait));
    SendEval("OnOpenLevelupRp");
}

void KoSdkMgr::OpenEraseRp(Action onComplete, RewardWait wait) {
    Await("OnOpenEraseRp", std::move(onComplete), std::move(wait));
    SendEval("OnOpenEraseRp");
}

void KoSdkMgr::OpenTask() {
    Json eval = Json::object();
    eval["type"] = "1";
    CallJavaStaticMethod(Code(Type::Task), Write(eval));
}

void KoSdkMgr::OpenWheel() { CallJavaStaticMethod(Code(Type::Wheel), ""); }
void KoSdkMgr::OpenSign() { CallJavaStaticMethod(Code(Type::Sign), ""); }
void KoSdkMgr::OpenFreeRp() { CallJavaStaticMethod(Code(Type::FreeRp), ""); }
void KoSdkMgr::OpenTLB() { CallJavaStaticMethod(Code(Type::TLB), ""); }

void KoSdkMgr::OpenFloatBox(Action onComplete, RewardWait wait) {
    SendEval("OnOpenFloatBox");
    Await("OnOpenFloatBox", std::move(onComplete), std::move(wait));
}

void KoSdkMgr::OpenEgg() { CallJavaStaticMethod(Code(Type::Egg), ""); }
void KoSdkMgr::OpenCashTask() { CallJavaStaticMethod(Code(Type::CashTask), ""); }
void KoSdkMgr::OpenDeposit() { CallJavaStaticMethod(Code(Type::Deposit), ""); }

void KoSdkMgr::OpenSetting(bool isMusicOn, bool isSoundOn) {
    Await("OnOpenSetting");
    Json eval = Json::object();
    eval["eval"] = EvalTarget("OnOpenSetting");
    eval["music"] = isMusicOn ? 1 : 0;
    eval["voice"] = isSoundOn ? 1 : 0;
    CallJavaStaticMethod(Code(Type::Setting), Write(eval));
}

void KoSdkMgr::OpenDp() { CallJavaStaticMethod(Code(Type::Dp), ""); }
void KoSdkMgr::OpenBubbleRp() {
    Await("OnOpenBubbleRp");
    SendEval("OnOpenBubbleRp");
}

void KoSdkMgr::OpenRank(int rankType) {
    Await("OnOpenRank");
    Json eval = Json::object();
    eval["eval"] = EvalTarget("OnOpenRank");
    eval["type"] = std::to_string(rankType);
    CallJavaStaticMethod(Code(Type::Rank), Write(eval));
}

// With a host the reward waits for its success reply; granting at once as well would reward a
// failed video and reward a watched one twice. Without one the reward comes at once and nothing
// waits, so no later reply pays it a second time.
void KoSdkMgr::OpenVideoAd(Action onComplete, RewardWait wait) {
    if (HostAttached()) {
        Await("OnOpenVideoAd", std::move(onComplete), std::move(wait));
        SendEval("OnOpenVideoAd");
        return;
    }
    SendEval("OnOpenVideoAd");
    if (!onComplete) return;
    if (s_videoAdHook)
        s_videoAdHook(std::move(onComplete));
    else
        onComplete();
}

void KoSdkMgr::RequestUserInfo() {
    Json eval = Json::object();
    eval["eval"] = EvalTarget("OnRequestUserInfo");
    s_isUserInfoRequestComplete = false;
    Await("OnRequestUserInfo");
    CallJavaStaticMethod(Code(Type::UserInfo), Write(eval));
    StartWait(s_isUserInfoRequestComplete, s_userInfoDeadline);
}

void KoSdkMgr::OpenNewbeeDp() { CallJavaStaticMethod(Code(Type::NewbeeDp), ""); }

bool KoSdkMgr::SaveUserData(const std::string& json) {
    if (LogsEnvelopes()) ZLog::D(TAG, Concat("SaveUserData, ", json));
    Json eval = Json::object();
    eval["eval"] = EvalTarget("OnSaveUserData");
    eval["data"] = json;
    std::string text;
    try {
        text = Write(eval);
    } catch (const nlohmann::json::exception& error) {
        ZLog::E(TAG, Concat("SaveUserData; the data is not valid UTF-8, not uploaded: ", error.what()));
        return false;
    }
    CallJavaStaticMethod(Code(Type::UserData), text);
    return HostAttached();
}

void KoSdkMgr::LoadUserData() {
    ZLog::D(TAG, "LoadUserData");
    Json eval = Json::object();
    eval["eval"] = EvalTarget("OnLoadUserData");
    eval["data"] = "";
    s_isLoadUserDataComplete = false;
    Await("OnLoadUserData");
    CallJavaStaticMethod(Code(Type::UserData), Write(eval));
    StartWait(s_isLoadUserDataComplete, s_loadUserDataDeadline);
}

void KoSdkMgr::ReportTaskAward(int taskId) {
    Json eval = Json::object();
    eval["type"] = std::to_string(taskId);
    CallJavaStaticMethod(Code(Type::TaskAward), Write(eval));
}

// The desktop has no vibration motor: the request shows in the log only.
void KoSdkMgr::Vibrate() {
    if (SettingManager::IsVibrateOn()) ZLog::D(TAG, "Vibrate");
}

// ---------------------------------------------------------------------------------------------
// Replies

std::optional<KoSdkMgr::Pending> KoSdkMgr::Answering(std::string_view handler, const std::string& text) {
    RegisterReset();
    std::string line(handler);
    line.append("; ").append(text);
    ZLog::D(TAG, line);
    const auto it = std::ranges::find_if(s_pending, [&](const Pending& p) { return p.handler == handler; });
    if (it == s_pending.end()) {
        ZLog::W(TAG, std::string(handler) + "; no request waits for this answer, ignored");
        return std::nullopt;
    }
    if (!AnsweredAt(handler).once) return *it;   // the page stays open for its next answer
    Pending request = std::move(*it);
    s_pending.erase(it);
    return request;
}

// The boot waits on its two requests: one that has ended, however, is waited for no longer.
void KoSdkMgr::Fail(Pending& request, Failure why) {
    ZLog::D(TAG, std::string(request.handler) + "; the request ends without its reward: " + FailureName(why));
    if (request.handler == "OnRequestUserInfo") {
        s_isUserInfoRequestComplete = true;
        s_userInfoDeadline.reset();
    } else if (request.handler == "OnLoadUserData") {
        s_isLoadUserDataComplete = true;
        s_loadUserDataDeadline.reset();
    }
    if (FailAction onFail = std::exchange(request.onFail, nullptr)) onFail(why);
}

std::optional<KoSdkMgr::Json> KoSdkMgr::Parse(std::string_view handler, const std::string& text) {
    try {
        return Engine::ParseOutsideJson<Json>(text);
    } catch (const std::exception& error) {
        ZLog::E(TAG, std::string(handler) + "; the reply is not JSON, ignored: " + error.what());
        return std::nullopt;
    }
}

std::optional<int> KoSdkMgr::ReadInt(std::string_view handler, const Json& reply, std::string_view key) {
    const std::string name(key);
    if (!reply.is_object() || !reply.contains(name)) {
        ZLog::E(TAG, std::string(handler) + "; the reply lacks \"" + name + "\", ignored");
        return std::nullopt;
    }
    const Json& value = reply[name];
    if (value.is_number_integer()) {
        if (const std::optional<int> fits = JsonInteger<int>(value)) return fits;
        ZLog::E(TAG, std::string(handler) + "; \"" + name + "\" is out of range: " + value.dump() + ", ignored");
        return std::nullopt;
    }
    ZLog::E(TAG, std::string(handler) + "; \"" + name + "\" is not an integer: " + value.dump(-1, ' ', true) + ", ignored");
    return std::nullopt;
}

void KoSdkMgr::OnRewardReply(const RewardTexts& texts, const std::string& json, bool msgFirst) {
    std::optional<Pending> request = Answering(texts.handler, json);
    if (!request) return;
    const std::string handler(texts.handler);
    const auto reply = Parse(texts.handler, json);
    std::optional<int> key, outcome;
    if (reply) {
        if (msgFirst) {
            if ((outcome = ReadInt(texts.handler, *reply, "msg"))) key = ReadInt(texts.handler, *reply, "type");
        } else {
            if ((key = ReadInt(texts.handler, *reply, "type"))) outcome = ReadInt(texts.handler, *reply, "msg");
        }
    }
    if (!key || !outcome) return Fail(*request, Failure::Unreadable);
    // An answer naming another request's type is no answer to this one.
    if (*key != Code(request->type)) {
        ZLog::E(TAG, handler + "; \"type\" " + std::to_string(*key) + " is not the waiting request's " +
                         std::to_string(Code(request->type)) + ", ignored");
        return Fail(*request, Failure::Unreadable);
    }
    if (*outcome == 1) {
        ZLog::D(TAG, handler + "; " + std::string(texts.successText));
        // Off the list before it runs, so a reward that fails half-way is never granted a second time.
        if (request->onComplete) request->onComplete();
        RequestUserInfo();
        return;
    }
    if (*outcome == texts.failure) {
        ZLog::D(TAG, handler + "; " + std::string(texts.failureText));
        return Fail(*request, texts.failureKind);
    }
    Fail(*request, Failure::Refused);
}

void KoSdkMgr::OnOpenMissionRp(const std::string& json) {
    OnRewardReply({"OnOpenMissionRp", 2, Failure::Closed, "红包关闭", "播放完成"}, json, false);
}

void KoSdkMgr::OnOpenLevelupRp(const std::string& json) {
    OnRewardReply({"OnOpenLevelupRp", 2, Failure::Closed, "红包关闭", "播放完成"}, json, false);
}

void KoSdkMgr::OnOpenEraseRp(const std::string& json) {
    OnRewardReply({"OnOpenEraseRp", 2, Failure::Closed, "红包关闭", "播放完成"}, json, false);
}

void KoSdkMgr::OnOpenFloatBox(const std::string& json) {
    OnRewardReply({"OnOpenFloatBox", 2, Failure::Refused, "获取广告失败", "播放完成"}, json, false);
}

void KoSdkMgr::OnOpenVideoAd(const std::string& json) {
    OnRewardReply({"OnOpenVideoAd", -1, Failure::Refused, "广告获取失败", "广告关闭"}, json, true);
}

void KoSdkMgr::OnOpenBubbleRp(const std::string& json) {
    constexpr std::string_view handler = "OnOpenBubbleRp";
    std::optional<Pending> request = Answering(handler, json);
    if (!request) return;
    const auto reply = Parse(handler, json);
    const auto outcome = reply ? ReadInt(handler, *reply, "msg") : std::nullopt;
    if (!outcome) return Fail(*request, Failure::Unreadable);
    if (*outcome == 1) {
        ZLog::D(TAG, "OnOpenBubbleRp; 播放完成");
        RequestUserInfo();
        return;
    }
    if (*outcome == 2) ZLog::D(TAG, "OnOpenBubbleRp; 红包关闭");
    Fail(*request, *outcome == 2 ? Failure::Closed : Failure::Refused);
}

void KoSdkMgr::OnOpenSetting(const std::string& json) {
    constexpr std::string_view handler = "OnOpenSetting";
    std::optional<Pending> request = Answering(handler, json);
    if (!request) return;
    const auto reply = Parse(handler, json);
    const auto outcome = reply ? ReadInt(handler, *reply, "msg") : std::nullopt;
    if (!outcome) return;   // the page stays open: its next report may read well
    switch (*outcome) {
    case 0: Engine::Engine::Instance().RequestQuit(); break;
    case 1: SettingManager::SetIsMusicOn(true); break;
    case -1: SettingManager::SetIsMusicOn(false); break;
    case 2: SettingManager::SetIsSoundOn(true); break;
    case -2: SettingManager::SetIsSoundOn(false); break;
    default: break;
    }
}

void KoSdkMgr::OnOpenRank(const std::string& json) {
    constexpr std::string_view handler = "OnOpenRank";
    std::optional<Pending> request = Answering(handler, json);
    if (!request) return;
    const auto reply = Parse(handler, json);
    const auto state = reply ? ReadInt(handler, *reply, "state") : std::nullopt;
    if (!state) return Fail(*request, Failure::Unreadable);
    if (*state == 200)
        ZLog::D(TAG, "OnOpenRank; 成功");
    else
        Fail(*request, Failure::Refused);
}

void KoSdkMgr::OnRequestUserInfo(const std::string& json) {
    constexpr std::string_view handler = "OnRequestUserInfo";
    std::optional<Pending> request = Answering(handler, json);
    if (!request) return;
    const auto reply = Parse(handler, json);
    if (!reply) return Fail(*request, Failure::Unreadable);
    s_isUserInfoRequestComplete = true;
    s_userInfoDeadline.reset();
    if (!reply->is_object() || !reply->contains("msg")) {
        ZLog::E(TAG, "OnRequestUserInfo; the reply lacks \"msg\", ignored");
        return Fail(*request, Failure::Unreadable);
    }
    const Json& msg = (*reply)["msg"];
    if (!msg.is_object()) {
        ZLog::E(TAG, "OnRequestUserInfo; \"msg\" is not an object: " + msg.dump(-1, ' ', true) + ", ignored");
        return Fail(*request, Failure::Unreadable);
    }
    const auto coin = ReadInt(handler, msg, "coin");
    if (!coin) return Fail(*request, Failure::Unreadable);
    // A balance below zero is no balance: it is reported and the one shown stays.
    if (*coin < 0) {
        ZLog::E(TAG, "OnRequestUserInfo; \"coin\" is negative: " + std::to_string(*coin) + ", ignored");
        return Fail(*request, Failure::Unreadable);
    }
    s_rpNum = *coin;
    if (!msg.contains("user_id")) {
        ZLog::E(TAG, "OnRequestUserInfo; the reply lacks \"user_id\", ignored");
        return Fail(*request, Failure::Unreadable);
    }
    const Json& userId = msg["user_id"];
    if (!userId.is_string()) {
        ZLog::E(TAG, "OnRequestUserInfo; \"user_id\" is not a string: " + userId.dump(-1, ' ', true) + ", ignored");
        return Fail(*request, Failure::Unreadable);
    }
    UserManager::SetUserID(userId.get<std::string>());
    DataChangeEvent::NotifyEvent();
}

// Taken once, and only while a load waits: a cloud copy nobody asked for would put older records
// over newer ones.
void KoSdkMgr::OnLoadUserData(const std::string& json) {
    constexpr std::string_view handler = "OnLoadUserData";
    std::optional<Pending> request = Answering(handler, json);
    if (!request) return;
    const auto reply = Parse(handler, json);
    if (!reply || !ReadInt(handler, *reply, "type")) return Fail(*request, Failure::Unreadable);
    if (!reply->contains("msg")) {
        ZLog::E(TAG, "OnLoadUserData; the reply lacks \"msg\", ignored");
        return Fail(*request, Failure::Unreadable);
    }
    StorageHelper::UpdateServerStorageData((*reply)["msg"].dump());
    s_isLoadUserDataComplete = true;
    s_loadUserDataDeadline.reset();
}

// The host's answer to an upload: "msg" 1 means its copy is written; anything else leaves the
// uploaded records unacknowledged, so this device's files keep winning over the cloud copy.
void KoSdkMgr::OnSaveUserData(const std::string& json) {
    constexpr std::string_view handler = "OnSaveUserData";
    ZLog::D(TAG, std::string(handler) + "; " + json);
    const auto reply = Parse(handler, json);
    const std::optional<int> outcome = reply ? ReadInt(handler, *reply, "msg") : std::nullopt;
    StorageHelper::OnUploadAnswered(outcome == 1);
}

} // namespace Quillfen
