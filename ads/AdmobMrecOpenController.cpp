#include "ads/AdmobMrecOpenController.h"

#include "ads/AdsManager.h"

namespace Korvath::Base::Ads {

void AdmobMrecOpenController::HideAds() {
    if (Status() != AdsEvents::ShowSuccess && Status() != AdsEvents::Click) {
        AdsManager::LogError(Tag() + " is not showing --> return");
        return;
    }
    if (!_bannerView) return;
    _bannerView->Hide();
    BannerDestroy();
    SetStatus(AdsEvents::Close);
}

}  // namespace Korvath::Base::Ads
