#include "CanvasPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Palette.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/ScrollList.h"

namespace engine {

namespace {

// A rectangle's corners as a frame: a point (s, t) in [0, 1]² maps to origin + s·ex + t·ey.
struct Frame {
    Vector3 origin, ex, ey;
    Vector3 At(float s, float t) const { return origin + ex * s + ey * t; }
};

Frame FrameOf(const RectTransform& rt) {
    auto c = rt.GetWorldCorners();  // lower-left, upper-left, upper-right, lower-right
    return {c[0], c[3] - c[0], c[1] - c[0]};
}

// Where a sprite sits in its texture, as texture coordinates.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    float U(float s) const { return u0 + (u1 - u0) * s; }
    float V(float t) const { return v0 + (v1 - v0) * t; }
};

char32_t NextCodePoint(const std::string& s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i++);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra == 0) return U'?';
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return U'?';
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

// Text at least this light (by its luma) is drawn over a shadow; darker text reads on light parts as is.
constexpr float kShadowedLightness = 0.6f;
// The shadow's offset as a share of the font size (at least a pixel), and its alpha against the text's.
constexpr float kShadowOffset = 1.0f / 24;
constexpr float kShadowAlpha = 0.75f;

// The game ships no art: a sprite named for a picture that has no pixels is drawn in a flat shade of its
// own, the same for the same name, so different pictures (a star lit or not, one tier or the next) tell
// apart, and white text on them reads.
Color ArtlessShade(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    const Color c = Palette::Distinct(static_cast<int>(h % 997u));
    constexpr float kDarken = 0.55f;
    return {c.r * kDarken, c.g * kDarken, c.b * kDarken, 1};
}

// The clip of a scrolling list's content: its window, inside the clip already in force.
PaintClip ListClip(const ScrollList& list, const PaintClip& outer) {
    const RectTransform* window = list.viewport();
    if (!window) return outer;
    const auto c = window->GetWorldCorners();
    PaintClip clip{true, c[0].x, c[0].y, c[0].x, c[0].y};
    for (const Vector3& p : c)
        clip.x0 = std::min(clip.x0, p.x), clip.y0 = std::min(clip.y0, p.y), clip.x1 = std::max(clip.x1, p.x),
        clip.y1 = std::max(clip.y1, p.y);
    if (outer.on)
        clip = {true, std::max(clip.x0, outer.x0), std::max(clip.y0, outer.y0), std::min(clip.x1, outer.x1),
                std::min(clip.y1, outer.y1)};
    return clip;
}

// Paints an object's images and labels, then its children's; on screen, a scrolling list's content is
// clipped to its window.
void Walk(const Transform& t, const CanvasPainter& painter, PaintList& out, bool clipLists) {
    const GameObject& go = t.gameObject();
    if (!go.activeSelf()) return;
    const PaintClip outer = out.clip();
    PaintClip inner = outer;
    for (Component* c : go.GetComponents<Component>()) {
        if (!c->enabled()) continue;
        if (auto* image = dynamic_cast<Image*>(c))
            painter.PaintImage(*image, out);
        else if (auto* label = dynamic_cast<RichTextLabel*>(c))
            painter.PaintLabel(*label, out);
        else if (auto* list = dynamic_cast<ScrollList*>(c); list && clipLists)
            inner = ListClip(*list, inner);
    }
    out.SetClip(inner);
    for (Transform* child : t.children()) Walk(*child, painter, out, clipLists);
    out.SetClip(outer);
}

// An image's geometry as it is being painted: its rectangle's frame, the texture and where its sprite
// sits in it, the tint, and the drawn part of the rectangle in shares (all of it, or the sprite's
// proportions inside it).
struct ImageQuads {
    Frame f;
    std::shared_ptr<Texture> texture;
    UvRect uv;
    Color color;
    float s0 = 0, t0 = 0, s1 = 1, t1 = 1;
    PaintList& out;

