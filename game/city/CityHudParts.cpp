#include "game/city/CityHudParts.h"

engine::Handle<CityHudParts> CityHudParts::Instance;

void CityHudParts::Awake() {
    // A scene singleton: each load of the city brings its own, and the old one went with the old scene.
    Instance = this;
}
