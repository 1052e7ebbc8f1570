/*
 * Keeps a shared list of enabled buttons, from which input code asks for a control by type, and
 * applies the headlight setting to the player's car. Buttons join the list when enabled and leave
 * it when disabled.
 */
#include "platform/vehicle/DashboardButton.h"

#include <algorithm>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSceneManager.h"

namespace engine {

namespace {
std::function<int()>& HeadLightSetting() {
    static std::function<int()> read;
    return read;
}
}  // namespace

std::vector<DashboardButton*>& DashboardButton::Live() {
    static std::vector<DashboardButton*> live;
    return live;
}

void DashboardButton::SetHeadLightSetting(std::function<int()> read) {
    HeadLightSetting() = std::move(read);
}

void DashboardButton::OnEnable() {
    Live().push_back(this);
}

void DashboardButton::OnDisable() {
    // Forgets the press, so a button hidden while held does not come back pressed.
    pressed_ = false;
    std::erase(Live(), this);
}

float DashboardButton::Value(ButtonType type) {
    float v = 0;
    for (DashboardButton* b : Live())
        if (b->buttonType == type) v = std::max(v, b->input());
    return v;
}

void DashboardButton::checkHeadLight() {
    CarController* car = CarSceneManager::PlayerVehicle();
    if (!car) return;
    // Stands when there is neither a reader nor a preference store. A value outside 0 to 2 changes
    // neither beams nor colour.
    int setting = 2;
    if (HeadLightSetting())
        setting = HeadLightSetting()();
    else if (PlayerPrefs* prefs = PlayerPrefs::Current())
        setting = prefs->GetInt("HeadLight", 2);
    if (setting == 1) {
        car->lowBeamHeadLightsOn = true;
        car->highBeamHeadLightsOn = true;
        imageColor = Color(1, 1, 1, 1);
    } else if (setting == 2) {
        car->lowBeamHeadLightsOn = true;
        imageColor = Color(1, 1, 1, 1);
    } else if (setting == 0) {
        car->lowBeamHeadLightsOn = false;
        car->highBeamHeadLightsOn = false;
        imageColor = Color(0.25f, 0.25f, 0.25f, 1);
    }
}

}  // namespace engine
