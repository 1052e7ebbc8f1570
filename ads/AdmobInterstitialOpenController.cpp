#include "ads/AdmobInterstitialOpenController.h"

#include "ads/AdsManager.h"

namespace Korvath::Base::Ads {

void AdmobInterstitialOpenController::OnInterClosed() {
    AdsManager::Instance()->SetFullScreenPresenting(this, false);
    // Used up: the next load request then really loads.
    slot_.Release();
    SetStatus(AdsEvents::Close);
}

}  // namespace Korvath::Base::Ads
