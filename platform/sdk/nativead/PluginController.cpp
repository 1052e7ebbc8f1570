/*
 * Answers the Java-side calls on a native-ad controller by method name and turns them into state
 * changes and timed callbacks. A load clears the old state, waits for a scripted outcome and marks
 * the ad loaded on a fill. A show then works once, and queues the view, its events and its close
 * from one show script. mutex_ is released before the proxy is called. Every queued task carries
 * token_, which destroy sets so that whatever still waits is dropped.
 */
#include "PluginController.h"

#include <algorithm>

#include "PluginJavaObjects.h"
#include "PluginRuntime.h"
#include "platform/engine/Log.h"
#include "platform/sdk/java/JavaException.h"

namespace engine::sdk::nativead {

using java::ExpectSignature;
using java::JavaException;
using java::JavaValue;
using Type = java::JavaValue::Type;

PluginController::PluginController(std::shared_ptr<PluginRuntime> runtime,
                                   std::shared_ptr<java::JavaObject> activity,
                                   std::shared_ptr<java::JavaProxy> callbacks)
    : java::JavaObject(PluginRuntime::kControllerClass),
      runtime_(std::move(runtime)),
      activity_(std::move(activity)),
      callbacks_(std::move(callbacks)),
      boardKey_(AdViewBoard::Shared().NewKey()) {}

PluginController::~PluginController() {
    AdViewBoard::Shared().Hide(boardKey_);
}

JavaValue PluginController::Invoke(const std::string& method, const std::vector<JavaValue>& args) {
    if (method == "loadAd") {
        ExpectSignature(method, args, {Type::String, Type::Object});
        auto request = args[1].AsObject();
        // Only the class of the request is checked; nothing is read from it. A null or foreign
        // object throws here, before LoadAd has touched an ad already loaded.
        if (!request || request->className() != PluginRuntime::kRequestClass)
            throw JavaException("java.lang.IllegalArgumentException", "loadAd needs an ad request");
        LoadAd(args[0].AsString());
        return {};
    }
    if (method == "showAd") {
        ExpectSignature(method, args, {Type::String});
        ShowAd(args[0].AsString());
        return {};
    }
    if (method == "destroyAd") {
        ExpectSignature(method, args, {});
        DestroyAd();
        return {};
    }
    if (method == "isAdAvailable") {
        ExpectSignature(method, args, {});
        return IsAdAvailable();
    }
    if (method == "withCountdown") {
        ExpectSignature(method, args, {Type::Float, Type::Float, Type::Float});
        std::lock_guard lock(mutex_);
        countdown_ = Countdown{args[0].AsFloat(), args[1].AsFloat(), args[2].AsFloat()};
        // Returning the controller itself lets calls be chained. The countdown waits for the next
        // accepted show, and a second call before that replaces it.
        return JavaValue(shared_from_this());
    }
    if (method == "getResponseInfo") {
        ExpectSignature(method, args, {});
        return GetResponseInfo();
    }
    throw JavaException("java.lang.NoSuchMethodError", className() + "." + method);
}

void PluginController::Callback(Delay delay, const std::string& method, std::vector<JavaValue> args) {
    std::shared_ptr<java::JavaProxy> proxy;
    {
        std::lock_guard lock(mutex_);
        proxy = callbacks_;
    }
    if (proxy) runtime_->Callback(delay, proxy, method, std::move(args), token_);
}

void PluginController::LoadAd(const std::string& unitId) {
    {
        std::lock_guard lock(mutex_);
        if (destroyed_) return;
        // From here until a fill arrives isAdAvailable answers false, even if an earlier ad was
        // ready. A view already on the board is left alone.
        unitId_ = unitId;
        loaded_ = false;
        shown_ = false;
        response_.reset();
    }
    auto self = std::static_pointer_cast<PluginController>(shared_from_this());
    runtime_->PlayLoad(
        unitId,
        [self](const LoadOutcome& o) {
            std::shared_ptr<java::JavaProxy> proxy;
            {
                std::lock_guard lock(self->mutex_);
                if (self->destroyed_) return;
                if (o.kind == LoadOutcome::Kind::Fill) {
                    self->loaded_ = true;
                    self->response_ = o.response;
                }
                proxy = self->callbacks_;
            }
            // The lock is released by now. std::mutex is not recursive, so a callback that calls
            // showAd from inside onAdLoaded would otherwise block on itself. An outcome that is
            // neither fill nor fail reaches no callback.
            if (!proxy) return;
            if (o.kind == LoadOutcome::Kind::Fill)
                self->runtime_->vm().Call(proxy, "onAdLoaded", {});
            else if (o.kind == LoadOutcome::Kind::Fail)
                self->runtime_->vm().Call(proxy, "onAdFailedToLoad",
                                          {JavaValue(PluginJavaObjects::Error(o.error))});
        },
        token_);
}

void PluginController::ShowAd(const std::string& layout) {
    std::optional<Countdown> countdown;
    {
        std::lock_guard lock(mutex_);
        if (!PluginRuntime::IsKnownLayout(layout)) {
            Log::Warning("[NativePlugin] unknown layout " + layout + ": nothing shown");
            return;
        }
        // One load allows one show. Both early returns come before any change, so a refused show
        // keeps the countdown for a later one.
        if (destroyed_ || !loaded_ || shown_) return;
        shown_ = true;
        countdown = countdown_;
        countdown_.reset();
    }
    ShowScript s = runtime_->NextShow(layout);
    // A close given in game seconds is raised to at least the sum of the three countdown values:
    // with 1, 5 and 2, a delay of 3 becomes 8 while one of 10 stays 10. Other kinds of delay are
    // kept as scripted.
    Delay close = s.closeAfter;
    // The close button cannot be pressed before the countdown has run and the close delay has passed.
    if (countdown && close.kind == Delay::Kind::GameSeconds)
        close.amount = std::max<double>(close.amount, countdown->initialDelay + countdown->countdownDuration +
                                                          countdown->closeButtonDelay);
    Delay open = s.openAfter;
    // The plug-in's layouts: the full-screen video template, a native banner along the bottom, and the
    // medium-rectangle template of the start-up.
    ShownAdView view;
    view.kind = "Native";
    view.unitId = unitId_;
    view.fullScreen = layout == "native_template";
    view.widthDp = layout == "native_banner" ? 320 : 300;
    view.heightDp = layout == "native_banner" ? 100 : 250;
    view.anchor = layout == "native_banner" ? ShownAdView::Anchor::Bottom : ShownAdView::Anchor::Center;
    const std::uint64_t key = boardKey_;
    runtime_->scheduler().Deliver(
        open, Delivery::Main, [key, view] { AdViewBoard::Shared().Show(key, view); }, token_);
    Callback(open, "onAdShow", {});
    if (s.video) {
        Callback(open, "onVideoStart", {});
        Callback(open, "onVideoMute", {JavaValue(true)});
        Callback(open, "onVideoPlay", {});
    }
    if (s.impression) Callback(open, "onAdDidRecordImpression", {});
    if (s.paid)
        Callback(open, "onPaidEvent",
                 {JavaValue(static_cast<std::int32_t>(s.precision)),
                  JavaValue(static_cast<std::int64_t>(s.paidMicros)), JavaValue(s.currency)});
    if (s.click) {
        Callback(open, "onAdClicked", {});
        if (s.fullScreenAfterClick) Callback(open, "onAdShowedFullScreenContent", {});
    }
    // A script without a close ends here, and the view stays up until the controller is destroyed
    // or dropped.
    if (!s.closes) return;
    if (s.video) {
        Callback(close, "onVideoPause", {});
        Callback(close, "onVideoEnd", {});
    }
    if (s.click && s.fullScreenAfterClick) Callback(close, "onAdDismissedFullScreenContent", {});
    runtime_->scheduler().Deliver(
        close, Delivery::Main, [key] { AdViewBoard::Shared().Hide(key); }, token_);
    Callback(close, "onAdClosed", {});
}

void PluginController::DestroyAd() {
    std::string unit;
    {
        std::lock_guard lock(mutex_);
        unit = unitId_;
    }
    // A scripted failure throws before anything is changed, so the controller stays usable and
    // destroyAd can be called again.
    if (runtime_->TakeDestroyThrow(unit))
        throw JavaException("java.lang.IllegalStateException",
                            "simulated failure destroying the ad of " + unit);
    *token_ = true;
    // The token has to be set before this. In the other order a queued show could run between the
    // two steps and put the view back on the board.
    AdViewBoard::Shared().Hide(boardKey_);
    std::lock_guard lock(mutex_);
    destroyed_ = true;
    loaded_ = false;
    shown_ = false;
    // The destroyed ad calls back no more, so the proxy (and what it holds) can go.
    callbacks_.reset();
}

bool PluginController::IsAdAvailable() const {
    std::lock_guard lock(mutex_);
    return loaded_ && !shown_ && !destroyed_;
}

JavaValue PluginController::GetResponseInfo() const {
    std::lock_guard lock(mutex_);
    // shown_ is not asked, so an ad that has been shown still answers. Before a fill, after a
    // failed load and after a destroy the result is empty.
    if (destroyed_ || !loaded_ || !response_) return {};
    return JavaValue(PluginJavaObjects::Response(*response_));
}

}  // namespace engine::sdk::nativead
