/*
 * Ends a shown MREC with a plain status change, skipping the base hide's OnAdsClosed step.
 */
#include "ads/AdmobMrecOpenController.h"

namespace Korvath::Base::Ads {

void AdmobMrecOpenController::HideAds() {
    if (HideView()) SetStatus(AdsEvents::Close);
}

}  // namespace Korvath::Base::Ads
