#pragma once

#include <exception>
#include <memory>

#include "ads/AdsManager.h"

namespace Korvath::Base::Ads {

// Destroys an SDK ad that nobody will show (a late result, a replaced ad); an SDK error is logged and the
// ad is let go all the same. Nothing for an empty pointer.
template <class Ad>
void DestroyQuietly(const std::shared_ptr<Ad>& ad) {
    if (!ad) return;
    try {
        ad->Destroy();
    } catch (const std::exception& e) {
        AdsManager::LogException(e);
    }
}

}  // namespace Korvath::Base::Ads
