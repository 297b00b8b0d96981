// The only road between the game and the host application: static requests sent as (type code,
// eval text) through one send operation, and reply handlers on the scene object "KoSdkMgr" that the
// host reaches with Engine::SendMessage. With no host attached every request is only logged.
// Main thread only. Bad replies are logged under TAG and stop their handler; the game goes on.
#pragma once

#include "engine/Component.h"
#include "foundation/SharedEvent.h"
#include "host/IHostTransport.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
    static const std::map<int, Action>& CallbackDict() { return s_callbackDict; }
    // Whether a request of this type code waits for its host's answer with an action recorded.
    static bool HasPendingCallback(int type);

    // --- requests ---
    static void CallJavaStaticMethod(int type, const std::string& eval);
    static void OpenWithdraw();
    static void OpenMissionRp(Action onComplete);
    static void OpenLevelupRp(Action onComplete);
    static void OpenEraseRp(Action onComplete);
    static void OpenTask();
    static void OpenWheel();
    static void OpenSign();
    static void OpenFreeRp();
    static void OpenTLB();
    static void OpenFloatBox(Action onComplete);
    static void OpenEgg();
    static void OpenCashTask();
    static void OpenDeposit();
    static void OpenSetting(bool isMusicOn, bool isSoundOn);
    static void OpenDp();
    static void OpenBubbleRp();
    static void OpenRank(int rankType);
    static void OpenVideoAd(Action onComplete);
    static void RequestUserInfo();
    static void OpenNewbeeDp();
    static bool SaveUserData(const std::string& json);   // true when a host took the request
    static void LoadUserData();
    static void ReportTaskAward(int taskId);
    static void Vibrate();

    // --- reply handlers (reached through SendMessage to "KoSdkMgr") ---
    void OnOpenMissionRp(const std::string& json);
    void OnOpenLevelupRp(const std::string& json);
    void OnOpenEraseRp(const std::string& json);
    void OnOpenFloatBox(const std::string& json);
    void OnOpenVideoAd(const std::string& json);
    void OnOpenBubbleRp(const std::string& json);
    void OnOpenSetting(const std::string& json);
    void OnOpenRank(const std::string& json);
    void OnRequestUserInfo(const std::string& json);
    void OnLoadUserData(const std::string& json);
    void OnSaveUserData(const std::string& json);

    void Awake() override;              // registers the handlers on its object
    void Update(float dt) override;     // ends the boot's wait when a host stays silent

    static void ResetForTest();

private:
    using Json = nlohmann::ordered_json;

    struct RewardTexts {
        std::string_view handler;
        int failure;
        std::string_view failureText;
        std::string_view successText;
    };

    static std::string Write(const Json& eval);
    static std::string EvalTarget(std::string_view handler);
    static void SendEval(int type, std::string_view handler);
    static void RecordCallback(int type, Action onComplete);
    // The boot's wait for an answer: it starts with a host attached and is over at once without one;
    // once its deadline has passed it ends with the warning line.
    static void StartWait(bool& complete, std::optional<double>& deadline);
    static void EndWaitWhenDue(bool& complete, std::optional<double>& deadline, double now, std::string_view line);
    static void RegisterReset();

    static std::optional<Json> Parse(std::string_view handler, const std::string& text);
    static std::optional<int> ReadInt(std::string_view handler, const Json& reply, std::string_view key);
    static void OnRewardReply(const RewardTexts& texts, const std::string& json, bool msgFirst);

    static std::map<int, Action> s_callbackDict;
    static std::shared_ptr<IHostTransport> s_javaObject;
    static VideoAdHook s_videoAdHook;
    static bool s_isUserInfoRequestComplete;
    static bool s_isLoadUserDataComplete;
    static int s_rpNum;
    static std::optional<double> s_userInfoDeadline;   // real time; only while a host is attached
    static std::optional<double> s_loadUserDataDeadline;
};

} // namespace Quillfen
