// The reward entries whose click opens one page of the host application, told apart only by
// whether they show, whether they carry a red point, and which page they ask for.
#pragma once

#include "host/KoSdkMgr.h"
#include "screens/RedHomeButtonBase.h"

namespace Quillfen {

template <bool Shown, bool RedPoint, void (*OpenPage)()>
class RedHostPageButton final : public RedHomeButtonBase {
public:
    bool IsEnable() const override { return Shown; }
    bool IsRedPointDisplay() const override { return RedPoint; }

protected:
    void OnClick() override { OpenPage(); }
};

using RedCashLotteryButton = RedHostPageButton<true, true, &KoSdkMgr::OpenCashTask>;
using RedCashTaskButton = RedHostPageButton<true, false, &KoSdkMgr::OpenCashTask>;
using RedDepositButton = RedHostPageButton<true, false, &KoSdkMgr::OpenDeposit>;
using RedGameTaskButton = RedHostPageButton<true, false, &KoSdkMgr::OpenTask>;
using RedGoldEggButton = RedHostPageButton<true, false, &KoSdkMgr::OpenEgg>;
using RedLuckyWheelButton = RedHostPageButton<true, false, &KoSdkMgr::OpenWheel>;
using RedReceiveDrawPointButton = RedHostPageButton<true, false, &KoSdkMgr::OpenDp>;
using RedSignButton = RedHostPageButton<true, true, &KoSdkMgr::OpenSign>;
using RedTimeLimitBonusButton = RedHostPageButton<true, true, &KoSdkMgr::OpenTLB>;

} // namespace Quillfen
