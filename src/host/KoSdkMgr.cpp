/*
 * Sends the game's requests to a host as a type code with a JSON text, and turns the host's later
 * messages into rewards, settings, user info and cloud records. Request builds the text from a
 * table row, Await puts the request on a shared waiting list, and CallJavaStaticMethod hands the
 * text over. An answer enters through a handler bound in Awake; OnAnswer picks its reader, and
 * except for save answers Answering first finds the waiting request. Update ends waits that have
 * run out. The state is static, shared by every listener object, and a host must be attached
 * before a request that is to reach it.
 */
#include "host/KoSdkMgr.h"

#include "engine/Engine.h"
#include "engine/JsonDepth.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneObject.h"
#include "foundation/EventManager.h"
#include "foundation/JsonInteger.h"
#include "foundation/ZLog.h"
#include "host/CoinsArrivedEvent.h"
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

// Await appends at the back and removals keep the order, which is what lets a search from the
// front find the oldest request.
std::vector<KoSdkMgr::Pending> KoSdkMgr::s_pending;
std::shared_ptr<IHostTransport> KoSdkMgr::s_javaObject;
KoSdkMgr::VideoAdHook KoSdkMgr::s_videoAdHook;
// True means that the wait is over, not that it went well: a failed answer, a passed deadline or a
// missing host sets it too.
bool KoSdkMgr::s_isUserInfoRequestComplete = false;
bool KoSdkMgr::s_isLoadUserDataComplete = false;
int KoSdkMgr::s_rpNum = 0;
// No value means the host has said nothing and every page counts as served; an empty list means
// that no page is.
std::optional<std::vector<int>> KoSdkMgr::s_servedPages;
std::optional<double> KoSdkMgr::s_userInfoDeadline;
std::optional<double> KoSdkMgr::s_loadUserDataDeadline;

