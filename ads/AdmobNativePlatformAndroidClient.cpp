/*
 * Drives the plug-in's controller through Java calls by name and receives its callbacks as a Java
 * proxy. LoadAd has to come first: it creates the controller and hands it this object as the
 * callback target, and without a controller the other calls do nothing or answer false or null.
 * Callbacks enter through Invoke, which picks a branch by method name, checks the argument types
 * and raises the matching event, either directly or by way of Repost.
 */
#include "ads/AdmobNativePlatformAndroidClient.h"

#include <utility>

#include "ads/AdmobNativePlatformAndroidAdErrorClient.h"
#include "ads/AdmobNativePlatformAndroidResponseInfoClient.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/java/AndroidPlayer.h"

namespace Korvath::Base::Ads {

namespace java = engine::sdk::java;
using java::JavaValue;

AdmobNativePlatformAndroidClient::AdmobNativePlatformAndroidClient() : java::JavaProxy(kCallbacksInterface) {
    // Looked up once, at construction. Without a running engine it stays null, and Repost then
    // runs its work at once on the calling thread.
    if (engine::Engine* e = engine::Engine::Current()) dispatcher_ = &e->dispatcher();
}

void AdmobNativePlatformAndroidClient::LoadAd(const std::string& adUnitId,
                                              const engine::sdk::ads::AdRequest&) {
    java::JavaObjectRef activity = java::AndroidPlayer::CurrentActivity();
    java::JavaObjectRef request = java::AndroidPlayer::NewEmptyAdRequest();
    // shared_from_this needs a shared pointer that already owns this client; otherwise it throws
    // std::bad_weak_ptr. The same pointer gives the plug-in its way back into Invoke.
    _kotlinController = java::JavaObjectRef::New(kControllerClass, activity.get(), shared_from_this());
    // Sent as a second step, once the controller is stored, so a handler that runs on the load's
    // answer can already use it.
    _kotlinController.Call("loadAd", adUnitId, request.get());
}

void AdmobNativePlatformAndroidClient::ShowAd(const std::string& layoutName) {
    // The reference tests false before LoadAd and again after ReleasePlugin, so a late call is
    // dropped without reaching Java. The methods below rely on the same test.
    if (_kotlinController) _kotlinController.Call("showAd", layoutName);
}

void AdmobNativePlatformAndroidClient::DestroyAd() {
    if (_kotlinController) _kotlinController.Call("destroyAd");
}

bool AdmobNativePlatformAndroidClient::IsAdAvailable() {
    return _kotlinController && _kotlinController.Call<bool>("isAdAvailable");
}

std::shared_ptr<engine::sdk::ads::IResponseInfoClient>
AdmobNativePlatformAndroidClient::GetResponseInfoClient() {
    if (!_kotlinController) return nullptr;
    return std::make_shared<AdmobNativePlatformAndroidResponseInfoClient>(_kotlinController);
}

void AdmobNativePlatformAndroidClient::WithCountdown(float initialDelaySeconds,
                                                     float countdownDurationSeconds,
                                                     float closeButtonDelaySeconds) {
    if (!_kotlinController) return;
    // The plug-in answers with itself for chaining; nothing here chains.
    _kotlinController.Call<JavaValue>("withCountdown", initialDelaySeconds, countdownDurationSeconds,
                                      closeButtonDelaySeconds);
}

void AdmobNativePlatformAndroidClient::Repost(std::function<void(AdmobNativePlatformAndroidClient&)> fn) {
    // Only a weak pointer is queued, so waiting callbacks do not prolong the client's life.
    std::weak_ptr<java::JavaObject> weak = weak_from_this();
    auto run = [weak, fn = std::move(fn)] {
        // The lock keeps the client alive while fn runs, even if a subscriber lets go of the last
        // other reference. The static cast holds because the weak pointer was taken from this same
        // object.
        if (auto self = weak.lock()) fn(static_cast<AdmobNativePlatformAndroidClient&>(*self));
    };
    if (dispatcher_)
        dispatcher_->Post(std::move(run));
    else
        run();
}

JavaValue AdmobNativePlatformAndroidClient::Invoke(const std::string& method,
                                                   const std::vector<JavaValue>& args) {
    using Type = JavaValue::Type;
    // Takes a pointer to member and not a reference to an event, so the event is looked up later,
    // on the client that Repost has locked.
    auto plain = [this](engine::Event<> NativeClientEvents::*event) {
        Repost([event](AdmobNativePlatformAndroidClient& c) { (c.*event).Invoke(); });
    };
    if (method == "onAdLoaded") {
        java::ExpectSignature(method, args, {});
        Repost([](AdmobNativePlatformAndroidClient& c) { c.onAdLoaded_.Invoke(&c, EmptyEventArgs{}); });
    } else if (method == "onAdFailedToLoad") {
        // Comes first because args[0] is read below without any further check of count or type.
        java::ExpectSignature(method, args, {Type::Object});
        // Raised where it arrives: the subscriber moves its own work to the main thread.
        auto reader = std::make_shared<AdmobNativePlatformAndroidAdErrorClient>(
            java::JavaObjectRef(args[0].AsObject()));
        // The handler set up by AdmobNativePlatform::Load posts the client's cleanup itself and
        // calls the load callback on this thread.
        onAdFailedToLoad_.Invoke(this, LoadAdErrorClientEventArgs{reader});
    } else if (method == "onAdClosed") {
        java::ExpectSignature(method, args, {});
        plain(&AdmobNativePlatformAndroidClient::onAdClosed_);
    } else if (method == "onAdShow") {
        java::ExpectSignature(method, args, {});
        plain(&AdmobNativePlatformAndroidClient::onAdShow_);
    } else if (method == "onPaidEvent") {
        java::ExpectSignature(method, args, {Type::Int, Type::Long, Type::String});
        // Captured as they arrive; the record is filled on the main thread.
        const std::int32_t precision = args[0].AsInt();
        const std::int64_t valueInMicros = args[1].AsLong();
        const std::string currencyCode = args[2].AsString();
        // Captured by value: args belongs to the caller and may be gone when the dispatcher runs
        // this.
        Repost([precision, valueInMicros, currencyCode](AdmobNativePlatformAndroidClient& c) {
            engine::sdk::ads::AdValue value;
            value.currencyCode = currencyCode;
            // Micros are millionths of the currency unit, so 2500000 with the code "USD" means
            // 2.50 dollars.
            value.valueMicros = valueInMicros;
            // The cast checks nothing, so the plug-in has to number its precision values as
            // AdValuePrecision does.
            value.precision = static_cast<engine::sdk::ads::AdValuePrecision>(precision);
            c.onPaidEvent_.Invoke(value);
        });
    } else if (method == "onAdDidRecordImpression") {
        java::ExpectSignature(method, args, {});
        Repost([](AdmobNativePlatformAndroidClient& c) {
            c.onAdDidRecordImpression_.Invoke(&c, EmptyEventArgs{});
        });
    } else if (method == "onAdClicked") {
        java::ExpectSignature(method, args, {});
        plain(&AdmobNativePlatformAndroidClient::onAdClicked_);
    } else if (method == "onVideoStart") {
        java::ExpectSignature(method, args, {});
        plain(&AdmobNativePlatformAndroidClient::onVideoStart_);
    } else if (method == "onVideoEnd") {
        java::ExpectSignature(method, args, {});
        plain(&AdmobNativePlatformAndroidClient::onVideoEnd_);
    } else if (method == "onVideoMute") {
        java::ExpectSignature(method, args, {Type::Boolean});
        // Read before the repost for the same reason as the paid values: args may not last until
        // the event is raised.
        const bool isMuted = args[0].AsBool();
        Repost([isMuted](AdmobNativePlatformAndroidClient& c) { c.onVideoMute_.Invoke(&c, isMuted); });
    } else if (method == "onVideoPlay") {
        java::ExpectSignature(method, args, {});
        plain(&AdmobNativePlatformAndroidClient::onVideoPlay_);
    } else if (method == "onVideoPause") {
        java::ExpectSignature(method, args, {});
        plain(&AdmobNativePlatformAndroidClient::onVideoPause_);
    } else if (method == "onAdShowedFullScreenContent") {
        java::ExpectSignature(method, args, {});
        plain(&AdmobNativePlatformAndroidClient::onAdShowedFullScreenContent_);
    } else if (method == "onAdDismissedFullScreenContent") {
        java::ExpectSignature(method, args, {});
        plain(&AdmobNativePlatformAndroidClient::onAdDismissedFullScreenContent_);
    } else {
        // A name without a branch means that the plug-in's interface and this client disagree. It
        // is answered with Java's own error for a missing method, naming the interface and the
        // method.
        throw java::JavaException("java.lang.NoSuchMethodError",
                                  std::string(kCallbacksInterface) + "." + method);
    }
    // The callbacks have no result for Java. With a dispatcher this returns once the event is
    // queued, so the plug-in's thread does not wait for subscribers.
    return {};
}

}  // namespace Korvath::Base::Ads
