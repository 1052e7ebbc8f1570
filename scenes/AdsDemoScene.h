#pragma once

namespace engine {
class Engine;
}

class DemoManager;

// The ads demo scene: the ads manager with its AdMob network (over the SDK stand-ins the launch installs),
// and a canvas with the demo panel's buttons, the position list, two in-canvas native ad panels and the
// native-banner layout helper, wired to a DemoManager.
class AdsDemoScene {
  public:
    AdsDemoScene() = delete;

    // Builds the scene into the scene being built; answers the panel.
    static DemoManager* Build(engine::Engine& engine);
};
