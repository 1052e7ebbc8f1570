/*
 * Runs the load, show and close cycle of a plug-in native ad. LoadAds gives each request an id,
 * and its answer is posted to the main thread, where OnLoadResult keeps the ad or destroys it.
 * ShowAds attaches the event handlers before showing, and NativePlatformDestroy detaches them
 * before the ad goes. The stored options steer this cycle: the countdown is applied at show time,
 * the reload interval starts a timer, and show-on-loaded turns a good load result straight into a
 * show.
 */
#include "ads/AdmobNativePlatformController.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "ads/AdsManager.h"
#include "ads/DestroyQuietly.h"
#include "ads/FullScreenAdSlot.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Korvath::Base::Ads {

namespace sdk = engine::sdk::ads;

namespace {
// Invoke and CancelInvoke must be given the same name, or a cancel would miss the pending reload.
constexpr const char* kLoadAds = "LoadAds";

}  // namespace

bool AdmobNativePlatformController::IsAdsReady() {
    return _nativePlatformAd && _nativePlatformAd->IsAdAvailable();
}

void AdmobNativePlatformController::LoadAds() {
    if (!IsCanLoadAds()) return;
    // Both conditions are needed: an ad on the screen may still count as available, but its status
    // is then ShowSuccess, so this check does not hold back an automatic reload.
    if (IsAdsReady() && Status() == AdsEvents::LoadAvailable) return;
    AdsPlacementBase::LoadAds();
    // The callback carries a copy of this id, which lets OnLoadResult tell this load's answer from
    // that of an earlier one.
    const std::string id = BeginRequest();
    _currentLoadRequestId = id;
    engine::Log::Info("LoadAds: " + adsUnitID);
    // Fetched now because the callback may run on another thread, or after this placement has
    // gone, and so cannot go through gameObject().
    engine::MainThreadDispatcher* dispatcher = &gameObject().engine().dispatcher();
    engine::Handle<AdmobNativePlatformController> self(this);
    try {
        // Whatever thread the answer comes on, it is handed to the main thread before touching anything;
        // an answer for a placement that is gone is destroyed.
        std::erase_if(loadsStarted_, [](const auto& weak) { return weak.expired(); });
        auto client =
            AdmobNativePlatform::Load(TrimUnitId(adsUnitID), sdk::AdRequest{},
                                      [dispatcher, self, id](std::shared_ptr<AdmobNativePlatform> ad,
                                                             std::optional<sdk::LoadAdError> error) {
                                          dispatcher->Post([self, id, ad, error] {
                                              if (!self) {
                                                  DestroyQuietly(ad);
                                                  return;
                                              }
                                              self->OnLoadResult(id, ad, error);
                                          });
                                      });
        // Held weakly, so the list does not keep a client alive. OnDestroy walks it to end loads
        // that are still open, and the next LoadAds drops the expired entries.
        if (client) loadsStarted_.push_back(client);
    } catch (const std::exception& e) {
        // The load time-out turns a load that could not start into a failure.
        AdsManager::LogException(e);
    }
}

void AdmobNativePlatformController::OnLoadResult(const std::string& id,
                                                 std::shared_ptr<AdmobNativePlatform> ad,
                                                 std::optional<sdk::LoadAdError> error) {
    if (!AcceptLoadResult(id, ad == nullptr)) {
        // A superseded load's ad would stay loaded in the plug-in with nobody to destroy it.
        DestroyQuietly(ad);
        return;
    }
    // Stopped before either outcome is handled, so the time-out cannot report a failure for a load
    // that has already answered.
    StopHandleTimeout();
    if (error) {
        AdsManager::LogError(Tag() + "ad failed to load with error : " + error->ToString());
        OnNativePlatformLoadFailed(error);
        return;
    }
    if (!ad) {
        AdsManager::LogError(Tag() + "Unexpected error: load event fired with null ad and null error.");
        OnNativePlatformLoadFailed(std::nullopt);
        return;
    }
    // This text is only for the log, so an exception while reading it must not cost the ad that
    // has just been loaded.
    std::string response;
    try {
        if (auto info = ad->GetResponseInfo()) response = info->ToString().value_or("");
    } catch (const std::exception& e) {
        AdsManager::LogException(e);
    }
    AdsManager::Log(Tag() + "ad loaded with response : " + response);
    // With automatic reload the previous ad can still be held, even on the screen. Destroying it
    // first also removes its handlers and the pending reload before the pointer is replaced.
    if (_nativePlatformAd) NativePlatformDestroy();
    _nativePlatformAd = std::move(ad);
    // Has to run before the re-show below, because ShowAds shows an ad only when the status is
    // LoadAvailable.
    OnAdsLoadAvailable();
    adsUnitIDIndex = 0;
    // The automatic re-show passes no dismissed action, which clears the stored one.
    if (_isShowOnLoaded) ShowAds(position, _layoutName, OnShow, OnClose, nullptr);
}

