// The reward entries whose click opens one page of the host application, told apart only by
// whether they show (and only where the host serves their page), whether they carry a red point,
// and which page they ask for.
#pragma once

#include "host/KoSdkMgr.h"
#include "screens/RedHomeButtonBase.h"

namespace Quillfen {

template <bool Shown, bool RedPoint, HostRequestType Page, void (*OpenPage)()>
class RedHostPageButton final : public RedHomeButtonBase {
public:
    bool IsEnable() const override { return Shown && KoSdkMgr::ServesPage(Page); }
    bool IsRedPointDisplay() const override { return RedPoint; }

protected:
    void OnClick() override { OpenPage(); }
};

using Page = HostRequestType;
using RedCashLotteryButton = RedHostPageButton<true, true, Page::CashTask, &KoSdkMgr::OpenCashTask>;
using RedCashTaskButton = RedHostPageButton<true, false, Page::CashTask, &KoSdkMgr::OpenCashTask>;
using RedDepositButton = RedHostPageButton<true, false, Page::Deposit, &KoSdkMgr::OpenDeposit>;
using RedGameTaskButton = RedHostPageButton<true, false, Page::Task, &KoSdkMgr::OpenTask>;
using RedGoldEggButton = RedHostPageButton<true, false, Page::Egg, &KoSdkMgr::OpenEgg>;
using RedLuckyWheelButton = RedHostPageButton<true, false, Page::Wheel, &KoSdkMgr::OpenWheel>;
using RedReceiveDrawPointButton = RedHostPageButton<true, false, Page::Dp, &KoSdkMgr::OpenDp>;
using RedSignButton = RedHostPageButton<true, true, Page::Sign, &KoSdkMgr::OpenSign>;
using RedTimeLimitBonusButton = RedHostPageButton<true, true, Page::TLB, &KoSdkMgr::OpenTLB>;

} // namespace Quillfen
