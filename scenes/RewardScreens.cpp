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

using screen_parts::ButtonOf;
using screen_parts::Ui;

// What one day cell or shop slot pays.
struct Prize {
    RewardType type;
    int value;
};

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

engine::Slider* VolumeSlider(engine::Engine& engine, const std::string& name, engine::GameObject* parent) {
    engine::GameObject* go = Ui(engine, name, parent);
    go->AddComponent<engine::Image>();
    engine::Slider* slider = go->AddComponent<engine::Slider>();
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    slider->SetFillRect(Ui(engine, "Fill", go)->GetComponent<engine::RectTransform>());
    return slider;
}

ChildQuality* OptionButton(engine::Engine& engine, const std::string& name, engine::GameObject* parent,
                           std::function<void(ChildQuality*)> bind) {
    engine::GameObject* go = Ui(engine, name, parent);
    go->AddComponent<engine::Image>();
    ChildQuality* option = go->AddComponent<ChildQuality>();
    option->box = Ui(engine, "Box", go, false);
    bind(option);
    return option;
}

void BuildSetting(engine::Engine& engine, engine::GameObject& root, UIInstance& ui) {
    engine::GameObject* go = Ui(engine, "UISetting", &root);
    UISetting* setting = go->AddComponent<UISetting>();
    Panel(go);
    engine::Handle<UISetting> self(setting);
    setting->sound = VolumeSlider(engine, "SliderSound", go);
    setting->sound->onValueChanged.Add([self](float v) {
        if (self) self->ChangeSound(v);
    });
    setting->music = VolumeSlider(engine, "SliderMusic", go);
    setting->music->onValueChanged.Add([self](float v) {
        if (self) self->ChangeMusic(v);
    });
    engine::GameObject* qualities = Ui(engine, "Quality", go);
    for (QualityType type :
         {QualityType::Low, QualityType::Medium, QualityType::High, QualityType::VeryHigh}) {
        ChildQuality* option = OptionButton(
            engine, "Quality" + std::to_string(static_cast<int>(type)), qualities, [&](ChildQuality* made) {
                made->qualityType = type;
                made->gameObject().AddComponent<engine::Button>()->onClick.Add(
                    Call(engine::Handle<ChildQuality>(made), &ChildQuality::Click));
            });
        setting->childQualities.push_back(option);
    }
    auto bloomButton = [&](const std::string& name, void (UISetting::*handler)()) {
        return OptionButton(engine, name, go, [&](ChildQuality* made) {
            made->gameObject().AddComponent<engine::Button>()->onClick.Add(Call(self, handler));
        });
    };
    setting->childBloomOn = bloomButton("BloomOn", &UISetting::ClickBloomOn);
    setting->childBloomOff = bloomButton("BloomOff", &UISetting::ClickBloomOff);
    engine::GameObject* controls = Ui(engine, "Controls", go);
    for (engine::MobileController mode :
         {engine::MobileController::TouchScreen, engine::MobileController::Gyro,
          engine::MobileController::SteeringWheel, engine::MobileController::Joystick}) {
        engine::GameObject* button = Ui(engine, "Control" + std::to_string(static_cast<int>(mode)), controls);
        button->AddComponent<engine::Image>();
        BtnChildControl* control = button->AddComponent<BtnChildControl>();
        control->mobileController = mode;
        control->box = Ui(engine, "Box", button, false);
        button->AddComponent<engine::Button>()->onClick.Add(
            Call(engine::Handle<BtnChildControl>(control), &BtnChildControl::Click));
        setting->btnChildControls.push_back(control);
    }
    // Back puts the panel away first; the handler then opens what the screen was opened from.
    ButtonOf(engine, "BtnBack", go, [self] {
        if (!self) return;
        ScreenPanel::Hide(self.get());
        self->ClickBack();
    });
    ui.uISetting = setting;
}