    PaintVertex V(float s, float t, float us, float vt) const {
        return PaintList::Vertex(f.At(s, t), uv.U(us), uv.V(vt), color);
    }
    // A sub-rectangle of the drawn part, in shares of it.
    void Sub(float a0, float b0, float a1, float b1) const {
        float sa = s0 + (s1 - s0) * a0, sb = s0 + (s1 - s0) * a1;
        float ta = t0 + (t1 - t0) * b0, tb = t0 + (t1 - t0) * b1;
        out.AddQuad(texture, V(sa, ta, a0, b0), V(sb, ta, a1, b0), V(sb, tb, a1, b1), V(sa, tb, a0, b1));
    }
    // A point of the drawn part, in shares of it, textured by the same shares.
    PaintVertex Point(float s, float t) const { return V(s0 + (s1 - s0) * s, t0 + (t1 - t0) * t, s, t); }
};

// The sprite's pixels and where they sit, or (a sprite without pixels, or none) the atlas's white texel
// under the tint, shaded for an artless sprite.
void ChooseTexture(const Sprite* sprite, const GlyphAtlas* atlas, ImageQuads& q) {
    if (sprite && sprite->texture()) {
        q.texture = sprite->texture();
        const RectInt& r = sprite->rect();
        float tw = static_cast<float>(q.texture->width()), th = static_cast<float>(q.texture->height());
        q.uv = {r.x / tw, r.y / th, (r.x + r.width) / tw, (r.y + r.height) / th};
        return;
    }
    if (sprite) {
        const Color shade = ArtlessShade(sprite->name());
        q.color.r *= shade.r, q.color.g *= shade.g, q.color.b *= shade.b;
    }
    if (atlas) {
        q.texture = atlas->texture();
        q.uv = {atlas->whiteU(), atlas->whiteV(), atlas->whiteU(), atlas->whiteV()};
    }
}

// A preserved aspect draws the sprite's proportions centred in the rectangle.
void KeepAspect(const Sprite& sprite, const Rect& local, ImageQuads& q) {
    if (sprite.rect().width <= 0 || sprite.rect().height <= 0) return;
    float want = static_cast<float>(sprite.rect().width) / sprite.rect().height;
    float have = local.width / local.height;
    if (have > want) {
        float w = want / have;
        q.s0 = (1 - w) / 2, q.s1 = q.s0 + w;
    } else {
        float h = have / want;
        q.t0 = (1 - h) / 2, q.t1 = q.t0 + h;
    }
}

// Tiles of the sprite at its own size in canvas units (a pixel a unit), from the rectangle's lower left;
// the last row and column are cut to fit.
void PaintTiled(const Sprite& sprite, const Rect& local, const ImageQuads& q) {
    const float tw = static_cast<float>(std::max(1, sprite.rect().width)),
                th = static_cast<float>(std::max(1, sprite.rect().height));
    // A tiny sprite over a huge rectangle is stretched instead of painted as a million quads.
    constexpr float kMaxTiles = 4096;
    if (std::ceil(local.width / tw) * std::ceil(local.height / th) > kMaxTiles) {
        q.Sub(0, 0, 1, 1);
        return;
    }
    for (float y = 0; y < local.height; y += th) {
        const float t0 = y / local.height, t1 = std::min(1.0f, (y + th) / local.height);
        const float vt = (t1 - t0) * local.height / th;
        for (float x = 0; x < local.width; x += tw) {
            const float s0 = x / local.width, s1 = std::min(1.0f, (x + tw) / local.width);
            const float us = (s1 - s0) * local.width / tw;
            q.out.AddQuad(q.texture, q.V(s0, t0, 0, 0), q.V(s1, t0, us, 0), q.V(s1, t1, us, vt),
                          q.V(s0, t1, 0, vt));
        }
    }
}

// Nine slices: the borders keep their size in canvas units; when they do not fit they shrink together.
void PaintSliced(const Sprite& sprite, const Rect& local, const ImageQuads& q) {
    const SpriteBorder& b = sprite.border();
    float sw = std::max(1, sprite.rect().width), sh = std::max(1, sprite.rect().height);
    float fx = std::min(1.0f, local.width / std::max(1.0f, b.left + b.right));
    float fy = std::min(1.0f, local.height / std::max(1.0f, b.bottom + b.top));
    float xs[4] = {0, b.left * fx / local.width, 1 - b.right * fx / local.width, 1};
    float ys[4] = {0, b.bottom * fy / local.height, 1 - b.top * fy / local.height, 1};
    float us[4] = {0, b.left / sw, 1 - b.right / sw, 1};
    float vs[4] = {0, b.bottom / sh, 1 - b.top / sh, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            q.out.AddQuad(q.texture, q.V(xs[i], ys[j], us[i], vs[j]), q.V(xs[i + 1], ys[j], us[i + 1], vs[j]),
                          q.V(xs[i + 1], ys[j + 1], us[i + 1], vs[j + 1]),
                          q.V(xs[i], ys[j + 1], us[i], vs[j + 1]));
        }
}

