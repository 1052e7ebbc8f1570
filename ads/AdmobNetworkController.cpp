/*
 * Starts the AdMob SDK and routes load, show, hide and status requests to the right placement.
 * DoInit builds one placement per configured unit, waits for the consent step in RequestUMP, and
 * starts the SDK only if ads may then be requested; OnSdkStarted settles the final status. The
 * answers to the consent update and the SDK start are posted to the main thread and dropped if
 * this controller has gone. Later requests pick a placement by kind and order, and are dropped
 * when there is none to pick.
 */
#include "ads/AdmobNetworkController.h"

#include <exception>
#include <utility>

#include "ads/AdmobAppOpenController.h"
#include "ads/AdmobBannerController.h"
#include "ads/AdmobInterstitialController.h"
#include "ads/AdmobInterstitialOpenController.h"
#include "ads/AdmobMrecController.h"
#include "ads/AdmobMrecOpenController.h"
#include "ads/AdmobNativeOverlayController.h"
#include "ads/AdmobNativePlatformController.h"
#include "ads/AdmobRewardedController.h"
#include "ads/AdsManager.h"
#include "ads/AdsSettings.h"
#include "ads/NativePlatformShowBuilder.h"
#include "framework/services/InvariantText.h"
#include "platform/app/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/ads/ConsentForm.h"
#include "platform/sdk/ads/ConsentInformation.h"
#include "platform/sdk/ads/MobileAds.h"

