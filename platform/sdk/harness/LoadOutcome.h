#pragma once

#include <memory>
#include <optional>
#include <string>

#include "AdError.h"
#include "Delay.h"
#include "ResponseInfo.h"

namespace engine::sdk {

// What one load request gets: an ad (with its response information, which may be absent), an error, a
// result carrying neither, or no answer at all. A never-answered load is held and can be released later
// (with the outcome in `released`), to play results that land long after the caller gave up.
struct LoadOutcome {
    enum class Kind { Fill, Fail, Neither, Never };
    Kind kind = Kind::Fill;
    Delay delay;
    std::optional<ResponseInfo> response;
    AdError error;
    std::shared_ptr<const LoadOutcome> released;  // what a held load delivers when released; none: a fill

    // An ad after delay, with a response of the given id.
    static LoadOutcome Fill(Delay delay = {}, std::string responseId = "sim-response") {
        LoadOutcome o;
        o.delay = delay;
        o.response = ResponseInfo{std::move(responseId), "sim.mediation.DefaultAdapter", {}, {}};
        return o;
    }
    // An ad whose response information is absent.
    static LoadOutcome FillWithoutResponse(Delay delay = {}) {
        LoadOutcome o;
        o.delay = delay;
        return o;
    }
    // A load error after delay.
    static LoadOutcome Fail(int code, std::string message, Delay delay = {},
                            std::string domain = "sim.ads.sdk", std::string text = {}) {
        LoadOutcome o;
        o.kind = Kind::Fail;
        o.delay = delay;
        o.error = AdError{code, std::move(domain), std::move(message), std::move(text)};
        return o;
    }
    // A result with neither an ad nor an error.
    static LoadOutcome Neither(Delay delay = {}) {
        LoadOutcome o;
        o.kind = Kind::Neither;
        o.delay = delay;
        return o;
    }
    // No answer until released.
    static LoadOutcome Never() {
        LoadOutcome o;
        o.kind = Kind::Never;
        return o;
    }

    // Printable kind ("fill", "fail", "neither", "never").
    const char* KindName() const {
        switch (kind) {
            case Kind::Fill:
                return "fill";
            case Kind::Fail:
                return "fail";
            case Kind::Neither:
                return "neither";
            case Kind::Never:
                return "never";
        }
        return "fill";
    }
};

}  // namespace engine::sdk
