/*
 * Fills a panel of the game's UI with the assets of a native ad and reloads it on a timer. Awake
 * picks the unit id; LoadAds clears the old ad and loader, then starts a load whose events are
 * posted to the main thread; OnLoaded keeps the ad and may call ShowAds, which draws it through
 * FetchData and schedules the next LoadAds. The request id decides whether a result is still
 * wanted. NativeDestroy is the shared way back to a hidden panel with no reload pending.
 */
#include "ads/AdmobNativeController.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "ads/AdmobUnitID.h"
#include "ads/AdsManager.h"
#include "ads/AdsSettings.h"
#include "ads/DestroyQuietly.h"
#include "ads/FullScreenAdSlot.h"
#include "platform/app/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/BoxCollider2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

namespace Korvath::Base::Ads {

namespace sdk = engine::sdk::ads;

namespace {
// Delayed loads are scheduled and cancelled by this name, so Invoke and CancelInvoke must use the
// same string.
constexpr const char* kLoadAds = "LoadAds";

// A texture of the asset's size: the SDK hands pictures by size.
std::shared_ptr<engine::Texture> TextureOf(const sdk::NativeImage& image) {
    // Sides of at least 1 keep the divisions by width and height in ResizeTexture and FetchData
    // away from zero.
    auto texture = std::make_shared<engine::Texture>(std::max(1, image.width), std::max(1, image.height));
    texture->SetName(image.name);
    return texture;
}

bool Larger(const engine::Texture& t, Vector2Int max) {
    return t.width() > max.x || t.height() > max.y;
}

// Changes only ASCII letters; the bytes of accented or non-Latin UTF-8 text pass unchanged.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

}  // namespace

void AdmobNativeController::Awake() {
    if (container) container->SetActive(false);
    position = positionNative;
    AdsManager* manager = AdsManager::Instance();
    AdsSettings& settings = manager->SettingsAds();
    const AdmobUnitID& ids =
        settings.AdmobUnitIDFor(engine::Application::isApplePlatform(), settings.isAdmobTest);
    // An empty list would make last -1, below the clamp's lower bound of 0.
    if (ids.nativeIds.empty()) return;
    const int last = static_cast<int>(ids.nativeIds.size()) - 1;
    // With three ids, order values 1 to 3 give entries 0 to 2, and a value of 5 is held at entry
    // 2.
    const int index = std::clamp(static_cast<int>(_order) - 1, 0, last);
    timeAutoReload = manager->adsConfigs.adNativeTimeReload;
    Init(ids.nativeIds[index]);
}

// More than a test: when native ads are turned off it also destroys the held ad, hides the panel
// and reports a cancel, so callers just return on false.
bool AdmobNativeController::CheckNativeAdAvailability() {
    if (AdsManager::Instance()->adsConfigs.isUseAdNative) return true;
    AdsManager::LogWarning(Tag() + "is not use native --> return");
    NativeDestroy();
    OnAdsCancel();
    return false;
}

void AdmobNativeController::LoadAds() {
    if (placement.stringIDs.empty()) {
        AdsManager::LogError(AdsNetworksName(GetAdsNetworks()) + "_" + AdsTypeName(GetAdsType()) +
                             " UnitId NULL or Empty --> return");
        return;
    }
    if (!CheckNativeAdAvailability() || !IsCanLoadAds()) return;
    // An ad waiting to be shown is kept. A shown one has another status and goes on to be
    // replaced, which the timed reload relies on.
    if (_nativeAd && Status() == AdsEvents::LoadAvailable) return;
    NativeDestroy();
    AdsPlacementBase::LoadAds();
    const std::string id = BeginRequest();
    _currentLoadRequestId = id;
    Gate gate = MakeGate();
    AdmobNativeController* self = this;
    try {
        adLoader = sdk::NativeAdLoader::Create(TrimUnitId(adsUnitID));
        // Results are taken only for the load they belong to: a replaced loader's result may already be
        // queued for the main thread when the next load starts.
        loadedToken_ = adLoader->OnNativeAdLoaded.Add([gate, self, id](std::shared_ptr<sdk::NativeAd> ad) {
            // Posted by hand instead of through gate.Post, because an ad that arrives after this
            // component is gone still has to be destroyed.
            engine::MainThreadDispatcher* dispatcher = gate.dispatcher;
            if (!dispatcher) return;
            dispatcher->Post([alive = gate.self, self, id, ad] {
                if (!alive) {
                    DestroyQuietly(ad);
                    return;
                }
                self->OnLoaded(id, ad);
            });
        });
        failedToken_ = adLoader->OnAdFailedToLoad.Add([gate, self, id](engine::sdk::AdError error) {
            gate.Post([self, id, error] { self->OnFailedToLoad(id, error); });
        });
        impressionToken_ = adLoader->OnAdDidRecordImpression.Add(
            [gate, self] { gate.Post([self] { self->OnImpression(); }); });
        clickedToken_ = adLoader->OnAdClicked.Add([gate, self] {
            gate.Post([self] {
                self->OnAdsClick();
                // A clicked ad stays up; the pending timed reload would otherwise replace it.
                self->CancelReloadAds();
                if (self->onClick) self->onClick();
            });
        });
        closedToken_ = adLoader->OnAdClosed.Add([gate, self] { gate.Post([self] { self->OnAdsClosed(); }); });
        adLoader->LoadAd(sdk::AdRequest{});
    } catch (const std::exception& e) {
        AdsManager::LogException(e);
    }
}

void AdmobNativeController::OnLoaded(const std::string& id, std::shared_ptr<sdk::NativeAd> ad) {
    _loadRequestId = id;
    if (_loadRequestId != _currentLoadRequestId || !AcceptLoadResult(id, false)) {
        DestroyQuietly(ad);
        return;
    }
    StopHandleTimeout();
    OnAdsLoadAvailable();
    if (_nativeAd && _nativeAd != ad) DestroyQuietly(_nativeAd);
    _nativeAd = std::move(ad);
    if (isCLosedByHide) {
        AdsManager::LogError(Tag() + "last closed by Hide() --> return");
        return;
    }
    adsUnitIDIndex = 0;
    // ShowAds needs the ad held and the status at LoadAvailable, or it would start another load,
    // so it comes last.
    if (isShowOnLoaded) ShowAds(position);
}

void AdmobNativeController::OnFailedToLoad(const std::string& id, const engine::sdk::AdError& error) {
    _loadRequestId = id;
    if (_loadRequestId != _currentLoadRequestId || !AcceptLoadResult(id, true)) return;
    StopHandleTimeout();
    // NativeDestroy hid the panel when the load began, so with the flag set this shows it again.
    if (container) container->SetActive(isShowOnLoadFailed);
    OnAdsLoadFailed(error.Message());
}

void AdmobNativeController::OnAdsLoadFailed(std::string message) {
    AdsPlacementBase::OnAdsLoadFailed(std::move(message));
    // Only this status gets a timer here, one fresh try in 30 seconds; after any other the base's
    // step stands alone.
    if (Status() == AdsEvents::LoadNotAvailable) DelayReloadAd(30);
}

void AdmobNativeController::ShowAds(std::string showPosition) {
    AdsPlacementBase::ShowAds(std::move(showPosition));
    if (!CheckNativeAdAvailability()) return;
    if (Status() == AdsEvents::ShowSuccess) {
        AdsManager::LogError(Tag() + "is showing --> return");
        return;
    }
    if (_nativeAd && Status() == AdsEvents::LoadAvailable) {
        // Keeps one paid handler on the ad, so that a payment is not logged twice.
        UnsubscribePaid();
        Gate gate = MakeGate();
        AdmobNativeController* self = this;
        paidToken_ = _nativeAd->OnPaidEvent.Add([gate, self](sdk::AdValue value) {
            gate.Post([self, value] {
                AdsManager::Instance()->LogImpressionData(self->GetAdsNetworks(), self->GetAdsType(),
                                                          self->adsUnitID, value);
            });
        });
        SetStatus(AdsEvents::ShowSuccess);
        isCLosedByHide = false;
        // The panel is filled before it is activated, so that it does not appear with the previous
        // ad's contents.
        FetchData();
        if (container) container->SetActive(true);
        // Cancelled first so that just one reload is pending, counted from this show.
        CancelReloadAds();
        DelayReloadAd(timeAutoReload);
        return;
    }
    AdsManager::LogWarning(Tag() + "is not ready --> Load Ads");
    reloadCount = 0;
    LoadAds();
}

void AdmobNativeController::HideAds() {
    if (!CheckNativeAdAvailability()) return;
    // Set before OnAdsClosed, which leads to the next load: OnLoaded reads the flag and then keeps
    // the ad without showing it.
    isCLosedByHide = true;
    NativeDestroy();
    OnAdsClosed();
}

void AdmobNativeController::UnsubscribePaid() {
    if (_nativeAd && paidToken_) _nativeAd->OnPaidEvent.Remove(paidToken_);
    paidToken_ = 0;
}

// Stops further events of the old loader. Tasks it already posted still run, and load results
// among them are turned away by the request id.
void AdmobNativeController::UnsubscribeLoader() {
    if (!adLoader) return;
    adLoader->OnNativeAdLoaded.Remove(loadedToken_);
    adLoader->OnAdFailedToLoad.Remove(failedToken_);
    adLoader->OnAdDidRecordImpression.Remove(impressionToken_);
    adLoader->OnAdClicked.Remove(clickedToken_);
    adLoader->OnAdClosed.Remove(closedToken_);
    adLoader = nullptr;
}

void AdmobNativeController::NativeDestroy() {
    if (container) container->SetActive(false);
    CancelReloadAds();
    try {
        if (_nativeAd) {
            UnsubscribePaid();
            _nativeAd->Destroy();
            _nativeAd = nullptr;
        }
        UnsubscribeLoader();
    } catch (const std::exception& e) {
        AdsManager::LogException(e);
    }
}

void AdmobNativeController::DelayReloadAd(float time) {
    Invoke(kLoadAds, time);
}

void AdmobNativeController::CancelReloadAds() {
    CancelInvoke(kLoadAds);
}

float AdmobNativeController::StarFill(std::optional<double> rating) {
    // A rating of 4.5 fills 0.9 of the image; zero, negative, infinite and NaN ratings count as
    // none.
    if (rating && std::isfinite(*rating) && *rating > 0)
        return static_cast<float>(*rating * static_cast<double>(0.2f));
    return 0.85f;
}

std::shared_ptr<engine::Texture> AdmobNativeController::ResizeTexture(
    const std::shared_ptr<engine::Texture>& source, Vector2Int maxSize) {
    if (!source) return nullptr;
    // The smaller ratio makes both sides fit: 400 by 300 into 200 by 200 gives min(0.5, 0.67) =
    // 0.5, so 200 by 150. The scale is not held to 1, so a small texture would grow; FetchData
    // calls this only for larger ones.
    const float scale = std::min(static_cast<float>(maxSize.x) / static_cast<float>(source->width()),
                                 static_cast<float>(maxSize.y) / static_cast<float>(source->height()));
    const int width =
        std::max(1, static_cast<int>(std::nearbyint(scale * static_cast<float>(source->width()))));
    // A thin picture keeps one pixel: 1000 by 2 at scale 0.2 has a height of 0.4, which rounds to
    // 0 and is raised to 1.
    const int height =
        std::max(1, static_cast<int>(std::nearbyint(scale * static_cast<float>(source->height()))));
    engine::RenderTexture target(width, height, 0);
    engine::Graphics::Blit(*source, target);
    auto out = std::make_shared<engine::Texture>(width, height, false);
    out->SetName(source->name());
    out->ReadPixels(target, engine::RectInt{0, 0, width, height}, 0, 0);
    out->Apply();
    return out;
}

// A picture element that is set is registered even when the ad brings no picture for it; its
// sprite is then left as it was.
void AdmobNativeController::FetchData() {
    if (!_nativeAd) return;
    sdk::NativeAd& ad = *_nativeAd;
    auto picture = [](engine::Image& image, std::shared_ptr<engine::Texture> texture) {
        image.SetSprite(engine::Sprite::Create(std::move(texture)));
    };
    if (adImage) {
        auto images = ad.GetImageTextures();
        if (!images.empty()) {
            auto texture = TextureOf(images.front());
            if (Larger(*texture, adImageMaxSize)) texture = ResizeTexture(texture, adImageMaxSize);
            // Taken after the resize, so the fitter follows the texture actually drawn; 200 by 150
            // gives 1.33.
            if (adImageAspectRatioFitter)
                adImageAspectRatioFitter->SetAspectRatio(static_cast<float>(texture->width()) /
                                                         static_cast<float>(texture->height()));
            picture(*adImage, texture);
        }
        const float bannerHeight = AdsManager::Instance()->adsConfigs.adNativeBannerHeight;
        if (adImageCollider && bannerHeight > 0) {
            const float width =
                adImage->gameObject().GetComponent<engine::RectTransform>()
                    ? adImage->gameObject().GetComponent<engine::RectTransform>()->rect().width
                    : 0.0f;
            adImageCollider->size = engine::Vector2{width, bannerHeight};
        }
        ad.RegisterImageGameObjects({&adImage->gameObject()});
    }
    if (adChoice) {
        if (auto logo = ad.GetAdChoicesLogoTexture()) {
            auto texture = TextureOf(*logo);
            if (Larger(*texture, adChoiceMaxSize)) texture = ResizeTexture(texture, adChoiceMaxSize);
            picture(*adChoice, texture);
        }
        ad.RegisterAdChoicesLogoGameObject(&adChoice->gameObject());
    }
    if (adIcon) {
        if (auto icon = ad.GetIconTexture()) {
            auto texture = TextureOf(*icon);
            if (Larger(*texture, iconMaxSize)) texture = ResizeTexture(texture, iconMaxSize);
            picture(*adIcon, texture);
        }
        ad.RegisterIconImageGameObject(&adIcon->gameObject());
    }
    // The label carries the text but the other element's object is registered with the ad, so both
    // must be set.
    if (callToAction && callToActionText) {
        callToActionText->SetText(Lower(ad.GetCallToActionText()));
        ad.RegisterCallToActionGameObject(&callToAction->gameObject());
    }
    if (advertiser) {
        advertiser->SetText(ad.GetAdvertiserText());
        ad.RegisterAdvertiserTextGameObject(&advertiser->gameObject());
    }
    if (adHeadline) {
        adHeadline->SetText(ad.GetHeadlineText());
        ad.RegisterHeadlineTextGameObject(&adHeadline->gameObject());
    }
    if (adBody) {
        adBody->SetText(ad.GetBodyText());
        ad.RegisterBodyTextGameObject(&adBody->gameObject());
    }
    if (store) {
        store->SetText(ad.GetStore());
        ad.RegisterStoreGameObject(&store->gameObject());
    }
    if (price) {
        price->SetText(ad.GetPrice());
        ad.RegisterPriceGameObject(&price->gameObject());
    }
    if (starFilling) starFilling->SetFillAmount(StarFill(ad.GetStarRating()));
}

}  // namespace Korvath::Base::Ads