void BuildRate(engine::Engine& engine, engine::GameObject& root, UIInstance& ui) {
    engine::GameObject* go = Ui(engine, "UIRate", &root);
    UIRate* rate = go->AddComponent<UIRate>();
    Panel(go);
    engine::Handle<UIRate> self(rate);
    ButtonOf(engine, "BtnRate", go, Call(self, &UIRate::SubmitRate));
    ButtonOf(engine, "BtnClose", go, Call(self, &UIRate::CloseRateButton));
    ui.uIRate = rate;
}

UIDailyReward* BuildDaily(engine::Engine& engine, engine::GameObject& root, const std::string& name,
                          const std::vector<Prize>& days) {
    engine::GameObject* go = Ui(engine, name, &root);
    UIDailyReward* daily = go->AddComponent<UIDailyReward>();
    Panel(go);
    for (std::size_t i = 0; i < days.size(); ++i) {
        engine::GameObject* cellObject = Ui(engine, "Day" + std::to_string(i + 1), go);
        cellObject->AddComponent<engine::Image>();
        DailyRewardChild* cell = cellObject->AddComponent<DailyRewardChild>();
        cell->day = static_cast<int>(i);
        cell->rewardType = days[i].type;
        cell->value = days[i].value;
        cell->cover = Ui(engine, "Cover", cellObject, false);
        cell->outline = Ui(engine, "Outline", cellObject, false);
        daily->rewardChildrens.push_back(cell);
    }
    engine::Handle<UIDailyReward> self(daily);
    ButtonOf(engine, "BtnClaim", go, Call(self, &UIDailyReward::ClickClaim));
    ButtonOf(engine, "BtnAds", go, Call(self, &UIDailyReward::ClickAds));
    return daily;
}

void BuildShop(engine::Engine& engine, engine::GameObject& root, UIInstance& ui) {
    engine::GameObject* go = Ui(engine, "UIShop", &root);
    UIShop* shop = go->AddComponent<UIShop>();
    Panel(go);
    shop->txtTime = Ui(engine, "TxtTime", go, false)->AddComponent<engine::RichTextLabel>();
    engine::GameObject* slots = Ui(engine, "Slots", go);
    for (std::size_t i = 0; i < kShopChain.size(); ++i) {
        engine::GameObject* slotObject = Ui(engine, "ChildShop" + std::to_string(i + 1), slots);
        slotObject->AddComponent<engine::Image>();
        ChildShop* slot = slotObject->AddComponent<ChildShop>();
        slot->id = static_cast<int>(i);
        slot->rewardType = kShopChain[i].type;
        slot->value = kShopChain[i].value;
        slot->cover = Ui(engine, "Cover", slotObject, false);
        slot->locked = Ui(engine, "Locked", slotObject, false);
        slot->ads = Ui(engine, "Ads", slotObject);
        slot->partical = Ui(engine, "Partical", slotObject)->AddComponent<engine::UIParticleEffect>();
        slot->btn = slotObject->AddComponent<engine::Button>();
        slot->btn->onClick.Add(Call(engine::Handle<ChildShop>(slot), &ChildShop::Click));
        shop->childShops.push_back(slot);
    }
    engine::Handle<UIShop> self(shop);
    ButtonOf(engine, "BtnBack", go, [self] {
        if (!self) return;
        ScreenPanel::Hide(self.get());
        self->ClickBack();
    });
    ui.uIShop = shop;
}

}  // namespace

void RewardScreens::Build(engine::Engine& engine, engine::GameObject& root, UIInstance& ui) {
    BuildSetting(engine, root, ui);
    BuildRate(engine, root, ui);
    ui.uIDailyRewardFirstWeek = BuildDaily(engine, root, "UIDailyRewardFirstWeek", kFirstWeek);
    ui.uIDailyReward = BuildDaily(engine, root, "UIDailyReward", kLaterWeeks);
    BuildShop(engine, root, ui);
}
