// The only road between the game and the host application: static requests sent as (type code,
// eval text) through one send operation, and reply handlers on the scene object "KoSdkMgr" that the
// host reaches with Engine::SendMessage, each request a row of HostRequests::kAll. With no host
// attached every request is only logged.
// A request that expects an answer waits for it, each with its own callbacks; a reply is taken
// only by the oldest request waiting on its handler, and one nobody waits for is logged and
// ignored. A reply that does not parse or has the wrong shape, or none within AnswerWaitSeconds of
// game time, ends its request as a failure. A reward's answer that names the coins it paid
// ("coinAmount", 0 to MaxRewardCoins) announces them with CoinsArrivedEvent once the reward is
// granted; an amount of another kind or out of that range pays and announces nothing. Main thread
// only.
#pragma once

#include "engine/Component.h"
#include "foundation/SharedEvent.h"
#include "host/HostRequest.h"
#include "host/HostRequestType.h"
#include "host/IHostTransport.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quillfen {

namespace Engine {
class SceneObject;
}

class KoSdkMgr final : public Engine::Component {
public:
    using Action = std::function<void()>;
    // Opens the mock advert and calls the given action when it has been watched.
    using VideoAdHook = std::function<void(Action onWatched)>;

    static constexpr std::string_view TAG = "KoSdkMgr";
    static constexpr std::string_view KoSdkClassName = "com.quillfen.host.KoSdkBridge";
    static constexpr std::string_view KoSdkMethodName = "invoke";
    static constexpr std::string_view KoListenerName = "KoSdkMgr";
    static constexpr double HostAnswerTimeoutSeconds = 5;   // real seconds the boot waits for a host
    static constexpr double AnswerWaitSeconds = 30;         // game seconds a request waits for its answer
    static constexpr int MaxRewardCoins = 1'000'000;        // more in one red packet is no host's answer

    using Failure = HostFailure;   // why a waiting request ended without its reward
    using FailAction = std::function<void(Failure why)>;

    // What a reward request carries beside its reward: the name of the reward, which its button
    // asks IsWaiting about, and what to do if it ends without it. Each callback runs at most once.
    struct RewardWait {
        std::string reward;
        FailAction onFail;
    };

    // Published when the host has reported user information; receivers read RpNum and the user id.
    class DataChangeEvent final : public SharedEvent<DataChangeEvent> {};

    // --- wiring (the boot and the runner) ---
    // Creates the listener object "KoSdkMgr" (a root when parent is null) and makes the bridge the
    // storage's cloud. Call once per scene that should receive host replies.
    static KoSdkMgr* Install(Engine::SceneObject* parent = nullptr);
    static void AttachHost(std::shared_ptr<IHostTransport> host);   // null detaches
    static IHostTransport* JavaObject() { return s_javaObject.get(); }
    static bool HostAttached() { return s_javaObject != nullptr; }
    // With no host, a rewarded video runs its reward at once unless the screens layer set this.
    static void SetVideoAdHook(VideoAdHook hook) { s_videoAdHook = std::move(hook); }

    // --- state ---
    static bool IsUserInfoRequestComplete() { return s_isUserInfoRequestComplete; }
    static bool IsLoadUserDataComplete() { return s_isLoadUserDataComplete; }
    static int RpNum() { return s_rpNum; }
    // Whether the host serves the page of this request: the list its user info gave ("pages"), or,
    // while it has said nothing of its pages (a malformed list counts as nothing), every page.
    static bool ServesPage(HostRequestType type);
    static const std::optional<std::vector<int>>& ServedPages() { return s_servedPages; }
    static bool IsWaiting(HostRequestType type);        // a request of this kind waits for its answer
    static bool IsWaiting(std::string_view reward);     // a request for this reward waits
    static std::size_t WaitingCount(HostRequestType type);