namespace {

// Two clocks are in use: the boot's waits run on real time, the deadlines in s_pending on game
// time. A deadline must be compared with the clock it was made from.
double RealNow() { return Engine::Engine::Instance().RealTime(); }
double GameNow() { return Engine::Engine::Instance().GameTime(); }

std::string Concat(std::string_view a, std::string_view b) {
    std::string s;
    s.reserve(a.size() + b.size());
    s.append(a).append(b);
    return s;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Wiring

void KoSdkMgr::RegisterReset() { static const Engine::ResetRegistry::Entry reset(&KoSdkMgr::ResetForTest); }

KoSdkMgr* KoSdkMgr::Install(Engine::SceneObject* parent) {
    RegisterReset();
    auto* listener = Engine::SceneObject::Create(std::string(KoListenerName), parent)->AddComponent<KoSdkMgr>();
    StorageHelper::SetCloudStorage(std::make_shared<KoSdkCloudStorage>());
    return listener;
}

// Changing or detaching the host leaves s_pending and the boot's deadlines as they are; requests
// already waiting end by an answer or by their deadline.
void KoSdkMgr::AttachHost(std::shared_ptr<IHostTransport> host) {
    RegisterReset();
    s_javaObject = std::move(host);
}

// Waiting requests are dropped without running onComplete or onFail.
void KoSdkMgr::ResetForTest() {
    s_pending.clear();
    s_javaObject.reset();
    s_videoAdHook = nullptr;
    s_isUserInfoRequestComplete = false;
    s_isLoadUserDataComplete = false;
    s_rpNum = 0;
    s_servedPages.reset();
    s_userInfoDeadline.reset();
    s_loadUserDataDeadline.reset();
}

void KoSdkMgr::Awake() {
    // The handler keeps a reference to the row, and Answering later compares row addresses, so the
    // rows must be the table's own elements, not copies, and must outlive the listener. Rows
    // without a handler name expect no message and are skipped.
    for (const HostRequest& row : HostRequests::kAll)
        if (!row.handler.empty())
            Object().SetMessageHandler(std::string(row.handler), [&row](const std::string& text) { OnAnswer(row, text); });
}

// A host that never answers must not hold the boot forever; the boot goes on as without a host.
// Nor may it hold a reward: its button answers again once the request has ended.
void KoSdkMgr::Update(float /*dt*/) {
    const double now = RealNow();
    EndWaitWhenDue(s_isUserInfoRequestComplete, s_userInfoDeadline, now, HostRequests::Named("RequestUserInfo").method,
                   "user info");
    EndWaitWhenDue(s_isLoadUserDataComplete, s_loadUserDataDeadline, now, HostRequests::Named("LoadUserData").method,
                   "the cloud copy");
    EndOverdueRequests(GameNow());
}

// Works in two passes. The overdue requests are first moved off the list, and only then failed,
// because onFail may send a new request and so change s_pending, which would invalidate the
// iterator of a single loop.
void KoSdkMgr::EndOverdueRequests(double now) {
    std::vector<Pending> overdue;
    for (auto it = s_pending.begin(); it != s_pending.end();) {
        // A request without a deadline, that of an open page, is never overdue. One whose deadline
        // equals the present time already is.
        if (it->deadline && *it->deadline <= now) {
            overdue.push_back(std::move(*it));
            it = s_pending.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& request : overdue) {
        // The cast makes the line say "30 s"; std::to_string of the double would give "30.000000".
        const std::string line = std::string(request.row->handler) + "; no answer in " +
                                 std::to_string(static_cast<int>(AnswerWaitSeconds)) + " s of game time, given up";
        // Without a host nothing could have answered: that is no fault worth a warning.
        if (HostAttached())
            ZLog::W(TAG, line);
        else
            ZLog::D(TAG, line);
        Engine::Engine::Guard(line, [&] { Fail(request, Failure::NoAnswer); });
    }
}

// With a host, a wait begun at real time 12.0 is due at 17.0. Without one the flag is set at once,
// so nobody polling it waits for an answer that cannot come.
void KoSdkMgr::StartWait(bool& complete, std::optional<double>& deadline) {
    if (HostAttached())
        deadline = RealNow() + HostAnswerTimeoutSeconds;
    else
        complete = true;
}

// Ends only the boot's wait, not the request: that stays in s_pending until its own deadline, so
// an answer that comes later than five real seconds can still be taken.
void KoSdkMgr::EndWaitWhenDue(bool& complete, std::optional<double>& deadline, double now, std::string_view method,
                              std::string_view without) {
    if (!deadline || now < *deadline) return;
    // Cleared before the flag is looked at, so the warning comes at most once for each wait, and a
    // leftover deadline of a wait already over goes quietly.
    deadline.reset();
    if (complete) return;
    complete = true;
    // The line is made only now: this runs every frame.
    std::string line(method);
    line.append("; the host did not answer in time; going on without ").append(without);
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

// A row without a handler gives an empty object, which Send turns into an empty text unless
// Request has added members to it.
KoSdkMgr::Json KoSdkMgr::Eval(const HostRequest& row) {
    Json eval = Json::object();
    if (!row.handler.empty()) eval["eval"] = EvalTarget(row.handler);
    return eval;
}

void KoSdkMgr::Send(const HostRequest& row, const Json& eval) {
    CallJavaStaticMethod(Code(row.type), eval.empty() ? std::string() : Write(eval));
}

// The members of extra follow "eval" because ordered_json keeps the order of insertion; an extra
// member that is itself named "eval" would replace the reply target. For a row that waits for
// nothing, both callbacks are dropped and never run.
void KoSdkMgr::Request(const HostRequest& row, const Json& extra, Action onComplete, RewardWait wait) {
    Json eval = Eval(row);
    for (const auto& [key, value] : extra.items()) eval[key] = value;
    const bool afterSending = row.wait == HostWait::AfterSending;
    // Only one of the two Await calls can run, so the callbacks are moved once. A row marked
    // AfterSending is listed when Send has returned, so a Send that throws leaves nothing waiting;
    // the other waiting rows are on the list before the host is called.
    if (row.wait != HostWait::None && !afterSending) Await(row, std::move(onComplete), std::move(wait));
    Send(row, eval);
    if (afterSending) Await(row, std::move(onComplete), std::move(wait));
}

// A request made at game time 100 is overdue at 130. That of a page that stays open gets no
// deadline, and the earlier request it replaces is erased without its onFail being run.
void KoSdkMgr::Await(const HostRequest& row, Action onComplete, RewardWait wait) {
    RegisterReset();
    std::optional<double> deadline;
    if (row.wait != HostWait::WhileOpen)
        deadline = GameNow() + AnswerWaitSeconds;
    else   // a page is open once: a second request of it replaces the first
        std::erase_if(s_pending, [&](const Pending& p) { return p.row == &row; });
    // The braces fill Pending by position, so this order must follow the order of its fields.
    s_pending.push_back({&row, std::move(wait.reward), std::move(onComplete), std::move(wait.onFail), deadline});
}

// Counts by type code, while answers are matched by row. Saving and loading share UserData, but a
// save never enters the list, so only loads are counted under that code.
bool KoSdkMgr::IsWaiting(HostRequestType type) { return WaitingCount(type) > 0; }

// An empty name never waits: requests made without a reward name store an empty one and would
// otherwise all match it.
bool KoSdkMgr::IsWaiting(std::string_view reward) {
    return !reward.empty() && std::ranges::any_of(s_pending, [&](const Pending& p) { return p.reward == reward; });
}

std::size_t KoSdkMgr::WaitingCount(HostRequestType type) {
    return static_cast<std::size_t>(std::ranges::count_if(s_pending, [&](const Pending& p) { return p.row->type == type; }));
}

const char* KoSdkMgr::FailureName(Failure why) {
    switch (why) {
    case Failure::Closed: return "closed without the reward";
    case Failure::Refused: return "refused by the host";
    case Failure::Unreadable: return "an answer of the wrong shape";
    case Failure::NoAnswer: return "no answer";
    }
    // Reached only by a value outside the cases above.
    return "?";
}

// The environment is read at the first call and the result kept, so a later change has no effect.
// Unset, empty and exactly "0" mean off; any other text, even "00", means on.
bool KoSdkMgr::LogsEnvelopes() {
    static const bool on = [] {
        const char* value = std::getenv("QUILLFEN_LOG_ENVELOPES");
        return value && *value && std::string_view(value) != "0";
    }();
    return on;
}

// Every request passes here on its way to the host. An eval of 96 bytes is still logged whole, one
// of 97 by its size; without a host the log line is all that happens.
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

void KoSdkMgr::OpenWithdraw() { Request(HostRequests::Named("OpenWithdraw")); }

// Neither callback belongs to the sending: OnReward runs onComplete when an answer pays, and Fail
// runs onFail when the request ends otherwise.
void KoSdkMgr::OpenMissionRp(Action onComplete, RewardWait wait) {
    Request(HostRequests::Named("OpenMissionRp"), Json::object(), std::move(onComplete), std::move(wait));
}

void KoSdkMgr::OpenLevelupRp(Action onComplete, RewardWait wait) {
    Request(HostRequests::Named("OpenLevelupRp"), Json::object(), std::move(onComplete), std::move(wait));
}

void KoSdkMgr::OpenEraseRp(Action onComplete, RewardWait wait) {
    Request(HostRequests::Named("OpenEraseRp"), Json::object(), std::move(onComplete), std::move(wait));
}

void KoSdkMgr::OpenTask() {
    Json extra = Json::object();
    // Sent as a string, as OpenRank and ReportTaskAward also send their "type", while OpenSetting
    // sends its switches as numbers.
    extra["type"] = "1";
    Request(HostRequests::Named("OpenTask"), extra);
}

void KoSdkMgr::OpenWheel() { Request(HostRequests::Named("OpenWheel")); }
void KoSdkMgr::OpenSign() { Request(HostRequests::Named("OpenSign")); }
// No completion action is given here, which is one reason why OnReward tests onComplete before
// calling it. A failure can still be followed through wait.
void KoSdkMgr::OpenFreeRp(RewardWait wait) {
    Request(HostRequests::Named("OpenFreeRp"), Json::object(), nullptr, std::move(wait));
}
void KoSdkMgr::OpenTLB() { Request(HostRequests::Named("OpenTLB")); }

void KoSdkMgr::OpenFloatBox(Action onComplete, RewardWait wait) {
    Request(HostRequests::Named("OpenFloatBox"), Json::object(), std::move(onComplete), std::move(wait));
}

void KoSdkMgr::OpenEgg() { Request(HostRequests::Named("OpenEgg")); }
void KoSdkMgr::OpenCashTask() { Request(HostRequests::Named("OpenCashTask")); }
void KoSdkMgr::OpenDeposit() { Request(HostRequests::Named("OpenDeposit")); }

// Tells the page the present state of both switches as 1 or 0. Changes come back one at a time to
// OnSwitches, in the codes of SettingReport.
void KoSdkMgr::OpenSetting(bool isMusicOn, bool isSoundOn) {
    Json extra = Json::object();
    extra["music"] = isMusicOn ? 1 : 0;
    extra["voice"] = isSoundOn ? 1 : 0;
    Request(HostRequests::Named("OpenSetting"), extra);
}

void KoSdkMgr::OpenDp() { Request(HostRequests::Named("OpenDp")); }
void KoSdkMgr::OpenBubbleRp() { Request(HostRequests::Named("OpenBubbleRp")); }

// The number goes out as decimal text: 3 becomes "3".
void KoSdkMgr::OpenRank(int rankType) {
    Json extra = Json::object();
    extra["type"] = std::to_string(rankType);
    Request(HostRequests::Named("OpenRank"), extra);
}

// With a host the reward waits for its success reply; granting at once as well would reward a
// failed video and reward a watched one twice. Without one the reward comes at once and nothing
// waits, so no later reply pays it a second time.
void KoSdkMgr::OpenVideoAd(Action onComplete, RewardWait wait) {
    constexpr const HostRequest& row = HostRequests::Named("OpenVideoAd");
    if (HostAttached()) {
        Request(row, Json::object(), std::move(onComplete), std::move(wait));
        return;
    }
    // Goes past Request so that nothing enters s_pending. wait is therefore dropped here, and its
    // onFail does not run.
    Send(row, Eval(row));
    if (!onComplete) return;
    // The hook takes over the action and decides when it runs; without a hook it runs before this
    // call returns.
    if (s_videoAdHook)
        s_videoAdHook(std::move(onComplete));
    else
        onComplete();
}

// Called at boot and again by OnReward after each paid reward, so the flag can go back to false
// during play. It is cleared first and StartWait comes last: without a host StartWait sets it to
// true, and clearing it afterwards would undo that.
void KoSdkMgr::RequestUserInfo() {
    s_isUserInfoRequestComplete = false;
    Request(HostRequests::Named("RequestUserInfo"));
    StartWait(s_isUserInfoRequestComplete, s_userInfoDeadline);
}

void KoSdkMgr::OpenNewbeeDp() { Request(HostRequests::Named("OpenNewbeeDp")); }

// Sends directly instead of through Request, so no upload enters s_pending and OnSaveAnswer looks
// for no waiting request. The JSON travels as a string inside the eval: {"a":1} is written as
// "{\"a\":1}".
bool KoSdkMgr::SaveUserData(const std::string& json) {
    constexpr const HostRequest& row = HostRequests::Named("SaveUserData");
    if (LogsEnvelopes()) ZLog::D(TAG, Concat("SaveUserData, ", json));
    Json eval = Eval(row);
    eval["data"] = json;
    std::string text;
    // Storing the text in eval checks nothing; it is the dump that throws on bytes that are not
    // valid UTF-8. Caught here, the save is reported as not taken and the host is not called.
    try {
        text = Write(eval);
    } catch (const nlohmann::json::exception& error) {
        ZLog::E(TAG, Concat("SaveUserData; the data is not valid UTF-8, not uploaded: ", error.what()));
        return false;
    }
    CallJavaStaticMethod(Code(row.type), text);
    // True says only that a host was attached to take the upload. Whether the copy was written is
    // learned later, in OnSaveAnswer.
    return HostAttached();
}

void KoSdkMgr::LoadUserData() {
    constexpr const HostRequest& row = HostRequests::Named("LoadUserData");
    ZLog::D(TAG, row.method);
    Json extra = Json::object();
    extra["data"] = "";
    // Same order as in RequestUserInfo: clear the flag, send, then start the wait.
    s_isLoadUserDataComplete = false;
    Request(row, extra);
    StartWait(s_isLoadUserDataComplete, s_loadUserDataDeadline);
}

void KoSdkMgr::ReportTaskAward(int taskId) {
    Json extra = Json::object();
    extra["type"] = std::to_string(taskId);
    Request(HostRequests::Named("ReportTaskAward"), extra);
}

// The desktop has no vibration motor: the request shows in the log only.
void KoSdkMgr::Vibrate() {
    if (SettingManager::IsVibrateOn()) ZLog::D(TAG, "Vibrate");
}

// ---------------------------------------------------------------------------------------------
// Replies

std::optional<KoSdkMgr::Pending> KoSdkMgr::Answering(const HostRequest& row, const std::string& text) {
    RegisterReset();
    std::string line(row.handler);
    line.append("; ").append(text);
    ZLog::D(TAG, line);
    // Matched by the row's address, not by its type code, since two rows may share a code. With
    // two requests of one row waiting, the first answer goes to the one sent first.
    const auto it = std::ranges::find_if(s_pending, [&](const Pending& p) { return p.row == &row; });
    if (it == s_pending.end()) {
        ZLog::W(TAG, std::string(row.handler) + "; no request waits for this answer, ignored");
        return std::nullopt;
    }
    // Returns a copy, so the entry stays listed and the page's next answer finds it again.
    if (row.wait == HostWait::WhileOpen) return *it;   // the page stays open for its next answer
    // Taken off the list before any callback runs, so a callback may send new requests without
    // disturbing the one being answered.
    Pending request = std::move(*it);
    s_pending.erase(it);
    return request;
}

// The boot waits on its two requests: one that has ended, however, is waited for no longer.
void KoSdkMgr::Fail(Pending& request, Failure why) {
    ZLog::D(TAG, std::string(request.row->handler) + "; the request ends without its reward: " + FailureName(why));
    // Without this a failed answer would leave the boot waiting until its own deadline had passed.
    if (request.row->reply == HostReply::UserInfo) {
        s_isUserInfoRequestComplete = true;
        s_userInfoDeadline.reset();
    } else if (request.row->reply == HostReply::CloudCopy) {
        s_isLoadUserDataComplete = true;
        s_loadUserDataDeadline.reset();
    }
    // The callback is taken out of the request before it is called, so failing the same request
    // again would not run it twice.
    if (FailAction onFail = std::exchange(request.onFail, nullptr)) onFail(why);
}

std::optional<KoSdkMgr::Json> KoSdkMgr::Parse(std::string_view handler, const std::string& text) {
    // Any standard exception of the parser becomes an empty result, so the caller can end its
    // request instead of letting the exception leave the message handler.
    try {
        return Engine::ParseOutsideJson<Json>(text);
    } catch (const std::exception& error) {
        ZLog::E(TAG, std::string(handler) + "; the reply is not JSON, ignored: " + error.what());
        return std::nullopt;
    }
}

std::optional<int> KoSdkMgr::ReadInt(std::string_view handler, const Json& reply, std::string_view key) {
    const std::string name(key);
    // Must come before the indexing below: on a const value, operator[] does not insert a missing
    // key and may not be used for one.
    if (!reply.is_object() || !reply.contains(name)) {
        ZLog::E(TAG, std::string(handler) + "; the reply lacks \"" + name + "\", ignored");
        return std::nullopt;
    }
    const Json& value = reply[name];
    // Only JSON integers pass: 1.0 and "1" are reported as not an integer, and 3000000000 is an
    // integer that does not fit an int and is reported as out of range.
    if (value.is_number_integer()) {
        if (const std::optional<int> fits = JsonInteger<int>(value)) return fits;
        ZLog::E(TAG, std::string(handler) + "; \"" + name + "\" is out of range: " + value.dump() + ", ignored");
        return std::nullopt;
    }
    ZLog::E(TAG, std::string(handler) + "; \"" + name + "\" is not an integer: " + value.dump(-1, ' ', true) + ", ignored");
    return std::nullopt;
}

// The three reward shapes share one reader, because OnReward takes the keys to read from the row.
void KoSdkMgr::OnAnswer(const HostRequest& row, const std::string& json) {
    switch (row.reply) {
    case HostReply::TypeMsg:
    case HostReply::MsgType:
    case HostReply::Msg: return OnReward(row, json);
    case HostReply::Switches: return OnSwitches(row, json);
    case HostReply::State: return OnState(row, json);
    case HostReply::UserInfo: return OnUserInfo(row, json);
    case HostReply::CloudCopy: return OnCloudCopy(row, json);
    case HostReply::SaveAnswer: return OnSaveAnswer(row, json);
    case HostReply::None: break;
    }
    // Awake binds a handler for every row that names one, so a row with a handler but no reply
    // kind shows itself here, at its first answer.
    throw std::logic_error("KoSdkMgr: " + std::string(row.handler) + " has no HostReply to read it by");
}

// Its members are read in their order, and one that is missing or no integer stops the reading.
void KoSdkMgr::OnReward(const HostRequest& row, const std::string& json) {
    std::optional<Pending> request = Answering(row, json);
    if (!request) return;
    const std::string handler(row.handler);
    const auto reply = Parse(row.handler, json);
    std::optional<int> type, outcome;
    bool read = reply.has_value();
    // Stopping at the first bad member leaves one error line for a bad answer. A row whose keys do
    // not include "type" leaves type empty and skips the comparison below; each row read here must
    // name its outcome key, since outcome is dereferenced after the loop.
    for (const std::string_view key : row.RewardKeys()) {
        if (!read) break;
        std::optional<int>& value = key == HostRequests::kType ? type : outcome;
        read = (value = ReadInt(row.handler, *reply, key)).has_value();
    }
    if (!read) return Fail(*request, Failure::Unreadable);
    // An answer naming another request's type is no answer to this one.
    if (type && *type != Code(row.type)) {
        ZLog::E(TAG, handler + "; \"type\" " + std::to_string(*type) + " is not the waiting request's " +
                         std::to_string(Code(row.type)) + ", ignored");
        return Fail(*request, Failure::Unreadable);
    }
    if (*outcome == Code(RewardOutcome::Paid)) {
        // Stays empty when the answer names no amount: the reward is then granted and no coins are
        // announced. An amount that is present but bad fails the request before onComplete can
        // run.
        std::optional<int> coins;
        if (reply->contains(HostRequests::kCoinAmount)) {
            coins = ReadInt(row.handler, *reply, HostRequests::kCoinAmount);
            // Both ends are allowed: 0 and 1000000 pass, -1 and 1000001 do not.
            if (coins && (*coins < 0 || *coins > MaxRewardCoins)) {
                ZLog::E(TAG, handler + "; \"coinAmount\" " + std::to_string(*coins) + " is no amount of coins, ignored");
                coins.reset();
            }
            if (!coins) return Fail(*request, Failure::Unreadable);
        }
        ZLog::D(TAG, handler + "; " + std::string(row.successText));
        // Off the list before it runs, so a reward that fails half-way is never granted a second time.
        if (request->onComplete) request->onComplete();
        // Published after onComplete, so receivers hear of the coins when the reward has already
        // been granted.
        if (coins) EventManager::Publish(CoinsArrivedEvent(row.type, request->reward, *coins));
        // The coins are not added to s_rpNum here; the new balance comes with the answer to this
        // request.
        RequestUserInfo();
        return;
    }
    // Each row names one outcome as its own failure. For a row that names Closed, msg 2 ends with
    // the row's failureKind, while -1 or an unknown number falls through to Refused.
    if (*outcome == Code(row.failure)) {
        ZLog::D(TAG, handler + "; " + std::string(row.failureText));
        return Fail(*request, row.failureKind);
    }
    Fail(*request, Failure::Refused);
}

void KoSdkMgr::OnSwitches(const HostRequest& row, const std::string& json) {
    // The request is needed only as proof that the page was opened; a report without one is
    // ignored and changes no setting.
    std::optional<Pending> request = Answering(row, json);
    if (!request) return;
    const auto reply = Parse(row.handler, json);
    const auto outcome = reply ? ReadInt(row.handler, *reply, HostRequests::kMsg) : std::nullopt;
    if (!outcome) return;   // the page stays open: its next report may read well
    // The enum has int as its fixed underlying type, so casting an unlisted number such as 3 is
    // valid, and it falls to the default, which does nothing.
    switch (static_cast<SettingReport>(*outcome)) {
    case SettingReport::Quit: Engine::Engine::Instance().RequestQuit(); break;
    case SettingReport::MusicOn: SettingManager::SetIsMusicOn(true); break;
    case SettingReport::MusicOff: SettingManager::SetIsMusicOn(false); break;
    case SettingReport::SoundOn: SettingManager::SetIsSoundOn(true); break;
    case SettingReport::SoundOff: SettingManager::SetIsSoundOn(false); break;
    default: break;
    }
}

void KoSdkMgr::OnState(const HostRequest& row, const std::string& json) {
    std::optional<Pending> request = Answering(row, json);
    if (!request) return;
    const auto reply = Parse(row.handler, json);
    const auto state = reply ? ReadInt(row.handler, *reply, "state") : std::nullopt;
    if (!state) return Fail(*request, Failure::Unreadable);
    // On success the request simply ends: Answering has already taken it over, and neither of its
    // callbacks runs.
    if (*state == Code(RankState::Succeeded))
        ZLog::D(TAG, std::string(row.handler) + "; " + std::string(row.successText));
    else
        Fail(*request, row.failureKind);
}

bool KoSdkMgr::ServesPage(HostRequestType type) {
    return !s_servedPages || std::ranges::find(*s_servedPages, Code(type)) != s_servedPages->end();
}

// The pages a host serves, as its last user info told: a list of request codes, or nothing said.
void KoSdkMgr::ReadServedPages(const std::string& handler, const Json& msg) {
    const std::string key(HostRequests::kPages);
    // Reset before anything is read, so a missing or malformed list falls back to showing every
    // page instead of keeping the list of an earlier answer.
    s_servedPages.reset();
    if (!msg.contains(key)) return;
    const Json& pages = msg[key];
    std::vector<int> codes;
    // The test also collects the codes and stops at the first bad entry. [10008, "x"] leaves codes
    // half filled, but list is false and they are discarded. An empty array passes and hides every
    // page.
    const bool list = pages.is_array() && std::ranges::all_of(pages, [&](const Json& code) {
        const std::optional<int> fits = code.is_number_integer() ? JsonInteger<int>(code) : std::nullopt;
        if (fits) codes.push_back(*fits);
        return fits.has_value();
    });
    if (!list) {
        ZLog::E(TAG, handler + "; \"pages\" is no list of request codes: " + pages.dump(-1, ' ', true) +
                         "; every page is shown");
        return;
    }
    s_servedPages = std::move(codes);
}

void KoSdkMgr::OnUserInfo(const HostRequest& row, const std::string& json) {
    const std::string handler(row.handler);
    std::optional<Pending> request = Answering(row, json);
    if (!request) return;
    const auto reply = Parse(handler, json);
    if (!reply) return Fail(*request, Failure::Unreadable);
    // The wait ends as soon as the answer parses, even if the checks below then refuse its
    // contents.
    s_isUserInfoRequestComplete = true;
    s_userInfoDeadline.reset();
    if (!reply->is_object() || !reply->contains("msg")) {
        ZLog::E(TAG, handler + "; the reply lacks \"msg\", ignored");
        return Fail(*request, Failure::Unreadable);
    }
    const Json& msg = (*reply)["msg"];
    if (!msg.is_object()) {
        ZLog::E(TAG, handler + "; \"msg\" is not an object: " + msg.dump(-1, ' ', true) + ", ignored");
        return Fail(*request, Failure::Unreadable);
    }
    const auto coin = ReadInt(handler, msg, "coin");
    if (!coin) return Fail(*request, Failure::Unreadable);
    // A balance below zero is no balance: it is reported and the one shown stays.
    if (*coin < 0) {
        ZLog::E(TAG, handler + "; \"coin\" is negative: " + std::to_string(*coin) + ", ignored");
        return Fail(*request, Failure::Unreadable);
    }
    // Stored before "user_id" is checked, so a reply without a usable id still updates the
    // balance, though the request ends as a failure and no event is published.
    s_rpNum = *coin;
    if (!msg.contains("user_id")) {
        ZLog::E(TAG, handler + "; the reply lacks \"user_id\", ignored");
        return Fail(*request, Failure::Unreadable);
    }
    const Json& userId = msg["user_id"];
    if (!userId.is_string()) {
        ZLog::E(TAG, handler + "; \"user_id\" is not a string: " + userId.dump(-1, ' ', true) + ", ignored");
        return Fail(*request, Failure::Unreadable);
    }
    UserManager::SetUserID(userId.get<std::string>());
    ReadServedPages(handler, msg);
    // Comes last, so receivers find the balance, the user id and the served pages already updated.
    DataChangeEvent::NotifyEvent();
}

// Taken once, and only while a load waits: a cloud copy nobody asked for would put older records
// over newer ones.
void KoSdkMgr::OnCloudCopy(const HostRequest& row, const std::string& json) {
    std::optional<Pending> request = Answering(row, json);
    if (!request) return;
    const auto reply = Parse(row.handler, json);
    // A successful ReadInt also shows that the reply is an object, which the access to "msg" below
    // relies on.
    if (!reply || !ReadInt(row.handler, *reply, HostRequests::kType)) return Fail(*request, Failure::Unreadable);
    if (!reply->contains("msg")) {
        ZLog::E(TAG, std::string(row.handler) + "; the reply lacks \"msg\", ignored");
        return Fail(*request, Failure::Unreadable);
    }
    // "msg" is turned back into JSON text for the storage. It is handed over before the flag is
    // set, so code that sees the load complete finds the copy already delivered.
    StorageHelper::UpdateServerStorageData((*reply)["msg"].dump());
    s_isLoadUserDataComplete = true;
    s_loadUserDataDeadline.reset();
}

// The host's answer to an upload: only Written means its copy is written; anything else leaves the
// uploaded records unacknowledged, so this device's files keep winning over the cloud copy.
void KoSdkMgr::OnSaveAnswer(const HostRequest& row, const std::string& json) {
    // Logged here because uploads do not go through Answering, which logs the other answers.
    ZLog::D(TAG, std::string(row.handler) + "; " + json);
    const auto reply = Parse(row.handler, json);
    const std::optional<int> outcome = reply ? ReadInt(row.handler, *reply, HostRequests::kMsg) : std::nullopt;
    // An empty optional compares unequal to any number, so an unreadable answer counts as not
    // written, just as msg -1 does; only msg 1 gives true.
    StorageHelper::OnUploadAnswered(outcome == Code(SaveOutcome::Written));
}

} // namespace Quillfen