// Radial fills: a fan about a centre, swept from the origin's direction. Angles are measured in the
// rectangle's shares, counter-clockwise from +s.
void PaintRadial(const Image& image, float amount, const ImageQuads& q) {
    constexpr float kPi = std::numbers::pi_v<float>;
    float cx = 0.5f, cy = 0.5f, start = 0, sweep = 2 * kPi;
    int origin = image.fillOrigin();
    if (image.fillMethod() == Image::FillMethod::Radial360) {
        static const float kStarts[4] = {-kPi / 2, kPi, kPi / 2, 0};  // bottom, left, top, right
        start = kStarts[((origin % 4) + 4) % 4];
    } else if (image.fillMethod() == Image::FillMethod::Radial180) {
        static const float kCentres[4][3] = {
            {0.5f, 0, 0}, {0, 0.5f, -kPi / 2}, {0.5f, 1, kPi}, {1, 0.5f, kPi / 2}};
        const float* c = kCentres[((origin % 4) + 4) % 4];
        cx = c[0], cy = c[1], start = c[2], sweep = kPi;
    } else {  // Radial90: from a corner, bottom-left first, clockwise
        static const float kCorners[4][3] = {{0, 0, 0}, {0, 1, -kPi / 2}, {1, 1, kPi}, {1, 0, kPi / 2}};
        const float* c = kCorners[((origin % 4) + 4) % 4];
        cx = c[0], cy = c[1], start = c[2], sweep = kPi / 2;
    }
    // A clockwise fill runs from the start edge the other way round, so it starts at the far edge.
    float dir = image.fillClockwise() ? -1.0f : 1.0f;
    if (image.fillMethod() != Image::FillMethod::Radial360 && image.fillClockwise()) start += sweep;
    int steps = std::max(2, static_cast<int>(std::ceil(48 * amount * sweep / (2 * kPi))));
    auto edge = [&](float angle) {
        // Where the ray from the centre leaves the unit square.
        float dx = std::cos(angle), dy = std::sin(angle);
        float tx = dx > 1e-6f ? (1 - cx) / dx : dx < -1e-6f ? -cx / dx : 1e9f;
        float ty = dy > 1e-6f ? (1 - cy) / dy : dy < -1e-6f ? -cy / dy : 1e9f;
        float t = std::min(tx, ty);
        return std::pair<float, float>{std::clamp(cx + dx * t, 0.0f, 1.0f),
                                       std::clamp(cy + dy * t, 0.0f, 1.0f)};
    };
    PaintVertex centre = q.Point(cx, cy);
    auto prev = edge(start);
    for (int i = 1; i <= steps; ++i) {
        auto next = edge(start + dir * sweep * amount * i / steps);
        q.out.AddTriangle(q.texture, centre, q.Point(prev.first, prev.second),
                          q.Point(next.first, next.second));
        prev = next;
    }
}

// A fill: the whole drawn part when full, a strip from the origin's edge for the linear kinds, a fan for
// the radial ones.
void PaintFilled(const Image& image, const ImageQuads& q) {
    float amount = image.fillAmount();
    if (amount <= 0) return;
    switch (image.fillMethod()) {
        case Image::FillMethod::Horizontal:
            if (image.fillOrigin() == 1)
                q.Sub(1 - amount, 0, 1, 1);
            else
                q.Sub(0, 0, amount, 1);
            return;
        case Image::FillMethod::Vertical:
            if (image.fillOrigin() == 1)
                q.Sub(0, 1 - amount, 1, 1);
            else
                q.Sub(0, 0, 1, amount);
            return;
        default:
            PaintRadial(image, amount, q);
            return;
    }
}

// One glyph placed on a line: its x from the line's start, its scale from the atlas's size, its colour.
struct PlacedGlyph {
    const Glyph* glyph;
    float x, scale;
    Color color;
};

