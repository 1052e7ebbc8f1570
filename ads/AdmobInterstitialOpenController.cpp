#include "ads/AdmobInterstitialOpenController.h"

#include "ads/AdsManager.h"

namespace Korvath::Base::Ads {

void AdmobInterstitialOpenController::OnInterClosed() {
    AdsManager::Instance()->SetFullScreenPresenting(this, false);
    SetStatus(AdsEvents::Close);
}

}  // namespace Korvath::Base::Ads
