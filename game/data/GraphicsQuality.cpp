#include "game/data/GraphicsQuality.h"

#include <string>
#include <utility>

#include "platform/engine/Log.h"

namespace {

// Until the renderer offers a quality switch, the default only records the level.
void DefaultApplier(int level) {
    engine::Log::Info("Graphics quality level " + std::to_string(level));
}

GraphicsQuality::Applier& CurrentApplier() {
    static GraphicsQuality::Applier applier = DefaultApplier;
    return applier;
}

int gLastApplied = 0;

}  // namespace

void GraphicsQuality::Apply(int level) {
    gLastApplied = level;
    CurrentApplier()(level);
}

void GraphicsQuality::SetApplier(Applier applier) {
    CurrentApplier() = applier ? std::move(applier) : Applier(DefaultApplier);
}

int GraphicsQuality::lastApplied() {
    return gLastApplied;
}
