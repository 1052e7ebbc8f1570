/*
 * Builds five full-screen panels under the given root: settings, rating, two daily reward
 * calendars and the shop. RewardScreens::Build runs one builder per screen, and each creates the
 * objects, fills in the screen component's fields, wires the buttons and leaves a pointer to the
 * screen in UIInstance. The prize tables drive the calendars and the shop, so the number of cells,
 * their captions and the values copied into them follow from the tables. Button and slider
 * callbacks hold engine handles instead of raw pointers and test them before each call, so a
 * callback whose screen is gone does nothing.
 */
#include "scenes/RewardScreens.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/ui/UIAnim.h"
#include "game/data/GameEnums.h"
#include "game/screens/BtnChildControl.h"
#include "game/screens/ChildQuality.h"
#include "game/screens/ChildShop.h"
#include "game/screens/DailyRewardChild.h"
#include "game/screens/UIDailyReward.h"
#include "game/screens/UIRate.h"
#include "game/screens/UISetting.h"
#include "game/screens/UIShop.h"
#include "game/ui/BackButton.h"
#include "game/ui/ScreenPanel.h"
#include "game/ui/UIInstance.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/UIParticleEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Slider.h"
#include "scenes/ScreenParts.h"

namespace {

using screen_parts::Backdrop;
using screen_parts::ButtonOf;
using screen_parts::Caption;
using screen_parts::kButtonFace;
using screen_parts::Label;
using screen_parts::Mark;
using screen_parts::OnButton;
using screen_parts::Place;
using screen_parts::Stretch;
using screen_parts::Ui;

// Where the screens' shared buttons sit: back in the top left corner.
constexpr engine::Vector2 kBackAt{-840, 440};
constexpr engine::Vector2 kBackSize{160, 100};
// The settings' option captions, by quality level and by steering mode.
constexpr const char* kQualityNames[] = {"", "LOW", "MEDIUM", "HIGH", "VERY HIGH"};
// Both name tables are indexed by the enum's integer value. LOW sits at index 1 behind an unused
// empty entry, while TOUCH sits at index 0, so renumbering either enum means reordering its table
// as well.
constexpr const char* kControlNames[] = {"TOUCH", "TILT", "WHEEL", "JOYSTICK"};
// Centre offset of cell i of n cells spaced step apart along a row.
float InRow(std::size_t i, std::size_t n, float step) {
    // The row is centred on zero: four cells at step 300 land on -450, -150, 150 and 450. The
    // index is converted to float before the subtraction; in unsigned arithmetic the cells left of
    // centre would wrap round to huge values. An odd count puts its middle cell exactly on 0.
    return (static_cast<float>(i) - (static_cast<float>(n) - 1) / 2) * step;
}

// What one day cell or shop slot pays.
struct Prize {
    RewardType type;
    // An amount for coins and gems. For a car the number is handed on to the cell but never shown
    // in the caption.
    int value;
};

// What a prize reads on its cell or slot.
std::string PrizeText(const Prize& prize) {
    switch (prize.type) {
        case RewardType::Coin:
            return std::to_string(prize.value) + " COINS";
        case RewardType::Gem:
            return std::to_string(prize.value) + " GEMS";
        case RewardType::Car:
            return "A CAR";
        // Any other reward type shows its bare number; none of the tables below gets here.
        default:
            return std::to_string(prize.value);
    }
}

// The chosen option's mark: a green bar along the bottom.
void ChosenMark(engine::GameObject* box) {
    Mark(box, {0, 0}, {1, 0.12f}, {0.2f, 0.8f, 0.3f, 1});
}

// The first week's seven days, ending with a car.
const std::vector<Prize> kFirstWeek = {
    {RewardType::Coin, 100}, {RewardType::Coin, 200}, {RewardType::Gem, 10}, {RewardType::Coin, 300},
    {RewardType::Gem, 20},   {RewardType::Coin, 500}, {RewardType::Car, 7}};
// The five days of every later cycle.
const std::vector<Prize> kLaterWeeks = {{RewardType::Coin, 200},
                                        {RewardType::Gem, 10},
                                        {RewardType::Coin, 400},
                                        {RewardType::Gem, 20},
                                        {RewardType::Coin, 800}};
// The shop's chain.
const std::vector<Prize> kShopChain = {{RewardType::Coin, 100}, {RewardType::Gem, 5},
                                       {RewardType::Coin, 200}, {RewardType::Gem, 10},
                                       {RewardType::Coin, 300}, {RewardType::Gem, 20}};

// Wraps a member function as a button callback. The handle is captured by value and tested at
// click time, so the callback may outlive the object it points to. T is deduced from both
// arguments and has to agree, so a handler inherited from a base class does not compile here
// without a cast.
template <class T>
std::function<void()> Call(engine::Handle<T> self, void (T::*handler)()) {
    return [self, handler] {
        if (self) (self.get()->*handler)();
    };
}

// A screen's panel: it slides in and hides itself on its first frame.
void Panel(engine::GameObject* go) {
    go->AddComponent<UIAnim>()->navigation = NavigationType::None;
}

// Makes a slider that runs from 0 to 1, with a coloured fill as its level bar. It comes back
// without position, listener or starting value: the caller places it and adds the listener.
engine::Slider* VolumeSlider(engine::Engine& engine, const std::string& name, engine::GameObject* parent) {
    engine::GameObject* go = Ui(engine, name, parent);
    go->AddComponent<engine::Image>()->SetColor(kButtonFace);
    engine::Slider* slider = go->AddComponent<engine::Slider>();
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    engine::GameObject* fill = Ui(engine, "Fill", go);
    engine::Image* level = fill->AddComponent<engine::Image>();
    level->SetColor({0.3f, 0.65f, 1, 1});
    level->SetRaycastTarget(false);  // the slider takes the touch
    slider->SetFillRect(fill->GetComponent<engine::RectTransform>());
    return slider;
}

// Makes one selectable option: a button face with a box that carries the chosen mark. The click is
// left to bind, because quality options answer for themselves while the bloom options call the
// settings screen. bind runs before this function returns, so the lambda passed in may capture the
// caller's locals by reference; whatever it stores for later clicks must hold its captures by
// value.
ChildQuality* OptionButton(engine::Engine& engine, const std::string& name, engine::GameObject* parent,
                           std::function<void(ChildQuality*)> bind) {
    engine::GameObject* go = Ui(engine, name, parent);
    go->AddComponent<engine::Image>()->SetColor(kButtonFace);
    ChildQuality* option = go->AddComponent<ChildQuality>();
    option->box = Ui(engine, "Box", go, false);
    ChosenMark(option->box.get());
    bind(option);
    return option;
}

// Builds the settings from top to bottom: two volume sliders, the quality row, the bloom pair and
// the steering row. The sliders must be placed before their labels are made, since the labels read
// their height from them.
void BuildSetting(engine::Engine& engine, engine::GameObject& root, UIInstance& ui) {
    engine::GameObject* go = Stretch(Ui(engine, "UISetting", &root));
    UISetting* setting = go->AddComponent<UISetting>();
    Panel(go);
    Backdrop(engine, go);
    engine::Handle<UISetting> self(setting);
    setting->sound = Place(VolumeSlider(engine, "SliderSound", go), {0, 330}, {900, 60});
    setting->sound->onValueChanged.Add([self](float v) {
        if (self) self->ChangeSound(v);
    });
    setting->music = Place(VolumeSlider(engine, "SliderMusic", go), {0, 220}, {900, 60});
    setting->music->onValueChanged.Add([self](float v) {
        if (self) self->ChangeMusic(v);
    });
    engine::GameObject* qualities = Place(Ui(engine, "Quality", go), {0, 90}, {1200, 100});
    for (QualityType type :
         {QualityType::Low, QualityType::Medium, QualityType::High, QualityType::VeryHigh}) {
        ChildQuality* option = OptionButton(
            engine, "Quality" + std::to_string(static_cast<int>(type)), qualities, [&](ChildQuality* made) {
                made->qualityType = type;
                made->gameObject().AddComponent<engine::Button>()->onClick.Add(
                    Call(engine::Handle<ChildQuality>(made), &ChildQuality::Click));
            });
        // The list's size before the push serves as this option's column, so placing has to come
        // before push_back. The 4 is the number of quality levels in the loop and must change with
        // it. With a step of 300 and a width of 260, neighbours stand 40 apart and the row spans
        // 1160 of its 1200.
        Place(option, {InRow(setting->childQualities.size(), 4, 300), 0}, {260, 90});
        Caption(engine, &option->gameObject(), kQualityNames[static_cast<int>(type)]);
        setting->childQualities.push_back(option);
    }
    auto bloomButton = [&](const std::string& name, void (UISetting::*handler)()) {
        return OptionButton(engine, name, go, [&](ChildQuality* made) {
            made->gameObject().AddComponent<engine::Button>()->onClick.Add(Call(self, handler));
        });
    };
    // Unlike the quality options, these two call handlers on UISetting itself, get no qualityType
    // and stay out of childQualities.
    setting->childBloomOn = Place(bloomButton("BloomOn", &UISetting::ClickBloomOn), {-150, -40}, {260, 90});
    setting->childBloomOff = Place(bloomButton("BloomOff", &UISetting::ClickBloomOff), {150, -40}, {260, 90});
    Caption(engine, &setting->childBloomOn->gameObject(), "BLOOM ON");
    Caption(engine, &setting->childBloomOff->gameObject(), "BLOOM OFF");
    // What the sliders set, at their left ends.
    for (auto [slider, text] : {std::pair{setting->sound.get(), "SOUND"}, {setting->music.get(), "MUSIC"}}) {
        // The height comes from the slider itself, so a label follows when its slider is moved. At
        // x -600 and 240 wide, a label ends at -480, which is 30 short of the slider's left end at
        // -450.
        engine::RichTextLabel* name =
            Place(Label(engine, std::string("Txt") + text, go),
                  {-600, slider->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition().y},
                  {240, 60});
        name->SetText(text);
        name->SetRaycastTarget(false);
    }
    engine::GameObject* controls = Place(Ui(engine, "Controls", go), {0, -190}, {1200, 120});
    for (engine::MobileController mode :
         {engine::MobileController::TouchScreen, engine::MobileController::Gyro,
          engine::MobileController::SteeringWheel, engine::MobileController::Joystick}) {
        // Same scheme as the quality row: the column is the list's size before the push, and the 4
        // must match the number of modes in the loop.
        engine::GameObject* button =
            Place(Ui(engine, "Control" + std::to_string(static_cast<int>(mode)), controls),
                  {InRow(setting->btnChildControls.size(), 4, 300), 0}, {260, 110});
        button->AddComponent<engine::Image>()->SetColor(kButtonFace);
        BtnChildControl* control = button->AddComponent<BtnChildControl>();
        control->mobileController = mode;
        control->box = Ui(engine, "Box", button, false);
        ChosenMark(control->box.get());
        Caption(engine, button, kControlNames[static_cast<int>(mode)])->SetFontSize(28);
        button->AddComponent<engine::Button>()->onClick.Add(
            Call(engine::Handle<BtnChildControl>(control), &BtnChildControl::Click));
        setting->btnChildControls.push_back(control);
    }
    // Back puts the panel away first; the handler then opens what the screen was opened from.
    engine::Button* back = ButtonOf(engine, "BtnBack", go, [self] {
        // One test covers both calls below, as hiding the panel and running the handler each need
        // the screen.
        if (!self) return;
        ScreenPanel::Hide(self.get());
        self->ClickBack();
    });
    Caption(engine, &Place(back, kBackAt, kBackSize)->gameObject(), "BACK");
    back->gameObject().AddComponent<BackButton>();
    ui.uISetting = setting;
}

// Both answers go straight to UIRate's handlers; unlike the settings and shop back buttons,
// nothing here hides the panel first.
void BuildRate(engine::Engine& engine, engine::GameObject& root, UIInstance& ui) {
    engine::GameObject* go = Stretch(Ui(engine, "UIRate", &root));
    UIRate* rate = go->AddComponent<UIRate>();
    Panel(go);
    Backdrop(engine, go);
    engine::Handle<UIRate> self(rate);
    engine::RichTextLabel* ask = OnButton(Place(Label(engine, "TxtAsk", go), {0, 20}, {1100, 140}));
    ask->SetText("Enjoying the ride? Rate the game!");
    // Side by side: either answer can be given.
    Caption(engine,
            &Place(ButtonOf(engine, "BtnRate", go, Call(self, &UIRate::SubmitRate)), {-220, -200}, {360, 120})
                 ->gameObject(),
            "RATE");
    // The object is kept because it takes a BackButton as well as its caption.
    engine::GameObject* close = &Place(ButtonOf(engine, "BtnClose", go, Call(self, &UIRate::CloseRateButton)),
                                       {220, -200}, {360, 120})
                                     ->gameObject();
    Caption(engine, close, "CLOSE");
    close->AddComponent<BackButton>();
    ui.uIRate = rate;
}

// Builds one calendar with a cell per entry in days and returns it, leaving the caller to choose
// which UIInstance field it fills. The cells have no buttons of their own; the two buttons below
// serve the whole calendar.
UIDailyReward* BuildDaily(engine::Engine& engine, engine::GameObject& root, const std::string& name,
                          const std::vector<Prize>& days) {
    engine::GameObject* go = Stretch(Ui(engine, name, &root));
    UIDailyReward* daily = go->AddComponent<UIDailyReward>();
    Panel(go);
    Backdrop(engine, go);
    for (std::size_t i = 0; i < days.size(); ++i) {
        // Seven days at step 260 run from -780 to 780, five from -520 to 520, with 20 between
        // cells. A longer table widens the row, since nothing wraps or shrinks.
        engine::GameObject* cellObject = Place(Ui(engine, "Day" + std::to_string(i + 1), go),
                                               {InRow(i, days.size(), 260), 120}, {240, 320});
        cellObject->AddComponent<engine::Image>()->SetColor(kButtonFace);
        DailyRewardChild* cell = cellObject->AddComponent<DailyRewardChild>();
        // Counted from zero, whereas the object name and caption count from one: the first week's
        // last cell has day 6 and reads DAY 7 above A CAR.
        cell->day = static_cast<int>(i);
        cell->rewardType = days[i].type;
        cell->value = days[i].value;
        Caption(engine, cellObject, "DAY " + std::to_string(i + 1) + "\n" + PrizeText(days[i]))
            ->SetFontSize(30);
        // Claimed days greyed over, today's framed in gold along the top.
        cell->cover = Ui(engine, "Cover", cellObject, false);
        Mark(cell->cover.get(), {0, 0}, {1, 1}, {0.05f, 0.05f, 0.05f, 0.6f});
        cell->outline = Ui(engine, "Outline", cellObject, false);
        Mark(cell->outline.get(), {0, 0.9f}, {1, 1}, {0.95f, 0.75f, 0.15f, 1});
        daily->rewardChildrens.push_back(cell);
    }
    engine::Handle<UIDailyReward> self(daily);
    Caption(engine,
            &Place(ButtonOf(engine, "BtnClaim", go, Call(self, &UIDailyReward::ClickClaim)), {-220, -300},
                   {360, 120})
                 ->gameObject(),
            "CLAIM");
    Caption(
        engine,
        &Place(ButtonOf(engine, "BtnAds", go, Call(self, &UIDailyReward::ClickAds)), {220, -300}, {360, 120})
             ->gameObject(),
        "WATCH AD");
    return daily;
}

// Builds the shop as a grid of slots from the chain table, with a time label above, whose text is
// not set here, and a back button.
void BuildShop(engine::Engine& engine, engine::GameObject& root, UIInstance& ui) {
    engine::GameObject* go = Stretch(Ui(engine, "UIShop", &root));
    UIShop* shop = go->AddComponent<UIShop>();
    Panel(go);
    Backdrop(engine, go);
    shop->txtTime =
        Place(Ui(engine, "TxtTime", go, false), {0, 430}, {600, 80})->AddComponent<engine::RichTextLabel>();
    engine::GameObject* slots = Stretch(Ui(engine, "Slots", go));
    for (std::size_t i = 0; i < kShopChain.size(); ++i) {
        // Two rows of three, in claim order.
        const std::size_t perRow = (kShopChain.size() + 1) / 2;
        // Rounding up gives the top row the extra slot when the count is odd. With six prizes
        // perRow is 3, so i = 4 falls in column 1 of the lower row, at x 0 and y -220. The rows
        // are 380 apart and the slots 340 high, which leaves 40 between them.
        engine::GameObject* slotObject =
            Place(Ui(engine, "ChildShop" + std::to_string(i + 1), slots),
                  {InRow(i % perRow, perRow, 480), i < perRow ? 160.0f : -220.0f}, {420, 340});
        slotObject->AddComponent<engine::Image>()->SetColor(kButtonFace);
        ChildShop* slot = slotObject->AddComponent<ChildShop>();
        // Zero-based and equal to the slot's position in childShops, while the object name counts
        // from one.
        slot->id = static_cast<int>(i);
        slot->rewardType = kShopChain[i].type;
        slot->value = kShopChain[i].value;
        Caption(engine, slotObject, PrizeText(kShopChain[i]));
        // Taken slots greyed over, the ones still to come veiled; the ad mark along the bottom.
        slot->cover = Ui(engine, "Cover", slotObject, false);
        Mark(slot->cover.get(), {0, 0}, {1, 1}, {0.05f, 0.05f, 0.05f, 0.6f});
        slot->locked = Ui(engine, "Locked", slotObject, false);
        Mark(slot->locked.get(), {0, 0}, {1, 1}, {0.1f, 0.1f, 0.12f, 0.45f});
        slot->ads = Ui(engine, "Ads", slotObject);
        Mark(slot->ads.get(), {0, 0}, {1, 0.2f}, {0.75f, 0.38f, 0.05f, 1});
        Caption(engine, slot->ads.get(), "WATCH AD")->SetFontSize(28);
        slot->partical = Ui(engine, "Partical", slotObject)->AddComponent<engine::UIParticleEffect>();
        slot->btn = slotObject->AddComponent<engine::Button>();
        // Each slot handles its own click, so the callback holds the slot's handle, not the
        // shop's.
        slot->btn->onClick.Add(Call(engine::Handle<ChildShop>(slot), &ChildShop::Click));
        shop->childShops.push_back(slot);
    }
    engine::Handle<UIShop> self(shop);
    engine::Button* back = ButtonOf(engine, "BtnBack", go, [self] {
        if (!self) return;
        ScreenPanel::Hide(self.get());
        self->ClickBack();
    });
    Caption(engine, &Place(back, kBackAt, kBackSize)->gameObject(), "BACK");
    back->gameObject().AddComponent<BackButton>();
    ui.uIShop = shop;
}

}  // namespace

// Every call creates a new set of screens and overwrites the pointers in ui. The two calendars
// share one builder and differ only in name and prize table.
void RewardScreens::Build(engine::Engine& engine, engine::GameObject& root, UIInstance& ui) {
    BuildSetting(engine, root, ui);
    BuildRate(engine, root, ui);
    ui.uIDailyRewardFirstWeek = BuildDaily(engine, root, "UIDailyRewardFirstWeek", kFirstWeek);
    ui.uIDailyReward = BuildDaily(engine, root, "UIDailyReward", kLaterWeeks);
    BuildShop(engine, root, ui);
}
