/*
 * Sends the game's requests to the host as a type code and a JSON text, and handles the replies,
 * which come back on a later frame as messages to a scene object. A rewarded request keeps its
 * action under its type code; the "type" in the reply finds it again, and outcome 1 runs it and
 * asks for fresh user info. User info and the cloud copy are also waited for, each with a flag and
 * a deadline that Update checks. The state is static, but replies and timeouts reach it only
 * through the component that Install creates.
 */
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

#include <cmath>
#include <utility>

namespace Quillfen {

// Keyed by type code. A missing entry means no such request was made in this run; an entry holding
// null means its action was already used, dropped or never given.
std::map<int, KoSdkMgr::Action> KoSdkMgr::s_callbackDict;
std::shared_ptr<IHostTransport> KoSdkMgr::s_javaObject;
KoSdkMgr::VideoAdHook KoSdkMgr::s_videoAdHook;
// True once a parsed reply came, the deadline passed, or there was no host to ask. Each new
// request sets it back to false.
bool KoSdkMgr::s_isUserInfoRequestComplete = false;
bool KoSdkMgr::s_isLoadUserDataComplete = false;
int KoSdkMgr::s_rpNum = 0;
// In the seconds of RealNow; empty while no wait is running.
std::optional<double> KoSdkMgr::s_userInfoDeadline;
std::optional<double> KoSdkMgr::s_loadUserDataDeadline;

namespace {

using Type = HostRequestType;

double RealNow() { return Engine::Engine::Instance().RealTime(); }

std::string Concat(std::string_view a, std::string_view b) {
    std::string s;
    s.reserve(a.size() + b.size());
    s.append(a).append(b);
    return s;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Wiring

void KoSdkMgr::RegisterReset() { Engine::ResetRegistry::Add(&s_callbackDict, &KoSdkMgr::ResetForTest); }

// The object must carry KoListenerName, because EvalTarget writes the same name into the requests
// as the address for replies.
KoSdkMgr* KoSdkMgr::Install(Engine::SceneObject* parent) {
    RegisterReset();
    auto* listener = Engine::SceneObject::Create(std::string(KoListenerName), parent)->AddComponent<KoSdkMgr>();
    StorageHelper::SetCloudStorage(std::make_shared<KoSdkCloudStorage>());
    return listener;
}

void KoSdkMgr::AttachHost(std::shared_ptr<IHostTransport> host) {
    RegisterReset();
    // Requests made before a host is attached are logged and dropped; nothing is queued for it.
    s_javaObject = std::move(host);
}

// Puts every static above back to its starting value, so a static added there needs a line here
// too.
void KoSdkMgr::ResetForTest() {
    s_callbackDict.clear();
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
    // Each name bound below must equal the one its request passes to EvalTarget, or the reply
    // finds no handler.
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
void KoSdkMgr::Update(float /*dt*/) {
    const double now = RealNow();
    EndWaitWhenDue(s_isUserInfoRequestComplete, s_userInfoDeadline, now,
                   "RequestUserInfo; the host did not answer in time; going on without user info");
    EndWaitWhenDue(s_isLoadUserDataComplete, s_loadUserDataDeadline, now,
                   "LoadUserData; the host did not answer in time; going on without the cloud copy");
}

// Call it after the flag is set to false and the request is sent. Without a host no answer can
// come, so the wait is over at once.
void KoSdkMgr::StartWait(bool& complete, std::optional<double>& deadline) {
    if (HostAttached())
        deadline = RealNow() + HostAnswerTimeoutSeconds;
    else
        complete = true;
}

void KoSdkMgr::EndWaitWhenDue(bool& complete, std::optional<double>& deadline, double now, std::string_view line) {
    // A time exactly equal to the deadline already counts as due.
    if (!deadline || now < *deadline) return;
    // Cleared before the flag is looked at, so one wait is reported at most once.
    deadline.reset();
    if (complete) return;
    complete = true;
    ZLog::W(TAG, line);
}

// ---------------------------------------------------------------------------------------------
// Requests

std::string KoSdkMgr::Write(const Json& eval) { return eval.dump(-1, ' ', true); }

// Gives "<KoListenerName>.<handler>", the object and the method that the host is to send its reply
// to.
std::string KoSdkMgr::EvalTarget(std::string_view handler) {
    std::string target(KoListenerName);
    target.append(".").append(handler);
    return target;
}

void KoSdkMgr::SendEval(int type, std::string_view handler) {
    Json eval = Json::object();
    eval["eval"] = EvalTarget(handler);
    CallJavaStaticMethod(type, Write(eval));
}

void KoSdkMgr::RecordCallback(int type, Action onComplete) {
    RegisterReset();
    // There is one slot per type: a second request made before the reply replaces the first one's
    // action. An empty action is stored as well, because the entry itself shows that the request
    // was made.
    s_callbackDict[type] = std::move(onComplete);
}

bool KoSdkMgr::HasPendingCallback(int type) {
    // Uses find, since operator[] would add an entry and make it look as if a request had been
    // made.
    const auto entry = s_callbackDict.find(type);
    return entry != s_callbackDict.end() && entry->second != nullptr;
}

void KoSdkMgr::CallJavaStaticMethod(int type, const std::string& eval) {
    RegisterReset();
    ZLog::D(TAG, "CallJavaStaticMethod; type=" + std::to_string(type) + "; eval=" + eval);
    // Without a host the request ends here. StartWait and OpenVideoAd deal with that case
    // themselves.
    if (!s_javaObject) return;
    s_javaObject->Send(type, eval);
}

void KoSdkMgr::OpenWithdraw() { CallJavaStaticMethod(Code(Type::Withdraw), ""); }

void KoSdkMgr::OpenMissionRp(Action onComplete) {
    RecordCallback(Code(Type::MissionRp), std::move(onComplete));
    SendEval(Code(Type::MissionRp), "OnOpenMissionRp");
}

void KoSdkMgr::OpenLevelupRp(Action onComplete) {
    RecordCallback(Code(Type::LevelupRp), std::move(onComplete));
    SendEval(Code(Type::LevelupRp), "OnOpenLevelupRp");
}

void KoSdkMgr::OpenEraseRp(Action onComplete) {
    RecordCallback(Code(Type::EraseRp), std::move(onComplete));
    SendEval(Code(Type::EraseRp), "OnOpenEraseRp");
}

void KoSdkMgr::OpenTask() {
    Json eval = Json::object();
    // Sent as text, not as a number, like the "type" in OpenRank and ReportTaskAward; the integers
    // in replies must be real JSON integers.
    eval["type"] = "1";
    CallJavaStaticMethod(Code(Type::Task), Write(eval));
}

void KoSdkMgr::OpenWheel() { CallJavaStaticMethod(Code(Type::Wheel), ""); }
void KoSdkMgr::OpenSign() { CallJavaStaticMethod(Code(Type::Sign), ""); }
void KoSdkMgr::OpenFreeRp() { CallJavaStaticMethod(Code(Type::FreeRp), ""); }
void KoSdkMgr::OpenTLB() { CallJavaStaticMethod(Code(Type::TLB), ""); }

void KoSdkMgr::OpenFloatBox(Action onComplete) {
    // Sending before recording works only because a host must not reply inside Send; an immediate
    // reply would look for the action before it is stored.
    SendEval(Code(Type::FloatBox), "OnOpenFloatBox");
    RecordCallback(Code(Type::FloatBox), std::move(onComplete));
}

void KoSdkMgr::OpenEgg() { CallJavaStaticMethod(Code(Type::Egg), ""); }
void KoSdkMgr::OpenCashTask() { CallJavaStaticMethod(Code(Type::CashTask), ""); }
void KoSdkMgr::OpenDeposit() { CallJavaStaticMethod(Code(Type::Deposit), ""); }

void KoSdkMgr::OpenSetting(bool isMusicOn, bool isSoundOn) {
    Json eval = Json::object();
    eval["eval"] = EvalTarget("OnOpenSetting");
    // The switches go out as 1 or 0, but changes come back in another form, as the signed codes
    // that OnOpenSetting reads.
    eval["music"] = isMusicOn ? 1 : 0;
    eval["voice"] = isSoundOn ? 1 : 0;
    CallJavaStaticMethod(Code(Type::Setting), Write(eval));
}

void KoSdkMgr::OpenDp() { CallJavaStaticMethod(Code(Type::Dp), ""); }
void KoSdkMgr::OpenBubbleRp() { SendEval(Code(Type::BubbleRp), "OnOpenBubbleRp"); }

void KoSdkMgr::OpenRank(int rankType) {
    Json eval = Json::object();
    eval["eval"] = EvalTarget("OnOpenRank");
    eval["type"] = std::to_string(rankType);
    CallJavaStaticMethod(Code(Type::Rank), Write(eval));
}

// With a host the reward waits for its success reply; granting at once as well would reward a
// failed video and reward a watched one twice.
void KoSdkMgr::OpenVideoAd(Action onComplete) {
    Json eval = Json::object();
    eval["eval"] = EvalTarget("OnOpenVideoAd");
    // Tested and copied before the move below, after which onComplete can no longer be relied on.
    const bool granted = static_cast<bool>(onComplete);
    Action now = onComplete;
    RecordCallback(Code(Type::VideoAd), std::move(onComplete));
    CallJavaStaticMethod(Code(Type::VideoAd), Write(eval));
    if (HostAttached() || !granted) return;
    // The hook, when set, is handed the action instead of having it run here.
    if (s_videoAdHook)
        s_videoAdHook(std::move(now));
    else
        now();
}

void KoSdkMgr::RequestUserInfo() {
    Json eval = Json::object();
    eval["eval"] = EvalTarget("OnRequestUserInfo");
    // Must come before StartWait, which sets the flag to true at once when there is no host; the
    // other way round the wait would never end.
    s_isUserInfoRequestComplete = false;
    CallJavaStaticMethod(Code(Type::UserInfo), Write(eval));
    StartWait(s_isUserInfoRequestComplete, s_userInfoDeadline);
}

void KoSdkMgr::OpenNewbeeDp() { CallJavaStaticMethod(Code(Type::NewbeeDp), ""); }

// True means only that the text was handed to a host. Whether its copy was written is learned
// later, in OnSaveUserData.
bool KoSdkMgr::SaveUserData(const std::string& json) {
    ZLog::D(TAG, Concat("SaveUserData, ", json));
    Json eval = Json::object();
    eval["eval"] = EvalTarget("OnSaveUserData");
    // The record travels as a string inside the JSON, so its quotes are escaped: {"a":1} is sent
    // as "{\"a\":1}".
    eval["data"] = json;
    std::string text;
    // dump throws on invalid UTF-8, and this text comes from the caller, unlike the fixed names
    // and numbers in the other requests.
    try {
        text = Write(eval);
    } catch (const nlohmann::json::exception& error) {
        ZLog::E(TAG, Concat("SaveUserData; the data is not valid UTF-8, not uploaded: ", error.what()));
        return false;
    }
    CallJavaStaticMethod(Code(Type::UserData), text);
    return HostAttached();
}

// The copy arrives in OnLoadUserData. Until then the flag stays false, unless the deadline ends
// the wait first.
void KoSdkMgr::LoadUserData() {
    ZLog::D(TAG, "LoadUserData");
    Json eval = Json::object();
    eval["eval"] = EvalTarget("OnLoadUserData");
    eval["data"] = "";
    s_isLoadUserDataComplete = false;
    CallJavaStaticMethod(Code(Type::UserData), Write(eval));
    StartWait(s_isLoadUserDataComplete, s_loadUserDataDeadline);
}

// Carries no eval target, so no handler is named for a reply.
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

std::optional<KoSdkMgr::Json> KoSdkMgr::Parse(std::string_view handler, const std::string& text) {
    // A reply changes the static state too, so the reset is registered here as well as on the
    // sending side.
    RegisterReset();
    std::string line(handler);
    line.append("; ").append(text);
    ZLog::D(TAG, line);
    try {
        // A standard exception thrown while parsing turns into an empty result, which the handlers
        // take as a reply to ignore.
        return Engine::ParseOutsideJson<Json>(text);
    } catch (const std::exception& error) {
        ZLog::E(TAG, std::string(handler) + "; the reply is not JSON, ignored: " + error.what());
        return std::nullopt;
    }
}

// Accepts JSON integers that fit an int: 1 passes, while "1", 1.0 and 3000000000 (too large for 32
// bits) are logged and give an empty result.
std::optional<int> KoSdkMgr::ReadInt(std::string_view handler, const Json& reply, std::string_view key) {
    const std::string name(key);
    if (!reply.is_object() || !reply.contains(name)) {
        ZLog::E(TAG, std::string(handler) + "; the reply lacks \"" + name + "\", ignored");
        return std::nullopt;
    }
    // On a const object operator[] cannot add a missing key and its behaviour is then undefined,
    // so the check above has to come first.
    const Json& value = reply[name];
    if (value.is_number_integer()) {
        if (const std::optional<int> fits = JsonInteger<int>(value)) return fits;
        ZLog::E(TAG, std::string(handler) + "; \"" + name + "\" is out of range: " + value.dump() + ", ignored");
        return std::nullopt;
    }
    ZLog::E(TAG, std::string(handler) + "; \"" + name + "\" is not an integer: " + value.dump(-1, ' ', true) + ", ignored");
    return std::nullopt;
}

// Shared by the rewarded requests. For {"type":10004,"msg":1} it takes the action stored by
// OpenMissionRp, runs it and requests user info; with "msg":2 it logs the failure text and drops
// the action. If either field is unreadable it returns early and the action stays pending.
// msgFirst changes only which field is read, and so reported, first.
void KoSdkMgr::OnRewardReply(const RewardTexts& texts, const std::string& json, bool msgFirst) {
    const auto reply = Parse(texts.handler, json);
    if (!reply) return;
    std::optional<int> key, outcome;
    if (msgFirst) {
        if (!(outcome = ReadInt(texts.handler, *reply, "msg"))) return;
        if (!(key = ReadInt(texts.handler, *reply, "type"))) return;
    } else {
        if (!(key = ReadInt(texts.handler, *reply, "type"))) return;
        if (!(outcome = ReadInt(texts.handler, *reply, "msg"))) return;
    }
    const std::string handler(texts.handler);
    // Only logs; the action is dropped by the last line of the method, as for every outcome other
    // than 1.
    if (*outcome == texts.failure) ZLog::D(TAG, handler + "; " + std::string(texts.failureText));
    if (*outcome == 1) {
        ZLog::D(TAG, handler + "; " + std::string(texts.successText));
        // The action is chosen by the type in the reply, not by the handler that received it.
        const auto entry = s_callbackDict.find(*key);
        if (entry == s_callbackDict.end()) {
            ZLog::E(TAG, handler + "; no request of type " + std::to_string(*key) + " was made in this run, ignored");
            return;
        }
        // Emptied before it runs, so a reward that fails half-way is never granted a second time.
        Action action = std::exchange(entry->second, nullptr);
        if (action) action();
        // Runs even when the entry held no action, and starts a new wait, so the user-info flag is
        // false again until the answer or the deadline.
        RequestUserInfo();
        return;
    }
    // The entry stays, now empty, so a later success reply of this type runs nothing.
    s_callbackDict[*key] = nullptr;
}

void KoSdkMgr::OnOpenMissionRp(const std::string& json) {
    OnRewardReply({"OnOpenMissionRp", 2, "红包关闭", "播放完成"}, json, false);
}

void KoSdkMgr::OnOpenLevelupRp(const std::string& json) {
    OnRewardReply({"OnOpenLevelupRp", 2, "红包关闭", "播放完成"}, json, false);
}

void KoSdkMgr::OnOpenEraseRp(const std::string& json) {
    OnRewardReply({"OnOpenEraseRp", 2, "红包关闭", "播放完成"}, json, false);
}

void KoSdkMgr::OnOpenFloatBox(const std::string& json) {
    OnRewardReply({"OnOpenFloatBox", 2, "获取广告失败", "播放完成"}, json, false);
}

void KoSdkMgr::OnOpenVideoAd(const std::string& json) {
    // Differs from the other reward replies: failure is -1 instead of 2, and "msg" is read before
    // "type".
    OnRewardReply({"OnOpenVideoAd", -1, "广告获取失败", "广告关闭"}, json, true);
}

void KoSdkMgr::OnOpenBubbleRp(const std::string& json) {
    // OpenBubbleRp records no action, so "type" is not read and success only refreshes the user
    // info.
    constexpr std::string_view handler = "OnOpenBubbleRp";
    const auto reply = Parse(handler, json);
    if (!reply) return;
    const auto outcome = ReadInt(handler, *reply, "msg");
    if (!outcome) return;
    if (*outcome == 2) ZLog::D(TAG, "OnOpenBubbleRp; 红包关闭");
    if (*outcome == 1) {
        ZLog::D(TAG, "OnOpenBubbleRp; 播放完成");
        RequestUserInfo();
    }
}

void KoSdkMgr::OnOpenSetting(const std::string& json) {
    constexpr std::string_view handler = "OnOpenSetting";
    const auto reply = Parse(handler, json);
    if (!reply) return;
    const auto outcome = ReadInt(handler, *reply, "msg");
    if (!outcome) return;
    // The size of the code picks the setting and its sign the state: 1 is music, 2 is sound, so -2
    // turns sound off. 0 quits the game, and other values change nothing.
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
    const auto reply = Parse(handler, json);
    if (!reply) return;
    const auto state = ReadInt(handler, *reply, "state");
    // The reply has no effect beyond this log line.
    if (state && *state == 200) ZLog::D(TAG, "OnOpenRank; 成功");
}

void KoSdkMgr::OnRequestUserInfo(const std::string& json) {
    constexpr std::string_view handler = "OnRequestUserInfo";
    const auto reply = Parse(handler, json);
    if (!reply) return;
    // Set before the content is checked, so any reply that parses ends the wait, even one refused
    // below. Text that does not parse leaves the wait to its deadline.
    s_isUserInfoRequestComplete = true;
    s_userInfoDeadline.reset();
    if (!reply->is_object() || !reply->contains("msg")) {
        ZLog::E(TAG, "OnRequestUserInfo; the reply lacks \"msg\", ignored");
        return;
    }
    const Json& msg = (*reply)["msg"];
    if (!msg.is_object()) {
        ZLog::E(TAG, "OnRequestUserInfo; \"msg\" is not an object: " + msg.dump(-1, ' ', true) + ", ignored");
        return;
    }
    const auto coin = ReadInt(handler, msg, "coin");
    if (!coin) return;
    // A balance below zero is no balance: it is reported and the one shown stays.
    if (*coin < 0) {
        ZLog::E(TAG, "OnRequestUserInfo; \"coin\" is negative: " + std::to_string(*coin) + ", ignored");
        return;
    }
    // Kept even if the user id below is refused; the event goes out only when both were accepted.
    s_rpNum = *coin;
    if (!msg.contains("user_id")) {
        ZLog::E(TAG, "OnRequestUserInfo; the reply lacks \"user_id\", ignored");
        return;
    }
    const Json& userId = msg["user_id"];
    if (!userId.is_string()) {
        ZLog::E(TAG, "OnRequestUserInfo; \"user_id\" is not a string: " + userId.dump(-1, ' ', true) + ", ignored");
        return;
    }
    // Set before the event, so that its listeners already see the new id and balance.
    UserManager::SetUserID(userId.get<std::string>());
    DataChangeEvent::NotifyEvent();
}

void KoSdkMgr::OnLoadUserData(const std::string& json) {
    constexpr std::string_view handler = "OnLoadUserData";
    const auto reply = Parse(handler, json);
    if (!reply) return;
    // The value is not used, but the field must be there. The call also proves that the reply is
    // an object, which the access to "msg" below relies on.
    if (!ReadInt(handler, *reply, "type")) return;
    if (!reply->contains("msg")) {
        ZLog::E(TAG, "OnLoadUserData; the reply lacks \"msg\", ignored");
        return;
    }
    // Storage takes text, so "msg" is written out as JSON again. This comes before the flag, so
    // code that waits on the flag finds the cloud copy already handed over. A reply refused above
    // leaves the wait running until its deadline.
    StorageHelper::UpdateServerStorageData((*reply)["msg"].dump());
    s_isLoadUserDataComplete = true;
    s_loadUserDataDeadline.reset();
}

// The host's answer to an upload: "msg" 1 means its copy is written; anything else leaves the
// uploaded records unacknowledged, so this device's files keep winning over the cloud copy.
void KoSdkMgr::OnSaveUserData(const std::string& json) {
    constexpr std::string_view handler = "OnSaveUserData";
    const auto reply = Parse(handler, json);
    const std::optional<int> outcome = reply ? ReadInt(handler, *reply, "msg") : std::nullopt;
    // An empty outcome is not equal to 1, so an unreadable reply counts as not written.
    StorageHelper::OnUploadAnswered(outcome == 1);
}

} // namespace Quillfen
