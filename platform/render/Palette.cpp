#include "Palette.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <tuple>

#include "Color32.h"

namespace engine {

namespace {

Color FromHsv(float h, float s, float v) {
    h = h - std::floor(h);
    float f = h * 6;
    int i = static_cast<int>(f) % 6;
    float r = f - std::floor(f);
    float p = v * (1 - s), q = v * (1 - s * r), t = v * (1 - s * (1 - r));
    switch (i) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        default:
            return {v, p, q, 1};
    }
}

// A material's colours packed into one number each, so they order as map keys.
using Key = std::tuple<bool, std::uint32_t, std::uint32_t>;

std::uint32_t Pack(const Color& c) {
    Color32 p = Color32::From(c);
    return (std::uint32_t{p.r} << 24) | (std::uint32_t{p.g} << 16) | (std::uint32_t{p.b} << 8) | p.a;
}

struct Cache {
    std::mutex mutex;
    std::map<Key, std::shared_ptr<Material>> materials;
};

Cache& cache() {
    static Cache c;
    return c;
}

std::shared_ptr<Material> Shared(bool lit, const Color& color, const Color& emission) {
    Key key{lit, Pack(color), Pack(emission)};
    auto& c = cache();
    std::lock_guard lock(c.mutex);
    auto& slot = c.materials[key];
    if (!slot) {
        slot = std::make_shared<Material>(lit ? "Palette" : "Palette Unlit", lit ? "Lit" : "Unlit");
        slot->SetColor(color);
        if (lit) slot->SetColor("_EmissionColor", emission);
        slot->SetInt("_Cull", 2);  // the simple shapes are closed or seen from their front
    }
    return slot;
}

}  // namespace

Color Palette::Distinct(int index) {
    // Golden-ratio steps round the hue circle never repeat and keep neighbours far apart; value and
    // saturation cycle a little so colours of similar hue, far apart in the sequence, still differ.
    unsigned n = static_cast<unsigned>(index < 0 ? -static_cast<long long>(index) : index);
    float hue = 0.07f + 0.618034f * static_cast<float>(n);
    float sat = 0.85f - 0.2f * static_cast<float>(n % 3) / 2;
    float val = 0.95f - 0.15f * static_cast<float>((n / 3) % 2);
    return FromHsv(hue, sat, val);
}

std::shared_ptr<Material> Palette::MaterialFor(const Color& color, const Color& emission) {
    return Shared(true, color, emission);
}

std::shared_ptr<Material> Palette::UnlitFor(const Color& color) {
    return Shared(false, color, Color::black());
}

}  // namespace engine