// A laid-out line of text.
struct TextLine {
    std::vector<PlacedGlyph> items;
    float width = 0, height = 0, ascent = 0;
};

// The label's runs as lines (their colours at the label's alpha): glyph by glyph from the atlas, a new line
// at each line break, and a word that would run past the width wrapped to a new line (unless it is the line's
// only word).
std::vector<TextLine> LayOutLines(const RichTextLabel& label, const GlyphAtlas& atlas, float w, float alpha) {
    std::vector<TextLine> lines(1);
    const float px = atlas.pixelSize();
    std::size_t wordStart = 0;  // index in the current line's items where the current word began
    float wordX = 0;
    for (const TextRun& run : label.runs()) {
        float size = run.size.value_or(label.fontSize());
        float scale = size / px;
        Color color = run.color.value_or(label.color());
        color.a *= alpha;
        bool bold = run.bold || label.bold();
        for (std::size_t i = 0; i < run.text.size();) {
            char32_t cp = NextCodePoint(run.text, i);
            if (cp == U'\n') {
                lines.emplace_back();
                wordStart = 0, wordX = 0;
                continue;
            }
            const Glyph* g = atlas.Find(cp, bold);
            if (!g) continue;
            TextLine* line = &lines.back();
            line->height = std::max(line->height, atlas.lineHeight() * scale);
            line->ascent = std::max(line->ascent, atlas.ascent() * scale);
            if (cp == U' ') {
                line->items.push_back({g, line->width, scale, color});
                line->width += g->advance * scale;
                wordStart = line->items.size();
                wordX = line->width;
                continue;
            }
            float adv = g->advance * scale;
            if (line->width + adv > w + 0.5f && line->width > 0) {
                // Wrap: the word so far moves to a new line, unless it is the line's only word.
                TextLine moved;
                if (wordStart > 0) {
                    for (std::size_t k = wordStart; k < line->items.size(); ++k) {
                        PlacedGlyph it = line->items[k];
                        it.x -= wordX;
                        moved.items.push_back(it);
                    }
                    moved.width = line->width - wordX;
                    line->items.resize(wordStart);
                    line->width = wordX;
                    // Trailing spaces do not count towards the alignment.
                    while (!line->items.empty() && line->items.back().glyph == atlas.Find(U' ', false)) {
                        line->width = line->items.back().x;
                        line->items.pop_back();
                    }
                }
                moved.height = atlas.lineHeight() * scale;
                moved.ascent = atlas.ascent() * scale;
                lines.push_back(std::move(moved));
                line = &lines.back();
                wordStart = 0, wordX = 0;
            }
            line->items.push_back({g, line->width, scale, color});
            line->width += adv;
        }
    }
    return lines;
}

// An empty line takes the label's own font size; returns the lines' total height.
float SettleLineHeights(std::vector<TextLine>& lines, const RichTextLabel& label, const GlyphAtlas& atlas) {
    const float px = atlas.pixelSize();
    float fallbackHeight = atlas.lineHeight() * label.fontSize() / px;
    float total = 0;
    for (TextLine& l : lines) {
        if (l.height <= 0) l.height = fallbackHeight, l.ascent = atlas.ascent() * label.fontSize() / px;
        total += l.height;
    }
    return total;
}

// Where the laid-out lines are painted: the label's frame and size, its alignment, and the first line's
// top (from the rectangle's bottom).
struct TextPlacement {
    Frame f;
    float w, h, top;
    TextAnchor anchor;
};

