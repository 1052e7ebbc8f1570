#include "scenes/CityPlayHud.h"

#include <string>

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
    place->SetAnchors({0, 1}, {0, 1});
    place->SetSizeDelta({260, 60});
    place->SetAnchoredPosition({170, -70});
    WantedStars* meter = go->AddComponent<WantedStars>();
    meter->whiteStar = screen_parts::FlatSprite("WhiteStar", {48, 48}, {0.92f, 0.92f, 0.92f, 1});
    meter->redStar = screen_parts::FlatSprite("RedStar", {48, 48}, {0.9f, 0.12f, 0.1f, 1});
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
        starPlace->SetAnchoredPosition({28 + 52.0f * i, 0});
        engine::Image* image = star->AddComponent<engine::Image>();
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
    hint->cursor = cursor->GetComponent<engine::RectTransform>();
    hint->target = go->GetComponent<engine::RectTransform>();
    cursor->SetActive(false);
    meter->uISuggestCursor = hint;
    hud.wantedStars = meter;
}

void BuildFine(engine::Engine& engine, engine::Transform* root, UIGamePlayManager& hud) {
    engine::GameObject* go = UiObject(engine, "UITrafficFine", root);
    go->GetComponent<engine::RectTransform>()->SetSizeDelta({600, 420});
    UIAnim* anim = go->AddComponent<UIAnim>();
    anim->navigation = NavigationType::None;
    UITrafficFine* fine = go->AddComponent<UITrafficFine>();
    fine->coin = CityPlayHud::kFineCoins;
    engine::Transform* t = &go->transform();
    UiObject(engine, "TxtTitle", t)->AddComponent<engine::RichTextLabel>()->SetText("TRAFFIC FINE");
    UiObject(engine, "TxtCoin", t)
        ->AddComponent<engine::RichTextLabel>()
        ->SetText(std::to_string(fine->coin));
    engine::Handle<UITrafficFine> popup = fine;
    // The popup's buttons side by side along its bottom edge, the close button in its top-right corner.
    ButtonOn(engine, "BtnCoin", t,
             [popup] {
                 if (popup) popup->ClickCoin();
             })
        ->gameObject()
        .GetComponent<engine::RectTransform>()
        ->SetAnchoredPosition({-140, -130});
    ButtonOn(engine, "BtnAds", t,
             [popup] {
                 if (popup) popup->ClickAds();
             })
        ->gameObject()
        .GetComponent<engine::RectTransform>()
        ->SetAnchoredPosition({140, -130});
    fine->btnX = &ButtonOn(engine, "BtnX", t, [popup] {
                      if (popup) popup->ClickX();
                  })->gameObject();
    fine->btnX->GetComponent<engine::RectTransform>()->SetAnchoredPosition({250, 160});
    fine->btnX->AddComponent<BackButton>();
    go->AddComponent<BackButton>();  // at five stars the fine has no close: it must be paid
    hud.uITrafficFine = fine;
}

void BuildWord(engine::Engine& engine, engine::Transform* group, UIGamePlayManager& hud) {
    engine::GameObject* go = UiObject(engine, "UIGroupWord", group);
    go->AddComponent<engine::HorizontalLayoutGroup>();
    UIGroupWord* panel = go->AddComponent<UIGroupWord>();
    for (int i = 0; i < 26; ++i)
        panel->imgLetters.push_back(
            engine::MakeSprite(std::string("Letter_") + static_cast<char>('A' + i), {64, 64}));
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
    engine::Transform* group = hud.gameUi ? &hud.gameUi->gameObject().transform() : root;
    BuildWanted(engine, group, hud);
    BuildWord(engine, group, hud);
    BuildFine(engine, root, hud);
}