namespace Korvath::Base::Ads {

namespace sdk = engine::sdk::ads;

namespace {

// Log prefixes that keep consent lines apart from SDK lines. The trailing space is part of each,
// so the text that follows starts without one.
constexpr const char* kUmp = "UMP ";
constexpr const char* kAdmob = "ADMOB ";

// The consent status in capitals, as the consent lines write it.
std::string ConsentStatusCaps() {
    std::string name;
    // The status query may throw, and a log line must not fail for that, so the name falls back to
    // "Unknown", which the loop below turns into "UNKNOWN".
    try {
        name = sdk::ConsentStatusName(sdk::ConsentInformation::GetConsentStatus());
    } catch (const std::exception&) {
        name = "Unknown";
    }
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return name;
}

// A query that throws counts as no permission: DoInit then ends as failed, and
// OnConsentInfoUpdated goes on to the consent form.
bool CanRequestAds() {
    try {
        return sdk::ConsentInformation::CanRequestAds();
    } catch (const std::exception& e) {
        AdsManager::LogException(e);
        return false;
    }
}

}  // namespace

AdmobNetworkController::AdmobNetworkController() {
    // Holds the same value that GetNetworkType returns; the two must be kept equal.
    networkType = AdsNetworks::Admob;
}

AdmobNetworkController::~AdmobNetworkController() = default;

AdsNetworks AdmobNetworkController::GetNetworkType() {
    return AdsNetworks::Admob;
}

// --- Start ---

template <class T>
void AdmobNetworkController::CreateAdController(const std::vector<Placement>& placements,
                                                std::vector<engine::Handle<T>>& adList,
                                                const char* className) {
    // A kind without units logs an error and leaves its list empty, but start-up goes on with the
    // other kinds.
    if (placements.empty()) {
        AdsManager::LogError(std::string(kAdmob) + className + " IDs NULL or Empty --> return");
        return;
    }
    // The list keeps the order of the configured units, and GetPlacementIndex relies on that: the
    // first unit answers to order 1.
    for (const Placement& p : placements) {
        engine::GameObject* go = gameObject().engine().CreateGameObject(className, &transform());
        T* placement = go->AddComponent<T>();
        // Init comes before the handle is stored, so a placement in the list has already been
        // given its unit.
        placement->Init(p);
        adList.emplace_back(placement);
    }
}

engine::Routine AdmobNetworkController::DoInit() {
    // The wait at the end of this routine watches this value, so it is set before anything that
    // can move it on.
    status = InitiationStatus::Initializing;
    AdsSettings& settings = AdsManager::Instance()->SettingsAds();
    const bool isIOS = engine::Application::isApplePlatform();
    const AdmobUnitID& ids = settings.AdmobUnitIDFor(isIOS, settings.isAdmobTest);
    // The placements are built before consent and SDK start, so selection and status queries find
    // them even if the start fails later.
    CreateAdController(ids.interIds, interList, "AdmobInterstitialController");
    CreateAdController(ids.rewardIds, rewardedList, "AdmobRewardedController");
    CreateAdController(ids.appOpenIds, appOpenList, "AdmobAppOpenController");
    CreateAdController(ids.bannerIds, bannerList, "AdmobBannerController");
    CreateAdController(ids.mrecIds, mrecList, "AdmobMrecController");
    CreateAdController(ids.mrecOpenIds, mrecOpenList, "AdmobMrecOpenController");
    CreateAdController(ids.interOpenIds, interOpenList, "AdmobInterstitialOpenController");
    CreateAdController(ids.nativeOverlayIds, nativeOverlayList, "AdmobNativeOverlayController");
    CreateAdController(ids.nativePlatformIds, nativePlatformList, "AdmobNativePlatformController");

    // The consent step must have ended before the check below. Asked sooner, a user who has yet to
    // answer the form would be treated as one who may not be shown ads.
    co_await RequestUMP();

    if (CanRequestAds()) {
        try {
            // These settings are made before Initialize so that they are already in place when the
            // SDK starts.
            sdk::MobileAds::SetRequestConfiguration(sdk::RequestConfiguration{testDevicesIDAds});
            sdk::MobileAds::SetRaiseAdEventsOnMainThread(true);
            sdk::MobileAds::SetAppPauseOnBackground(true);
            // The SDK may answer after this controller is destroyed, so the callback holds a
            // handle and tests it inside the posted call, on the main thread.
            engine::Handle<AdmobNetworkController> self(this);
            engine::MainThreadDispatcher* dispatcher = &gameObject().engine().dispatcher();
            sdk::MobileAds::Initialize([self, dispatcher](std::optional<sdk::InitializationStatus> result) {
                dispatcher->Post([self, result] {
                    if (self) self->OnSdkStarted(result);
                });
            });
        } catch (const std::exception& e) {
            AdsManager::LogException(e);
            // Without this the status would stay Initializing and the wait below would hang on an
            // answer that may not come.
            status = InitiationStatus::Failed;
        }
    } else {
        std::string name;
        try {
            name = sdk::ConsentStatusName(sdk::ConsentInformation::GetConsentStatus());
        } catch (const std::exception&) {
            name = "Unknown";
        }
        AdsManager::Log(std::string(kUmp) + "UMP ConsentStatus --> " + name + " CanRequestAds: " + "FALSE" +
                        " --> NOT INIT");
        status = InitiationStatus::Failed;
    }
    // The routine ends once the status leaves Initializing. After a failure above the condition is
    // already false at its first test; otherwise OnSdkStarted ends the wait.
    auto starting = [this] { return status == InitiationStatus::Initializing; };
    co_await engine::WaitWhile{starting};
}

void AdmobNetworkController::OnSdkStarted(std::optional<sdk::InitializationStatus> initStatus) {
    // A missing result is the one case treated as a failed start.
    if (!initStatus) {
        status = InitiationStatus::Failed;
        AdsManager::LogError(std::string(kAdmob) + "MobileAds failed to start: no initialization status");
        return;
    }
    // Set whatever the adapters report: one that is not ready is only logged and does not hold
    // back the network.
    status = InitiationStatus::Initialized;
    AdsManager::Log(std::string(kAdmob) + "Mediations checking status...");
    for (const auto& [adapter, state] : initStatus->adapters)
        AdsManager::Log(std::string(kAdmob) + "Adapter: " + adapter +
                        ", State: " + (state.state == sdk::AdapterState::Ready ? "Ready" : "NotReady"));
    AdsManager::Log(std::string(kAdmob) + "Mediations checking done.");
    AdsManager::Log(std::string(kAdmob) + "Initialize: " + initStatus->ToString());
}

engine::Routine AdmobNetworkController::RequestUMP() {
    // A call made while the flag is set neither starts another update nor waits; it logs and
    // returns at once.
    if (*checking_) {
        AdsManager::LogError(std::string(kUmp) + ConsentStatusCaps() + " CHECKING");
        co_return;
    }
    *checking_ = true;
    sdk::ConsentRequestParameters parameters;
    // The UMP SDK applies a debug geography only on devices listed as test devices, so these two
    // settings work together.
    parameters.debugSettings.testDeviceHashedIds = testDeivesIDConsent;
    parameters.debugSettings.debugGeography = debugGeography;
    try {
        engine::Handle<AdmobNetworkController> self(this);
        engine::MainThreadDispatcher* dispatcher = &gameObject().engine().dispatcher();
        sdk::ConsentInformation::Update(parameters, [self, dispatcher](std::optional<sdk::FormError> error) {
            dispatcher->Post([self, error] {
                if (self) self->OnConsentInfoUpdated(error);
            });
        });
    } catch (const std::exception& e) {
        // The flag is cleared so that a later call can try again. Returning here skips the wait,
        // and DoInit goes by what CanRequestAds then says.
        AdsManager::LogException(e);
        *checking_ = false;
        co_return;
    }
    // Either of two signs ends the wait: the flag is cleared, or the status is no longer Required
    // or Unknown. While the form is open with status Required, the wait goes on; if the form
    // answers with an error, the flag turns false and the wait ends although the status is still
    // Required.
    auto waiting = [this] {
        if (!*checking_) return false;
        sdk::ConsentStatus s = sdk::ConsentInformation::GetConsentStatus();
        return s == sdk::ConsentStatus::Required || s == sdk::ConsentStatus::Unknown;
    };
    co_await engine::WaitWhile{waiting};
}

void AdmobNetworkController::OnConsentInfoUpdated(std::optional<sdk::FormError> error) {
    // Clearing the flag ends the wait in RequestUMP. The UMP SDK can still allow requests on
    // consent kept from an earlier session, so DoInit may start the SDK even after a failed
    // update.
    if (error) {
        AdsManager::LogError(std::string(kUmp) + ConsentStatusCaps() + " --> " + error->message);
        *checking_ = false;
        return;
    }
    // Tested before the form, so a user whose consent is already settled does not go through
    // loading one.
    if (CanRequestAds()) {
        // The flag stays set: the wait ends on the status, which now allows requests.
        AdsManager::Log(std::string(kUmp) + "Update " + ConsentStatusCaps() +
                        " -- Consent has already been gathered or not required");
        return;
    }
    AdsManager::Log(ConsentStatusCaps() + " --> LOAD AND SHOW ConsentForm If Required");
    // The form's answer is handled where it arrives: it only logs and clears the shared flag.
    std::shared_ptr<std::atomic<bool>> checking = checking_;
    try {
        // The callback shares ownership of the flag and holds no pointer to this controller, so it
        // stays valid if the controller has gone by the time the form is answered. The flag is
        // atomic because this answer is not posted to the main thread.
        sdk::ConsentForm::LoadAndShowConsentFormIfRequired([checking](
                                                               std::optional<sdk::FormError> formError) {
            if (formError)
                AdsManager::LogError(std::string(kUmp) + ConsentStatusCaps() + " --> " + formError->message);
            else
                AdsManager::Log(std::string(kUmp) + ConsentStatusCaps() + " --> LOAD AND SHOW SUCCESS");
            *checking = false;
        });
    } catch (const std::exception& e) {
        // A form that could not be started may bring no answer, so the flag is cleared here to let
        // RequestUMP finish.
        AdsManager::LogException(e);
        *checking_ = false;
    }
}

void AdmobNetworkController::OpenAdInspector() {
    AdsManager::Log("Opening ad Inspector.");
    try {
        // The handler captures nothing, so it may run after this controller has been destroyed.
        sdk::MobileAds::OpenAdInspector([](std::optional<engine::sdk::AdError> error) {
            if (error)
                AdsManager::LogError("Ad Inspector failed to open with error: " + error->ToString());
            else
                AdsManager::Log("Ad Inspector opened successfully.");
        });
    } catch (const std::exception& e) {
        AdsManager::LogException(e);
    }
}

// --- Selection ---

int AdmobNetworkController::GetPlacementIndex(PlacementOrder order, int listCount) {
    // Orders count from 1. With three placements, order 2 gives index 1, order 5 is held at the
    // last index 2, and order 0 gives -1 and so falls back to 0. An empty list also gives 0, which
    // is no valid index there, so callers must check the list first.
    const int index = static_cast<int>(order) - 1;
    if (listCount > 0 && index >= 0) return index < listCount ? index : listCount - 1;
    return 0;
}

const std::vector<Placement>& AdmobNetworkController::GetAdUnitIds(
    bool isIOS, bool isAdmobTest, const std::vector<Placement>& iosIds,
    const std::vector<Placement>& androidIds, const std::vector<Placement>& iosTestIds,
    const std::vector<Placement>& androidTestIds) {
    // The test switch is decided before the platform: with it on, iOS gets iosTestIds and Android
    // androidTestIds. The result refers to one of the arguments, so it must not outlive them; a
    // temporary list passed in would leave it dangling.
    if (isAdmobTest) return isIOS ? iosTestIds : androidTestIds;
    return isIOS ? iosIds : androidIds;
}

void AdmobNetworkController::LogEmpty(const char* className) {
    AdsManager::LogError(std::string(className) + " is empty");
}

template <class T>
T* AdmobNetworkController::Select(const std::vector<engine::Handle<T>>& list, PlacementOrder order,
                                  const char* className) {
    // Must come before the indexing, since index 0 of an empty vector is undefined. The returned
    // pointer can be null here and after the lookup, which is why the routing methods test it.
    if (!IsListExist(list, className)) return nullptr;
    return list[GetPlacementIndex(order, static_cast<int>(list.size()))].get();
}

AdmobInterstitialController* AdmobNetworkController::SelectInterstitial(AdsType interType,
                                                                        PlacementOrder order) {
    // The start-up list is routed as its parent kind, so an empty one is reported under that name.
    if (interType == AdsType::InterOpen) {
        // A vector of handles to a derived class does not convert to one of the parent class, so
        // the handles are copied over one by one. Only handles are copied; the returned pointer is
        // to the placement itself and does not depend on this local list.
        std::vector<engine::Handle<AdmobInterstitialController>> open(interOpenList.begin(),
                                                                      interOpenList.end());
        return Select(open, order, "AdmobInterstitialController");
    }
    // Every kind other than InterOpen ends here, so an unexpected kind is served from the ordinary
    // interstitial list.
    return Select(interList, order, "AdmobInterstitialController");
}

AdmobMrecController* AdmobNetworkController::SelectMrec(AdsType mrecType, PlacementOrder order) {
    // Copied into handles of the parent kind as in SelectInterstitial; an empty start-up list is
    // likewise reported under the parent's name.
    if (mrecType == AdsType::MrecOpen) {
        std::vector<engine::Handle<AdmobMrecController>> open(mrecOpenList.begin(), mrecOpenList.end());
        return Select(open, order, "AdmobMrecController");
    }
    return Select(mrecList, order, "AdmobMrecController");
}

// --- Routing ---

void AdmobNetworkController::LoadInterstitial(AdsType interType, PlacementOrder order) {
    if (auto* p = SelectInterstitial(interType, order)) p->LoadAds();
}

void AdmobNetworkController::ShowInterstitial(AdsType interType, PlacementOrder order, std::string position,
                                              std::function<void()> OnClose) {
    // OnClose is handed to the placement. When none is found it is dropped with the request and
    // not run, so callers must not rely on it as a sure continuation.
    if (auto* p = SelectInterstitial(interType, order)) p->ShowAds(std::move(position), std::move(OnClose));
}

void AdmobNetworkController::LoadRewarded(PlacementOrder order) {
    if (auto* p = Select(rewardedList, order, "AdmobRewardedController")) p->LoadAds();
}

void AdmobNetworkController::ShowRewarded(PlacementOrder order, std::string position,
                                          std::function<void()> OnRewarded) {
    // Without a placement OnRewarded is dropped too, so no reward follows from a request that
    // could not be routed.
    if (auto* p = Select(rewardedList, order, "AdmobRewardedController"))
        p->ShowAds(std::move(position), std::move(OnRewarded));
}

void AdmobNetworkController::LoadAppOpen(PlacementOrder order) {
    if (auto* p = Select(appOpenList, order, "AdmobAppOpenController")) p->LoadAds();
}

void AdmobNetworkController::ShowAppOpen(PlacementOrder order, std::string position) {
    if (auto* p = Select(appOpenList, order, "AdmobAppOpenController")) p->ShowAds(std::move(position));
}

void AdmobNetworkController::LoadBanner(PlacementOrder order) {
    if (auto* p = Select(bannerList, order, "AdmobBannerController")) p->LoadAds();
}

void AdmobNetworkController::ShowBanner(PlacementOrder order, std::string position) {
    if (auto* p = Select(bannerList, order, "AdmobBannerController")) p->ShowAds(std::move(position));
}

void AdmobNetworkController::HideBanner(PlacementOrder order) {
    if (auto* p = Select(bannerList, order, "AdmobBannerController")) p->HideAds();
}

void AdmobNetworkController::LoadMrec(AdsType mrecType, PlacementOrder order) {
    if (auto* p = SelectMrec(mrecType, order)) p->LoadAds();
}

void AdmobNetworkController::ShowMrec(AdsType mrecType, PlacementOrder order, AdsPos mrecPosition,
                                      Vector2Int offset, std::string position) {
    // The MREC position places the ad together with the offset, while the string position is a
    // separate value passed on beside them.
    if (auto* p = SelectMrec(mrecType, order)) p->ShowAds(mrecPosition, offset, std::move(position));
}

void AdmobNetworkController::HideMrec(AdsType mrecType, PlacementOrder order) {
    if (auto* p = SelectMrec(mrecType, order)) p->HideAds();
}

void AdmobNetworkController::HideAllBanner() {
    if (!IsListExist(bannerList, "AdmobBannerController")) return;
    // Walks a copy, so a change to bannerList while HideAds runs cannot invalidate the loop.
    // Handles whose placement has gone are skipped.
    for (auto& p : std::vector(bannerList))
        if (p) p->HideAds();
}

void AdmobNetworkController::HideAllMrec() {
    // The start-up MRECs live in their own list and stay where they are.
    if (!IsListExist(mrecList, "AdmobMrecController")) return;
    // Copied for the same reason as in HideAllBanner.
    for (auto& p : std::vector(mrecList))
        if (p) p->HideAds();
}

AdsEvents AdmobNetworkController::GetAdsStatus(AdsType adsType, PlacementOrder order) {
    // Generic because each list holds handles of a different class; inside this method it hides
    // the member named status. None is returned both for an empty list and for a placement that
    // has gone, so the caller cannot tell these apart.
    auto status = [order](const auto& list) -> AdsEvents {
        if (!IsListExist(list, "AdsPlacementBase")) return AdsEvents::None;
        auto* p = list[GetPlacementIndex(order, static_cast<int>(list.size()))].get();
        return p ? p->Status() : AdsEvents::None;
    };
    // The start-up kinds read their own lists here directly, with no conversion to the parent
    // kind, since only the common Status is needed.
    switch (adsType) {
        case AdsType::Banner:
            return status(bannerList);
        case AdsType::Interstitial:
            return status(interList);
        case AdsType::Rewarded:
            return status(rewardedList);
        case AdsType::Mrec:
            return status(mrecList);
        case AdsType::AppOpen:
            return status(appOpenList);
        case AdsType::MrecOpen:
            return status(mrecOpenList);
        case AdsType::InterOpen:
            return status(interOpenList);
        case AdsType::NativePlatform:
            return status(nativePlatformList);
        case AdsType::NativeOverlay:
        // Native has no list of its own here and reports the status of the overlay placements.
        case AdsType::Native:
            return status(nativeOverlayList);
        default:
            // A kind not named above goes through the same path with an empty list, so it gives
            // None just as a kind without placements does.
            return status(std::vector<engine::Handle<AdsPlacementBase>>{});
    }
}

// --- Native ads ---

void AdmobNetworkController::LoadNativeOverlay(PlacementOrder order) {
    if (auto* p = Select(nativeOverlayList, order, "AdmobNativeOverlayController")) p->LoadAds();
}

void AdmobNetworkController::ShowNativeOverlay(PlacementOrder order, const sdk::NativeTemplateStyle& style,
                                               AdsPos nativeOverlayposition, Vector2Int size,
                                               Vector2Int offset, std::string position,
                                               std::function<void()> OnShow, std::function<void()> OnClose) {
    // The show and close actions move into the chosen placement; if there is none they are dropped
    // without being run.
    if (auto* p = Select(nativeOverlayList, order, "AdmobNativeOverlayController"))
        p->ShowAds(style, nativeOverlayposition, size, offset, std::move(position), std::move(OnShow),
                   std::move(OnClose));
}

void AdmobNetworkController::HideNativeOverlay(PlacementOrder order) {
    if (auto* p = Select(nativeOverlayList, order, "AdmobNativeOverlayController")) p->HideAds();
}

void AdmobNetworkController::LoadNativePlatform(PlacementOrder order) {
    if (auto* p = Select(nativePlatformList, order, "AdmobNativePlatformController")) p->LoadAds();
}

void AdmobNetworkController::HideNativePlatform(PlacementOrder order) {
    // HideAds on this kind also clears the stored show options and posts the close path, so the
    // stored close action can run even if no ad was on the screen.
    if (auto* p = Select(nativePlatformList, order, "AdmobNativePlatformController")) p->HideAds();
}

std::shared_ptr<NativePlatformShowBuilder> AdmobNetworkController::ShowNativePlatform(
    PlacementOrder order, std::string position, std::string layoutName, std::function<void()> OnShow,
    std::function<void()> OnClose, std::function<void()> OnAdDismissedFullScreenContent) {
    // Nothing is shown by this call. It packs the request into a builder, which takes the show
    // options and passes them on to the placement.
    AdmobNativePlatformController* p = Select(nativePlatformList, order, "AdmobNativePlatformController");
    // Callers that chain options on the result have to test it for null first, as an empty list
    // ends here.
    if (!p) return nullptr;
    // The builder gets a handle instead of the raw pointer because the caller may keep it longer
    // than the placement lives.
    return std::make_shared<NativePlatformShowBuilder>(
        engine::Handle<AdmobNativePlatformController>(p), std::move(position), std::move(layoutName),
        std::move(OnShow), std::move(OnClose), std::move(OnAdDismissedFullScreenContent));
}

}  // namespace Korvath::Base::Ads
