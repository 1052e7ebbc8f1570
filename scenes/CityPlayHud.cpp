/*
 * Builds three widgets of the city HUD, the wanted meter, the word panel and the traffic-fine
 * popup, and stores each in the hub's matching field for other code to reach. The meter and the
 * popup are linked through the hub: a tap on the meter calls its OpenTrafficFine. Click callbacks
 * hold handles and test them first, so a tap that comes after the hub or popup is gone does
 * nothing. The star pictures are drawn pixel by pixel here rather than loaded.
 */
#include "scenes/CityPlayHud.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/UIAnim.h"
#include "game/city/ChildLetter.h"
#include "game/city/UIGamePlayManager.h"
#include "game/city/UIGroupWord.h"
#include "game/city/UISuggestCursor.h"
#include "game/city/UITrafficFine.h"
#include "game/city/WantedStars.h"
#include "game/ui/BackButton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Color32.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Sprite.h"
#include "scenes/ScreenParts.h"

namespace {

using screen_parts::UiObject;

engine::Button* ButtonOn(engine::Engine& engine, const std::string& name, engine::Transform* parent,
                         std::function<void()> click) {
    engine::GameObject* go = UiObject(engine, name, parent);
    go->AddComponent<engine::Image>();
    engine::Button* button = go->AddComponent<engine::Button>();
    button->onClick.Add(std::move(click));
    return button;
}

// A five-pointed star of one colour on a clear ground, so a lit star of the meter reads as a star rather
// than as a box.
engine::SpriteRef StarSprite(const std::string& name, engine::Color colour) {
    constexpr int kSide = 32;
    std::vector<engine::Vector2> corners;
    for (int i = 0; i < 10; ++i) {
        // Ten corners alternate between tips at radius 15.5 and notches at 6.5 around the centre
        // (16, 16), 36 degrees apart, starting at 90 degrees. Corner 0 is the tip at (16, 31.5)
        // and corner 1 the notch near (12.2, 21.3). A radius of 15.5 keeps the tips inside the
        // 32-pixel side.
        const float radius = i % 2 == 0 ? 15.5f : 6.5f;
        const float angle = 3.14159265f / 2 + static_cast<float>(i) * 3.14159265f / 5;
        corners.push_back({16 + radius * std::cos(angle), 16 + radius * std::sin(angle)});
    }
    // Even-odd test: counts the outline's edges that a ray from the point towards larger x
    // crosses, and an odd count means inside. This handles the notches, which a convex test would
    // not.
    const auto inside = [&](float x, float y) {
        bool in = false;
        // j trails i by one and starts at the last corner, so the edge that closes the outline is
        // tested too.
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const engine::Vector2 a = corners[i], b = corners[j];
            // The first condition also rejects level edges, so the division by b.y - a.y never
            // meets zero.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    };
    std::vector<engine::Color32> pixels(kSide * kSide, engine::Color32(0, 0, 0, 0));
    // Each pixel is tested at its centre, hence the added 0.5, and is either fully coloured or
    // clear. Pixels are stored row by row: x 3, y 2 is index 67.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (inside(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f))
                pixels[static_cast<std::size_t>(y * kSide + x)] = engine::Color32::From(colour);
    auto texture = std::make_shared<engine::Texture>(kSide, kSide);
    texture->SetName(name);
    texture->SetPixels32(pixels);
    texture->Apply();
    auto sprite = engine::Sprite::Create(texture);
    sprite->SetName(name);
    return sprite;
}

// A banner that fades: its own canvas group, hidden until the meter shows it.
engine::GameObject* Banner(engine::Engine& engine, const std::string& name, engine::Transform* parent,
                           const char* text) {
    engine::GameObject* go = UiObject(engine, name, parent);
    go->AddComponent<engine::CanvasGroup>();
    UiObject(engine, "Txt", &go->transform())->AddComponent<engine::RichTextLabel>()->SetText(text);
    go->SetActive(false);
    return go;
}

void BuildWanted(engine::Engine& engine, engine::Transform* group, UIGamePlayManager& hud) {
    engine::GameObject* go = UiObject(engine, "WantedStars", group);
    // The meter sits in the top-left corner, clear of the rest of the HUD, so a tap on it reaches it.
    auto* place = go->GetComponent<engine::RectTransform>();
    // Both anchors sit on the parent's top-left corner, so the offset counts from there at any
    // screen size. With a centred pivot the meter spans 40 to 300 across and 40 to 100 down.
    place->SetAnchors({0, 1}, {0, 1});
    place->SetSizeDelta({260, 60});
    place->SetAnchoredPosition({170, -70});
    WantedStars* meter = go->AddComponent<WantedStars>();
    meter->whiteStar = StarSprite("WhiteStar", {0.92f, 0.92f, 0.92f, 1});
    meter->redStar = StarSprite("RedStar", {0.9f, 0.12f, 0.1f, 1});
    // The meter is a button: at one star or more it opens the fine.
    engine::Handle<UIGamePlayManager> owner = &hud;
    go->AddComponent<engine::Button>()->onClick.Add([owner] {
        if (owner) owner->OpenTrafficFine();
    });
    for (int i = 0; i < WantedStars::kMaxStars; ++i) {
        engine::GameObject* star = UiObject(engine, "Star" + std::to_string(i + 1), &go->transform());
        // In a row from the meter's left end, each the size of its picture.
        auto* starPlace = star->GetComponent<engine::RectTransform>();
        starPlace->SetAnchors({0, 0.5f}, {0, 0.5f});
        starPlace->SetSizeDelta({48, 48});
        // A step of 52 leaves a gap of 4 between stars 48 wide. With centred pivots the first
        // spans 4 to 52, the second 56 to 104, and a fifth would end at 260, the meter's full
        // width, so a change of size or step must be matched in the meter's width above.
        starPlace->SetAnchoredPosition({28 + 52.0f * i, 0});
        engine::Image* image = star->AddComponent<engine::Image>();
        // A horizontal fill lets a star show in part. At amount 0 nothing of it is drawn, so the
        // meter starts out empty although its stars are active.
        image->SetType(engine::Image::Type::Filled);
        image->SetFillMethod(engine::Image::FillMethod::Horizontal);
        image->SetFillAmount(0);
        image->SetSprite(meter->whiteStar);
        meter->stars.emplace_back(image);
    }
    meter->wantedRect = Banner(engine, "WantedRect", &go->transform(), "WANTED");
    meter->wantedLv5Rect = Banner(engine, "WantedLv5Rect", &go->transform(), "MOST WANTED");
    engine::GameObject* warning = UiObject(engine, "Warning", &go->transform());
    warning->AddComponent<engine::Image>()->SetColor({1, 0, 0, 0.35f});
    warning->SetActive(false);
    meter->warning = warning;
    engine::GameObject* cursor = UiObject(engine, "WantedSuggestCursor", &go->transform());
    UISuggestCursor* hint = cursor->AddComponent<UISuggestCursor>();
    // The hint's own object serves as its cursor, and the whole meter is the target it points at.
    hint->cursor = cursor->GetComponent<engine::RectTransform>();
    hint->target = go->GetComponent<engine::RectTransform>();
    cursor->SetActive(false);
    meter->uISuggestCursor = hint;
    hud.wantedStars = meter;
}

void BuildFine(engine::Engine& engine, engine::Transform* root, UIGamePlayManager& hud) {
    // A dark panel in the screen's middle: its title and the fine over the two ways to pay it, side by
    // side along its bottom edge, and the close button in its top-right corner.
    engine::GameObject* go = UiObject(engine, "UITrafficFine", root);
    screen_parts::Place(go, {0, 0}, {640, 440});
    go->AddComponent<engine::Image>()->SetColor({0.06f, 0.08f, 0.14f, 0.95f});
    UIAnim* anim = go->AddComponent<UIAnim>();
    anim->navigation = NavigationType::None;
    UITrafficFine* fine = go->AddComponent<UITrafficFine>();
    // Set before the TxtCoin label is made, because the label's text is read from this field once,
    // here. A later change of coin does not reach the label by itself.
    fine->coin = CityPlayHud::kFineCoins;
    screen_parts::OnButton(
        screen_parts::Place(screen_parts::Label(engine, "TxtTitle", go), {0, 140}, {480, 80}))
        ->SetText("TRAFFIC FINE");
    screen_parts::OnButton(
        screen_parts::Place(screen_parts::Label(engine, "TxtCoin", go), {0, 40}, {480, 70}))
        ->SetText(std::to_string(fine->coin));
    engine::Handle<UITrafficFine> popup = fine;
    // Makes one captioned button that calls the given popup method. The click copies the handle
    // and the method pointer, since it outlives this function. The object is returned so that the
    // caller can add to it.
    auto button = [&](const char* name, engine::Vector2 at, engine::Vector2 size, const char* caption,
                      void (UITrafficFine::*handler)()) {
        engine::Button* b = screen_parts::ButtonOf(engine, name, go, [popup, handler] {
            if (popup) (popup.get()->*handler)();
        });
        screen_parts::Caption(engine, &screen_parts::Place(b, at, size)->gameObject(), caption);
        return &b->gameObject();
    };
    // The panel reaches 320 to each side and 220 up and down from its middle. The two pay buttons
    // span 20 to 280 on either side, 40 apart and 30 above the bottom edge; the close button ends
    // 10 short of the corner's edges.
    button("BtnCoin", {-150, -140}, {260, 100}, "PAY", &UITrafficFine::ClickCoin);
    button("BtnAds", {150, -140}, {260, 100}, "WATCH AD", &UITrafficFine::ClickAds);
    fine->btnX = button("BtnX", {270, 170}, {80, 80}, "X", &UITrafficFine::ClickX);
    fine->btnX->AddComponent<BackButton>();
    go->AddComponent<BackButton>();  // at five stars the fine has no close: it must be paid
    hud.uITrafficFine = fine;
}

void BuildWord(engine::Engine& engine, engine::Transform* group, UIGamePlayManager& hud) {
    engine::GameObject* go = UiObject(engine, "UIGroupWord", group);
    go->AddComponent<engine::HorizontalLayoutGroup>();
    UIGroupWord* panel = go->AddComponent<UIGroupWord>();
    // The sprites are stored in alphabetical order, so a letter's index is its distance from A: C
    // is found at 2. The cast turns the sum back into a character, as adding i to 'A' gives an
    // int.
    for (int i = 0; i < 26; ++i)
        panel->imgLetters.push_back(
            engine::MakeSprite(std::string("Letter_") + static_cast<char>('A' + i), {64, 64}));
    // A fixed set of slots is made up front and left inactive, each with its image and transform
    // already linked. The layout group on the panel sets them out in a row.
    for (int i = 0; i < CityPlayHud::kWordSlots; ++i) {
        engine::GameObject* slot = UiObject(engine, "Letter" + std::to_string(i), &go->transform());
        ChildLetter* child = slot->AddComponent<ChildLetter>();
        child->rectTransform = slot->GetComponent<engine::RectTransform>();
        child->letter = slot->AddComponent<engine::Image>();
        slot->SetActive(false);
        panel->letters.emplace_back(child);
    }
    hud.uIGroupWord = panel;
}

}  // namespace

void CityPlayHud::Build(engine::Engine& engine, UIGamePlayManager& hud) {
    engine::Transform* root = &hud.gameObject().transform();
    // Without a HUD group the meter and the word panel hang directly on the hub.
    engine::Transform* group = hud.gameUi ? &hud.gameUi->gameObject().transform() : root;
    BuildWanted(engine, group, hud);
    BuildWord(engine, group, hud);
    // The fine hangs on the hub and not on the group, so switching the group off does not take the
    // popup with it.
    BuildFine(engine, root, hud);
}