void AdmobNativePlatformController::OnNativePlatformLoadFailed(const std::optional<sdk::LoadAdError>& error) {
    OnAdsLoadFailed(error ? error->GetMessage() : std::string());
    // OnAdsLoadFailed runs first because it settles the status. Only LoadNotAvailable starts the
    // 30 second timer here; with another status no timer is set.
    if (Status() == AdsEvents::LoadNotAvailable) DelayReloadAd(30);
}

void AdmobNativePlatformController::ShowAds(std::string showPosition, std::string layoutName,
                                            std::function<void()> onShow, std::function<void()> onClose,
                                            std::function<void()> onAdDismissedFullScreenContent) {
    // Position and layout are stored even if the request is refused just below. A later automatic
    // re-show then uses the new layout, while the actions stay those of the earlier request.
    position = std::move(showPosition);
    _layoutName = std::move(layoutName);
    if (Status() == AdsEvents::ShowSuccess) {
        AdsManager::LogError(Tag() + "is showing --> return");
        return;
    }
    // Stored before the readiness check, so a request that only starts a load still leaves its
    // show and close actions for the re-show after loading.
    OnClose = std::move(onClose);
    OnShow = std::move(onShow);
    OnAdDismissedFullScreenContent = std::move(onAdDismissedFullScreenContent);
    if (IsAdsReady() && Status() == AdsEvents::LoadAvailable) {
        // The handlers must be attached before Show, or an event raised early could be missed.
        RegisterAdEvents();
        try {
            if (_storedCountdown)
                _nativePlatformAd->WithCountdown(_storedCountdown->InitialDelaySeconds,
                                                 _storedCountdown->CountdownDurationSeconds,
                                                 _storedCountdown->CloseButtonDelaySeconds);
            _nativePlatformAd->Show(_layoutName);
        } catch (const std::exception& e) {
            AdsManager::LogException(e);
        }
        // Drops an earlier timer, so this show leaves at most one reload pending. With an interval
        // of 45 the next LoadAds is due 45 seconds from here; with 0 none is planned.
        CancelReloadAds();
        if (_autoReloadTime > 0) DelayReloadAd(_autoReloadTime);
        return;
    }
    AdsManager::LogWarning(Tag() + "is not ready --> Load Ads");
    reloadCount = 0;
    LoadAds();
}

void AdmobNativePlatformController::RegisterAdEvents() {
    // A second accepted show of the same ad must not add a second set: the caller's close and the paid
    // revenue would run twice.
    UnregisterAdEvents();
    if (!_nativePlatformAd) return;
    AdmobNativePlatform& ad = *_nativePlatformAd;
    // Handlers that change the placement or run the caller's actions go through this gate's Post,
    // not directly.
    Gate gate = MakeGate();
    AdmobNativePlatformController* self = this;
    // Pairs each Add with a remover that refers to the event itself and copies the token. The
    // removers therefore belong to the current ad and must run while it still exists.
    auto add = [this](auto& event, auto handler) {
        engine::EventToken token = event.Add(std::move(handler));
        registered_.push_back([&event, token] { event.Remove(token); });
    };
    add(ad.OnAdPaid, [gate, self](sdk::AdValue value) {
        gate.Post([self, value] {
            AdsManager::Instance()->LogImpressionData(self->GetAdsNetworks(), self->GetAdsType(),
                                                      self->adsUnitID, value);
        });
    });
    add(ad.OnAdClicked, [gate, self] { gate.Post([self] { self->OnAdsClick(); }); });
    add(ad.OnAdDidRecordImpression,
        [gate, self](AdmobNativePlatform*, EmptyEventArgs) { gate.Post([self] { self->OnImpression(); }); });
    add(ad.OnVideoStart, [self] { AdsManager::Log(self->Tag() + "Video started"); });
    add(ad.OnVideoEnd, [self] { AdsManager::Log(self->Tag() + "Video ended"); });
    add(ad.OnVideoMute, [self](AdmobNativePlatform*, bool muted) {
        AdsManager::Log(self->Tag() + "Video mute state: " + (muted ? "True" : "False"));
    });
    add(ad.OnVideoPlay, [self] { AdsManager::Log(self->Tag() + "Video playing"); });
    add(ad.OnVideoPause, [self] { AdsManager::Log(self->Tag() + "Video paused"); });
    add(ad.OnAdClosed, [gate, self] { gate.Post([self] { self->RunClosePath(); }); });
    add(ad.OnAdShow, [gate, self] {
        gate.Post([self] {
            self->OnAdsShowSuccess();
            if (self->OnShow) self->OnShow();
        });
    });
    // This event reports the show to the base class but leaves OnShow alone; only OnAdShow runs
    // the caller's action, so one show does not call it twice.
    add(ad.OnAdShowedFullScreenContent, [gate, self] { gate.Post([self] { self->OnAdsShowSuccess(); }); });
    add(ad.OnAdDismissedFullScreenContent, [gate, self] {
        gate.Post([self] {
            if (self->OnAdDismissedFullScreenContent) self->OnAdDismissedFullScreenContent();
        });
    });
}

