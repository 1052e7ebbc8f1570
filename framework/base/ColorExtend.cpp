/*
 * Each alpha setter for a target reads the current colour, swaps the alpha in a copy and hands it
 * to the SetColor overload for that target, so what it returns is what it wrote. Mesh renderers
 * take two routes: SetColor goes through sharedMaterial(), while SetAlpha and DOColor go through
 * material(). The text functions build hexadecimal one channel at a time, and ConverterColor turns
 * an exception on the way into a fixed string.
 */
#include "framework/base/ColorExtend.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "platform/engine/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"

using engine::Color;

namespace {

Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}

// One channel as two hexadecimal digits: clamped to 0..1, scaled to 255, halves rounded to even.
void AppendChannel(std::string& out, float value) {
    // This must come before the clamp: NaN passes through std::clamp unchanged, and converting it
    // to int is undefined.
    if (std::isnan(value)) throw std::domain_error("colour channel is not a number");
    float scaled = std::clamp(value, 0.0f, 1.0f) * 255.0f;
    // For example 0.5 scales to 127.5, which rounds to the even 128 and is written as "80".
    int byte = static_cast<int>(std::nearbyint(scaled));  // the default rounding mode: to nearest, ties even
    static const char* digits = "0123456789ABCDEF";
    out += digits[(byte >> 4) & 0xF];
    out += digits[byte & 0xF];
}

}  // namespace

Color ColorExtend::GetColor(const engine::SpriteRenderer& renderer) {
    return renderer.color();
}
Color ColorExtend::GetColor(const engine::Graphic& graphic) {
    return graphic.color();
}
Color ColorExtend::GetColor(const engine::Material& material) {
    return material.color();
}

Color ColorExtend::SetColor(engine::SpriteRenderer& renderer, const Color& color) {
    renderer.SetColor(color);
    return color;
}

Color ColorExtend::SetColor(engine::Graphic& graphic, const Color& color) {
    graphic.SetColor(color);
    return color;
}

Color ColorExtend::SetColor(engine::Material& material, const Color& color) {
    material.SetColor(color);
    return color;
}

Color ColorExtend::SetColor(engine::MeshRenderer& renderer, const Color& color) {
    // With no shared material nothing is written, and the argument is returned all the same.
    if (auto shared = renderer.sharedMaterial()) shared->SetColor(color);
    return color;
}

Color ColorExtend::SetAlpha(engine::SpriteRenderer& renderer, float alpha) {
    return SetColor(renderer, WithAlpha(renderer.color(), alpha));
}

Color ColorExtend::SetAlpha(engine::Graphic& graphic, float alpha) {
    return SetColor(graphic, WithAlpha(graphic.color(), alpha));
}

Color ColorExtend::SetAlpha(engine::Material& material, float alpha) {
    return SetColor(material, WithAlpha(material.color(), alpha));
}

Color ColorExtend::SetAlpha(engine::MeshRenderer& renderer, float alpha) {
    std::shared_ptr<engine::Material> own = renderer.material();
    return SetAlpha(*own, alpha);
}

Color ColorExtend::DOColor(engine::MeshRenderer& renderer, const Gradient& gradient, float duration,
                           float from, float to) {
    std::shared_ptr<engine::Material> own = renderer.material();
    Color start = gradient(from);
    own->SetColor(start);
    // The lambda captures the material pointer and the gradient by value because it runs after
    // this function has returned, when the local and the caller's gradient may be gone.
    engine::Tweens::Value(from, to, duration, [own, gradient](float t) {
        own->SetColor(gradient(t));
    })->SetTarget(&renderer, renderer);
    return start;
}

Color ColorExtend::SetAlpha(Color color, int alpha) {
    // The literal's type picks the overload: an alpha of 1 lands here and gives 1/255, nearly
    // invisible, while 1.0f picks the float overload and gives full opacity.
    return WithAlpha(color, alpha < 0 ? 1.0f : static_cast<float>(alpha) / 255.0f);
}

Color ColorExtend::SetAlpha(Color color, float alpha) {
    return WithAlpha(color, alpha < 0 ? 1.0f : alpha);
}

std::string ColorExtend::ConverterColor(const Color& color, int alpha) {
    try {
        std::string out;
        AppendChannel(out, color.r);
        AppendChannel(out, color.g);
        AppendChannel(out, color.b);
        // A negative alpha is clamped to "00" here, unlike in SetAlpha, where it means opaque; 300
        // is clamped to "FF".
        AppendChannel(out, static_cast<float>(alpha) / 255.0f);
        return out;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("RGBConverter: ") + e.what() + "\n");
        return "#BE0A00";
    }
}

std::string ColorExtend::ConvertStringColor(const std::string& str, const Color& color) {
    return "<color=#" + ConverterColor(color, 255) + ">" + str + "</color>";
}
