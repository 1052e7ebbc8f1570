#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "tests/support/TestWorld.h"

namespace ui_test {

// A world with a 1920 by 1080 screen and helpers to build UI trees. Canvases here have scale factor 1, so
// canvas units are screen pixels.
class UiFixture : public ::testing::Test {
  protected:
    UiFixture() { engine::Screen::Reset(); }
    ~UiFixture() override { engine::Screen::Reset(); }

    engine::GameObject* MakeCanvas(const std::string& name, int sortOrder = 0) {
        engine::GameObject* go = world.Create(name);
        go->AddComponent<engine::Canvas>()->SetSortingOrder(sortOrder);
        return go;
    }
    // A rectangle anchored at its parent's centre: centre position and size in canvas units.
    engine::RectTransform* MakeRect(const std::string& name, engine::GameObject* parent, engine::Vector2 pos,
                                    engine::Vector2 size) {
        engine::GameObject* go = world.Create(name, &parent->transform());
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }
    // The same with an image, so it catches pointer hits.
    engine::Image* MakeImage(const std::string& name, engine::GameObject* parent, engine::Vector2 pos,
                             engine::Vector2 size) {
        engine::RectTransform* rt = MakeRect(name, parent, pos, size);
        return rt->gameObject().AddComponent<engine::Image>();
    }

    testing_support::TestWorld world;
};

}  // namespace ui_test
