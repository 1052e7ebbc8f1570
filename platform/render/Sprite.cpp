/*
 * Builds sprites that share their texture; the whole-texture form measures it and passes on to the
 * full one.
 */
#include "Sprite.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const RectInt& rect, Vector2 pivot,
                                       float pixelsPerUnit, SpriteBorder border) {
    auto s = std::make_shared<Sprite>();
    // The name is read first because the next line moves texture away and leaves it null.
    if (texture) s->name_ = texture->name();
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    // A zero or negative density would make the size infinite or negative.
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    s->border_ = border;
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture) {
    RectInt rect{0, 0, texture ? texture->width() : 0, texture ? texture->height() : 0};
    return Create(std::move(texture), rect);
}

Vector2 Sprite::size() const {
    // A 250-pixel width at 100 pixels per unit gives 2.5 units.
    return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_};
}

}  // namespace engine
