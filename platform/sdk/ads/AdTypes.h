#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/harness/AdError.h"
#include "platform/sdk/harness/ResponseInfo.h"

// The plain values the mobile-ads SDK stand-in takes and hands back.
namespace engine::sdk::ads {

using engine::sdk::AdError;
using engine::sdk::ResponseInfo;

// A request; the game only ever sends empty ones, so it carries nothing but a printable form.
struct AdRequest {
    std::vector<std::string> keywords;
    std::string Text() const {
        return keywords.empty() ? "AdRequest{}" : "AdRequest{" + keywords.front() + "...}";
    }
};

// How sure the SDK is of a paid value.
enum class AdValuePrecision { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };
// Printable name ("Unknown", "Estimated", "PublisherProvided", "Precise").
inline const char* AdValuePrecisionName(AdValuePrecision p) {
    switch (p) {
        case AdValuePrecision::Unknown:
            return "Unknown";
        case AdValuePrecision::Estimated:
            return "Estimated";
        case AdValuePrecision::PublisherProvided:
            return "PublisherProvided";
        case AdValuePrecision::Precise:
            return "Precise";
    }
    return "Unknown";
}

// What one paid impression earned, in millionths of the currency unit.
struct AdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode;
    AdValuePrecision precision = AdValuePrecision::Unknown;
};

// One mediation adapter's answer within a response.
struct AdapterResponseInfo {
    std::string adapterClassName;
    std::string adSourceName;
    std::int64_t latencyMillis = 0;
};

// What a rewarded ad grants.
struct Reward {
    std::string type;
    double amount = 0;
};

// Whether a mediation adapter started.
enum class AdapterState { NotReady, Ready };

// One adapter's start report.
struct AdapterStatus {
    AdapterState state = AdapterState::Ready;
    std::string description;
    int latencyMillis = 0;
};

// The SDK start's answer: one status per mediation adapter, by adapter class name.
struct InitializationStatus {
    std::map<std::string, AdapterStatus> adapters;
    // Printable form for logs.
    std::string ToString() const {
        std::string out = "InitializationStatus{";
        bool first = true;
        for (const auto& [name, s] : adapters) {
            if (!first) out += ", ";
            first = false;
            out += name + ": " + (s.state == AdapterState::Ready ? "Ready" : "NotReady");
        }
        return out + "}";
    }
};

// Settings for every later request: device ids treated as test devices.
struct RequestConfiguration {
    std::vector<std::string> testDeviceIds;
};

// A banner or template size in density-independent units.
struct AdSize {
    enum class Kind { Banner, MediumRectangle, AnchoredAdaptive, Custom };
    // Width that stands for "the full screen width", resolved when a view is made.
    static constexpr int kFullWidth = -1;
    Kind kind = Kind::Banner;
    int width = 320;
    int height = 50;

    // The fixed small banner, 320 x 50.
    static AdSize Banner() { return {Kind::Banner, 320, 50}; }
    // The medium rectangle, 300 x 250.
    static AdSize MediumRectangle() { return {Kind::MediumRectangle, 300, 250}; }
    // The anchored adaptive banner for the current orientation at a width (kFullWidth: the screen's). Its
    // height follows the width: a sixth of it, within 50 to 90.
    static AdSize AnchoredAdaptive(int widthDp) {
        int h = widthDp == kFullWidth ? 0 : static_cast<int>(std::lround(widthDp / 6.4));
        return {Kind::AnchoredAdaptive, widthDp, h < 50 ? 50 : (h > 90 ? 90 : h)};
    }
    // Any other size.
    static AdSize Custom(int w, int h) { return {Kind::Custom, w, h}; }
    // Printable form ("Banner 320x50").
    std::string Text() const {
        static const char* names[] = {"Banner", "MediumRectangle", "AnchoredAdaptive", "Custom"};
        return std::string(names[static_cast<int>(kind)]) + " " + std::to_string(width) + "x" +
               std::to_string(height);
    }
};

// Where the SDK puts a view before anyone moves it.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
// Printable name ("Top", "Bottom", ...).
inline const char* AdPositionName(AdPosition p) {
    static const char* names[] = {"Top",        "Bottom",      "TopLeft", "TopRight",
                                  "BottomLeft", "BottomRight", "Center"};
    return names[static_cast<int>(p)];
}

// Options of a native-overlay load; the stand-in records them for tests.
struct NativeAdOptions {
    enum class MediaAspectRatio { Unknown, Any, Landscape, Portrait, Square };
    enum class AdChoicesPlacement { TopLeft, TopRight, BottomRight, BottomLeft };
    MediaAspectRatio mediaAspectRatio = MediaAspectRatio::Unknown;
    AdChoicesPlacement adChoicesPlacement = AdChoicesPlacement::TopRight;
    bool videoStartMuted = true;
    bool videoClickToExpandRequested = false;
    bool videoCustomControlsRequested = false;
    // Printable form for the journal.
    std::string Text() const {
        static const char* media[] = {"Unknown", "Any", "Landscape", "Portrait", "Square"};
        static const char* choices[] = {"TopLeft", "TopRight", "BottomRight", "BottomLeft"};
        return std::string("media=") + media[static_cast<int>(mediaAspectRatio)] +
               " adChoices=" + choices[static_cast<int>(adChoicesPlacement)] +
               " muted=" + (videoStartMuted ? "true" : "false") +
               " clickToExpand=" + (videoClickToExpandRequested ? "true" : "false") +
               " customControls=" + (videoCustomControlsRequested ? "true" : "false");
    }
};

// An RGBA colour of a template style.
struct StyleColor {
    float r = 0, g = 0, b = 0, a = 1;
};

// The text look of one template element.
struct NativeTemplateTextStyle {
    StyleColor backgroundColor;
    StyleColor textColor;
    int fontSize = 0;
    bool bold = false;
};

// The look of a native-overlay template; the SDK draws it, the stand-in only records it.
struct NativeTemplateStyle {
    std::string templateId = "medium";  // "small" or "medium"
    StyleColor mainBackgroundColor;
    NativeTemplateTextStyle callToActionText;
    NativeTemplateTextStyle primaryText;
    NativeTemplateTextStyle secondaryText;
    NativeTemplateTextStyle tertiaryText;
};

// One picture of a native ad, by its pixel size (the stand-in draws nothing).
struct NativeImage {
    std::string name;
    int width = 0;
    int height = 0;
};

// The assets of a native ad that the loader hands out.
struct NativeAdContent {
    std::vector<NativeImage> images{{"image", 1200, 628}};
    std::optional<NativeImage> icon = NativeImage{"icon", 128, 128};
    std::optional<NativeImage> adChoicesLogo = NativeImage{"adchoices", 40, 40};
    std::string headline = "Sim headline";
    std::string body = "Sim body text";
    std::string callToAction = "INSTALL";
    std::string advertiser = "Sim advertiser";
    std::string store = "Sim store";
    std::string price = "Free";
    std::optional<double> starRating = 4.5;  // may be missing, or NaN
};

}  // namespace engine::sdk::ads
