/*
 * Plays an explosion effect on request, or nothing when none is assigned.
 */
#include "game/city/CarManager.h"

#include "platform/render/ParticleSystem.h"

void CarManager::ExplodeCar() {
    if (exploPar) exploPar->Play();
}