    // --- requests ---
    // Logs each request; an eval above MaxLoggedEval bytes (the cloud copy) by its size only,
    // unless the environment sets QUILLFEN_LOG_ENVELOPES (to anything but 0).
    static constexpr std::size_t MaxLoggedEval = 96;
    static bool LogsEnvelopes();
    static void CallJavaStaticMethod(int type, const std::string& eval);
    static void OpenWithdraw();
    static void OpenMissionRp(Action onComplete, RewardWait wait = {});
    static void OpenLevelupRp(Action onComplete, RewardWait wait = {});
    static void OpenEraseRp(Action onComplete, RewardWait wait = {});
    static void OpenTask();
    static void OpenWheel();
    static void OpenSign();
    static void OpenFreeRp(RewardWait wait = {});
    static void OpenTLB();
    static void OpenFloatBox(Action onComplete, RewardWait wait = {});
    static void OpenEgg();
    static void OpenCashTask();
    static void OpenDeposit();
    static void OpenSetting(bool isMusicOn, bool isSoundOn);
    static void OpenDp();
    static void OpenBubbleRp();
    static void OpenRank(int rankType);
    static void OpenVideoAd(Action onComplete, RewardWait wait = {});
    static void RequestUserInfo();
    static void OpenNewbeeDp();
    static bool SaveUserData(const std::string& json);   // true when a host took the request
    static void LoadUserData();
    static void ReportTaskAward(int taskId);
    static void Vibrate();

    void Awake() override;              // registers the reply handler of every row of HostRequests on its object
    void Update(float dt) override;     // ends the boot's wait when a host stays silent, and overdue requests

    static const char* FailureName(Failure why);

    static void ResetForTest();

private:
    using Json = nlohmann::ordered_json;

    // A request waiting for its answer.
    struct Pending {
        const HostRequest* row;
        std::string reward;
        Action onComplete;
        FailAction onFail;
        std::optional<double> deadline;    // game time; none for a page that answers until it closes
    };

    static std::string Write(const Json& eval);
    static std::string EvalTarget(std::string_view handler);   // "KoSdkMgr.<handler>"
    // The eval text's object: "eval" naming the row's reply target first, when it has a handler.
    static Json Eval(const HostRequest& row);
    // Sends the row's request with extra members after "eval", waiting for its answer as the row says.
    static void Request(const HostRequest& row, const Json& extra = Json::object(), Action onComplete = nullptr,
                        RewardWait wait = {});
    static void Send(const HostRequest& row, const Json& eval);   // an empty object is sent as ""
    static void Await(const HostRequest& row, Action onComplete = nullptr, RewardWait wait = {});
    // Logs an answer and hands back the request it answers, or nothing (logged) when none waits.
    static std::optional<Pending> Answering(const HostRequest& row, const std::string& text);
    static void Fail(Pending& request, Failure why);
    static void EndOverdueRequests(double now);
    // The boot's wait for an answer: it starts with a host attached and is over at once without one;
    // once its deadline has passed it ends with the warning line.
    static void StartWait(bool& complete, std::optional<double>& deadline);
    // `method` names the request; the warning says the game goes on `without` what it asked for.
    static void EndWaitWhenDue(bool& complete, std::optional<double>& deadline, double now, std::string_view method,
                               std::string_view without);
    static void RegisterReset();

    [[nodiscard]] static std::optional<Json> Parse(std::string_view handler, const std::string& text);   // an error line when not JSON
    [[nodiscard]] static std::optional<int> ReadInt(std::string_view handler, const Json& reply, std::string_view key);
    static void ReadServedPages(const std::string& handler, const Json& msg);

    // What every bound handler calls: the reader of the row's HostReply, one below for each.
    static void OnAnswer(const HostRequest& row, const std::string& json);
    static void OnReward(const HostRequest& row, const std::string& json);
    static void OnSwitches(const HostRequest& row, const std::string& json);
    static void OnState(const HostRequest& row, const std::string& json);
    static void OnUserInfo(const HostRequest& row, const std::string& json);
    static void OnCloudCopy(const HostRequest& row, const std::string& json);
    static void OnSaveAnswer(const HostRequest& row, const std::string& json);

    static std::vector<Pending> s_pending;   // oldest first
    static std::shared_ptr<IHostTransport> s_javaObject;
    static VideoAdHook s_videoAdHook;
    static bool s_isUserInfoRequestComplete;
    static bool s_isLoadUserDataComplete;
    static int s_rpNum;
    static std::optional<std::vector<int>> s_servedPages;
    static std::optional<double> s_userInfoDeadline;   // real time; only while a host is attached
    static std::optional<double> s_loadUserDataDeadline;
};

} // namespace Quillfen
