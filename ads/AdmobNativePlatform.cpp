/*
 * Starts native ad loads on a platform client and wraps a client whose ad has loaded in a handle.
 * Load picks the client, subscribes to its two outcomes and only then asks it to load; the first
 * outcome removes both subscriptions and goes to the callback. The handle's constructor ties the
 * client's events to its own and records how to undo each tie, and the destructor runs those undo
 * steps before it releases the plug-in. The remaining methods pass their call to the client and do
 * nothing, or answer false or null, without one.
 */
#include "ads/AdmobNativePlatform.h"

#include <atomic>
#include <exception>
#include <utility>

#include "ads/AdmobNativePlatformAndroidClient.h"
#include "ads/DummyNativeClient.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/sdk/java/JavaVm.h"

namespace Korvath::Base::Ads {

namespace sdk = engine::sdk::ads;

std::shared_ptr<IAdmobNativePlatformClient> AdmobNativePlatform::NewClient() {
    auto vm = engine::sdk::java::JavaVm::Current();
    // Both tests are needed: a host may have no Java VM, and a VM without the controller class
    // could not create the controller in LoadAd.
    if (vm && vm->HasClass(AdmobNativePlatformAndroidClient::kControllerClass))
        return std::make_shared<AdmobNativePlatformAndroidClient>();
    return std::make_shared<DummyNativeClient>();
}

std::shared_ptr<IAdmobNativePlatformClient> AdmobNativePlatform::Load(const std::string& adUnitId,
                                                                      const sdk::AdRequest& request,
                                                                      LoadCallback callback) {
    // Refused before a client is made, since nobody would receive the handle or the error.
    if (!callback) {
        engine::Log::Error("adLoadCallback cannot be null.");
        return nullptr;
    }
    std::shared_ptr<IAdmobNativePlatformClient> client = NewClient();
    client->Initialize();

    // The load answers once; its two subscriptions go with that answer, so a client never calls back into
    // a load that has ended.
    struct Pending {
        // Atomic because the Android client raises success on the main thread but failure on the
        // plug-in's thread.
        std::atomic<bool> done{false};
        // The tokens are known only after Add has returned, when the handlers that read them
        // already exist, so both sides share them here.
        std::atomic<engine::EventToken> loaded{0};
        std::atomic<engine::EventToken> failed{0};
    };
    auto pending = std::make_shared<Pending>();
    // The handlers are stored in the client's own events; a strong pointer inside them would be a
    // cycle that keeps the client alive.
    std::weak_ptr<IAdmobNativePlatformClient> weak = client;
    auto finish = [pending, weak]() -> std::shared_ptr<IAdmobNativePlatformClient> {
        // The exchange lets one outcome through: the first caller reads false and goes on, a later
        // one reads true and gets null.
        if (pending->done.exchange(true)) return nullptr;
        auto c = weak.lock();
        if (c) {
            c->OnAdLoaded().Remove(pending->loaded.load());
            c->OnAdFailedToLoad().Remove(pending->failed.load());
        }
        return c;
    };
    // Looked up here, on the thread that calls Load, and not in the failure handler. It stays null
    // without a running engine, and the cleanup then runs in place.
    engine::MainThreadDispatcher* dispatcher = nullptr;
    if (engine::Engine* e = engine::Engine::Current()) dispatcher = &e->dispatcher();

    pending->loaded =
        client->OnAdLoaded().Add([finish, callback](IAdmobNativePlatformClient*, EmptyEventArgs) {
            // The strong pointer passes into the new handle, which from then on keeps the client
            // alive.
            if (auto c = finish()) callback(std::make_shared<AdmobNativePlatform>(c), std::nullopt);
        });
    pending->failed = client->OnAdFailedToLoad().Add(
        [finish, callback, dispatcher](IAdmobNativePlatformClient*, LoadAdErrorClientEventArgs args) {
            auto c = finish();
            if (!c) return;
            // A failed client would otherwise keep its plug-in controller alive; the plug-in is called on
            // the main thread only.
            auto destroy = [c] {
                try {
                    c->DestroyAd();
                } catch (const std::exception& e) {
                    engine::Log::Exception(e);
                }
                // Outside the try block, so the controller reference is dropped even when
                // DestroyAd has thrown.
                c->ReleasePlugin();
            };
            if (dispatcher)
                dispatcher->Post(destroy);
            else
                destroy();
            // Runs at once on the thread that raised the failure, possibly before the posted
            // cleanup.
            callback(nullptr, sdk::LoadAdError(args.LoadAdErrorClient));
        });
    // Comes after both subscriptions, so that even an answer given from inside LoadAd would find
    // its handler.
    client->LoadAd(adUnitId, request);
    return client;
}

AdmobNativePlatform::AdmobNativePlatform(std::shared_ptr<IAdmobNativePlatformClient> client)
    : _client(std::move(client)) {
    if (!_client) return;
    IAdmobNativePlatformClient& c = *_client;
    // Ties two events with the same arguments. The undo step refers to an event inside the client,
    // so it must run while _client still holds that client.
    auto forward = [this](auto& from, auto& to) {
        engine::EventToken token = from.Add([&to](auto... args) { to.Invoke(args...); });
        unsubscribe_.push_back([&from, token] { from.Remove(token); });
    };
    engine::EventToken paid = c.OnPaidEvent().Add([this](sdk::AdValue v) { OnAdPaid.Invoke(v); });
    unsubscribe_.push_back([&c, paid] { c.OnPaidEvent().Remove(paid); });
    forward(c.OnAdClicked(), OnAdClicked);
    // Not done with forward, because the sender changes: subscribers get this handle where the
    // client passed itself. The mute event below does the same.
    engine::EventToken impression = c.OnAdDidRecordImpression().Add(
        [this](IAdmobNativePlatformClient*, EmptyEventArgs a) { OnAdDidRecordImpression.Invoke(this, a); });
    unsubscribe_.push_back([&c, impression] { c.OnAdDidRecordImpression().Remove(impression); });
    forward(c.OnVideoStart(), OnVideoStart);
    forward(c.OnVideoEnd(), OnVideoEnd);
    engine::EventToken mute = c.OnVideoMute().Add(
        [this](IAdmobNativePlatformClient*, bool muted) { OnVideoMute.Invoke(this, muted); });
    unsubscribe_.push_back([&c, mute] { c.OnVideoMute().Remove(mute); });
    forward(c.OnVideoPlay(), OnVideoPlay);
    forward(c.OnVideoPause(), OnVideoPause);
    forward(c.OnAdClosed(), OnAdClosed);
    forward(c.OnAdShow(), OnAdShow);
    forward(c.OnAdShowedFullScreenContent(), OnAdShowedFullScreenContent);
    forward(c.OnAdDismissedFullScreenContent(), OnAdDismissedFullScreenContent);
}

AdmobNativePlatform::~AdmobNativePlatform() {
    // The handlers capture this handle, and the client may outlive it because Load also gave the
    // client to its caller, so they are removed first.
    for (auto& remove : unsubscribe_) remove();
    // The Android client only drops its controller reference here and does not call "destroyAd",
    // so an ad on the screen has to be taken down with Destroy beforehand.
    if (_client) _client->ReleasePlugin();
}

void AdmobNativePlatform::Show(const std::string& layoutName) {
    if (_client) _client->ShowAd(layoutName);
}

void AdmobNativePlatform::Destroy() {
    if (_client) _client->DestroyAd();
}

void AdmobNativePlatform::WithCountdown(float initialDelaySeconds, float countdownDurationSeconds,
                                        float closeButtonDelaySeconds) {
    if (_client)
        _client->WithCountdown(initialDelaySeconds, countdownDurationSeconds, closeButtonDelaySeconds);
}

bool AdmobNativePlatform::IsAdAvailable() {
    return _client && _client->IsAdAvailable();
}

std::shared_ptr<sdk::IResponseInfoClient> AdmobNativePlatform::GetResponseInfo() {
    return _client ? _client->GetResponseInfoClient() : nullptr;
}

}  // namespace Korvath::Base::Ads