// The glyphs of the lines as quads; with shadows, only light glyphs, as a dark shadow down and to the
// right of where they go.
void PaintLines(const std::vector<TextLine>& lines, const TextPlacement& at, const GlyphAtlas& atlas,
                bool shadows, PaintList& out) {
    const float px = atlas.pixelSize();
    const auto& texture = atlas.texture();
    const float w = at.w, h = at.h;
    float lineTop = at.top;
    for (const TextLine& l : lines) {
        float baseline = lineTop - l.ascent;
        float x0 = (w - l.width) * AnchorX(at.anchor);
        for (const PlacedGlyph& it : l.items) {
            const Glyph& g = *it.glyph;
            if (g.x1 <= g.x0) continue;
            Color color = it.color;
            float dx = 0, dy = 0;
            if (shadows) {
                if (0.299f * color.r + 0.587f * color.g + 0.114f * color.b < kShadowedLightness) continue;
                dx = std::max(1.0f, it.scale * px * kShadowOffset);
                dy = -dx;
                color = {0, 0, 0, color.a * kShadowAlpha};
            }
            float gx0 = x0 + it.x + g.x0 * it.scale + dx, gx1 = x0 + it.x + g.x1 * it.scale + dx;
            float gy0 = baseline + g.y0 * it.scale + dy, gy1 = baseline + g.y1 * it.scale + dy;
            auto V = [&](float x, float y, float u, float v) {
                return PaintList::Vertex(at.f.At(x / w, y / h), u, v, color);
            };
            out.AddQuad(texture, V(gx0, gy0, g.u0, g.v0), V(gx1, gy0, g.u1, g.v0), V(gx1, gy1, g.u1, g.v1),
                        V(gx0, gy1, g.u0, g.v1));
        }
        lineTop -= l.height;
    }
}

}  // namespace

void CanvasPainter::PaintScreenCanvases(Engine& engine, PaintList& out) const {
    PaintRoots(engine, false, ~0, out);
}

void CanvasPainter::PaintWorldCanvases(Engine& engine, int layerMask, PaintList& out) const {
    PaintRoots(engine, true, layerMask, out);
}

void CanvasPainter::PaintRoots(Engine& engine, bool worldSpace, int layerMask, PaintList& out) const {
    std::vector<Canvas*> roots;
    for (Canvas* c : engine.FindObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled() && c->isRootCanvas() &&
            (c->renderMode() == RenderMode::WorldSpace) == worldSpace &&
            (layerMask & (1 << (c->gameObject().layer() & 31))) != 0)
            roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    for (Canvas* c : roots) {
        // Layouts settle in the render phase; a canvas enabled after the renderer hooked in would settle
        // after this draw, so settle it here as well.
        if (auto* rt = c->gameObject().GetComponent<RectTransform>())
            LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
        PaintCanvas(*c, out);
    }
}

void CanvasPainter::PaintCanvas(Canvas& canvas, PaintList& out) const {
    Walk(canvas.transform(), *this, out, canvas.renderMode() != RenderMode::WorldSpace);
}

void CanvasPainter::PaintImage(const Image& image, PaintList& out) const {
    Color color = image.color();
    color.a = image.EffectiveAlpha();
    if (color.a <= 0.001f) return;
    RectTransform& rt = image.rectTransform();
    Rect local = rt.rect();
    if (local.width <= 0 || local.height <= 0) return;
    ImageQuads q{FrameOf(rt), nullptr, {}, color, 0, 0, 1, 1, out};
    const Sprite* sprite = image.sprite().get();
    ChooseTexture(sprite, atlas_.get(), q);
    if (image.preserveAspect() && sprite) KeepAspect(*sprite, local, q);
    if (image.type() == Image::Type::Sliced && sprite)
        PaintSliced(*sprite, local, q);
    else if (image.type() == Image::Type::Tiled && sprite)
        PaintTiled(*sprite, local, q);
    else if (image.type() != Image::Type::Filled || image.fillAmount() >= 1)
        q.Sub(0, 0, 1, 1);
    else
        PaintFilled(image, q);
}

void CanvasPainter::PaintLabel(const RichTextLabel& label, PaintList& out) const {
    if (!atlas_) return;
    const float alpha = label.EffectiveAlpha();
    if (alpha <= 0.001f) return;
    RectTransform& rt = label.rectTransform();
    Rect local = rt.rect();
    float w = local.width, h = local.height;
    if (w <= 0 || h <= 0) return;
    std::vector<TextLine> lines = LayOutLines(label, *atlas_, w, alpha);
    const float total = SettleLineHeights(lines, label, *atlas_);
    const TextAnchor a = label.alignment();
    const TextPlacement at{FrameOf(rt), w, h, h - (h - total) * AnchorFromTop(a), a};
    // Light text gets a thin dark shadow down and to the right, drawn under all of the text, so white
    // letters still read over a light part of the picture (a lane line, a white panel).
    PaintLines(lines, at, *atlas_, true, out);
    PaintLines(lines, at, *atlas_, false, out);
}

}  // namespace engine
