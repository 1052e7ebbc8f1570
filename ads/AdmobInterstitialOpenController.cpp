#include "ads/AdmobInterstitialOpenController.h"

namespace Korvath::Base::Ads {

void AdmobInterstitialOpenController::OnInterClosed() {
    FullScreenAdSlot::EndPresenting(*this);
    // Used up: the next load request then really loads.
    slot_.Release();
    SetStatus(AdsEvents::Close);
}

}  // namespace Korvath::Base::Ads