void AdmobNativePlatformController::UnregisterAdEvents() {
    // The list is taken out first, so a remover that leads back here finds nothing to remove a
    // second time.
    std::vector<std::function<void()>> registered = std::move(registered_);
    registered_.clear();
    for (auto& remove : registered) remove();
}

void AdmobNativePlatformController::RunClosePath() {
    OnAdsClosed();
    if (OnClose) OnClose();
}

void AdmobNativePlatformController::HideAds() {
    // Cleared before the close path runs, so a load started from there neither shows itself nor
    // plans an automatic reload.
    _storedCountdown.reset();
    _isShowOnLoaded = false;
    _autoReloadTime = 0;
    NativePlatformDestroy();
    // Destroying the ad has just detached its OnAdClosed handler, so the close path is posted by
    // hand. It is posted even when no ad was held.
    MakeGate().Post([self = engine::Handle<AdmobNativePlatformController>(this)] {
        if (self) self->RunClosePath();
    });
}

void AdmobNativePlatformController::NativePlatformDestroy() {
    if (!_nativePlatformAd) return;
    try {
        CancelReloadAds();
        // Detached before Destroy, so a close event raised by the destruction does not run the
        // caller's close action.
        UnregisterAdEvents();
        _nativePlatformAd->Destroy();
        _nativePlatformAd = nullptr;
    } catch (const std::exception& e) {
        AdsManager::LogException(e);
    }
}

void AdmobNativePlatformController::OnDestroy() {
    NativePlatformDestroy();
    // Null after a successful destroy. If Destroy threw, the ad is still held, and its client is
    // skipped below so that it is not destroyed twice.
    const IAdmobNativePlatformClient* held = _nativePlatformAd ? _nativePlatformAd->client().get() : nullptr;
    for (auto& weak : loadsStarted_) {
        auto client = weak.lock();
        if (!client || client.get() == held) continue;
        // A load still under way: nobody will take its answer.
        try {
            client->DestroyAd();
        } catch (const std::exception& e) {
            AdsManager::LogException(e);
        }
        // Placed after the catch so that it also runs when DestroyAd has thrown.
        client->ReleasePlugin();
    }
    loadsStarted_.clear();
}

void AdmobNativePlatformController::DelayReloadAd(float time) {
    Invoke(kLoadAds, time);
}

void AdmobNativePlatformController::CancelReloadAds() {
    CancelInvoke(kLoadAds);
}

void AdmobNativePlatformController::StoreConfigs(const std::optional<CountdownConfig>& countdown,
                                                 const std::optional<AutoReloadConfig>& autoReload,
                                                 const std::optional<ShowOnLoadedConfig>& showOnLoaded) {
    // Each option is overwritten, also when its config is absent: the reload time becomes 0 and
    // show-on-loaded false, so nothing of an earlier request survives.
    _storedCountdown = countdown ? std::optional<CountdownConfig>(countdown->Clone()) : std::nullopt;
    _autoReloadTime = autoReload ? autoReload->IntervalSeconds : 0;
    _isShowOnLoaded = showOnLoaded ? showOnLoaded->Enabled : false;
    std::string list;
    // Puts the comma only between entries: a countdown and show-on-loaded give "Countdown(...),
    // ShowOnLoaded(...)", and with no option set the logged brackets stay empty.
    auto append = [&list](const std::string& item) {
        if (!list.empty()) list += ", ";
        list += item;
    };
    if (_storedCountdown) append("Countdown(" + _storedCountdown->ToString() + ")");
    if (_autoReloadTime > 0) append("AutoReload(" + AutoReloadConfig{_autoReloadTime}.ToString() + ")");
    if (_isShowOnLoaded) append("ShowOnLoaded(" + ShowOnLoadedConfig{true}.ToString() + ")");
    std::string line = "[";
    line += AdsNetworksName(GetAdsNetworks());
    line += "_";
    line += AdsTypeName(GetAdsType());
    line += "] Stored configs: [";
    line += list;
    line += "]";
    engine::Log::Info(line);
}

// Unlike HideAds this leaves the held ad and a timer already running untouched; only later loads
// and shows see the change.
void AdmobNativePlatformController::ClearStoredConfigs() {
    _storedCountdown.reset();
    _autoReloadTime = 0;
    _isShowOnLoaded = false;
}

}  // namespace Korvath::Base::Ads
