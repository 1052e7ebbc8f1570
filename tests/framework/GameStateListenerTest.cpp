// The scene components that turn game-state changes into scene-bound events.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/GameState.h"
#include "framework/GameStateListener.h"
#include "framework/GameStateListeners.h"
#include "framework/GameStateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Handle.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::Handle;
using testing_support::TestWorld;

namespace {

// Drives the real game-state manager and checks which scene-bound events run in answer. The
// constructor adds a manager to the world, because most state changes throw without one. Bind
// attaches an action that writes its name to ran, so a test sets up a listener, moves the state
// and compares that list. The manager keeps its state between the steps of a test, so the loops
// first move to a known state and clear ran before they go on.
class ListenerTest : public ::testing::Test {
  protected:
    ListenerTest() { world.Create("GameStateManager")->AddComponent<GameStateManager>(); }
    TestWorld world;
    std::vector<std::string> ran;  // what the bound events ran, in order

    // An object made inactive, so fields can be set before its creation and enable callbacks.
    GameObject* CreateInactive(const std::string& name) {
        // The object starts out active and is switched off before any component is added, so
        // components added later get their callbacks only at SetActive(true).
        GameObject* go = world.Create(name);
        go->SetActive(false);
        return go;
    }
    // The target and the name serve as the label that appears in log lines such as
    // BoundEvent[Hud.Show], while ran receives the name alone. The name is captured by value
    // because the event outlives this call.
    void Bind(engine::BoundEvent<>& event, const std::string& target, const std::string& what) {
        event.AddListener(target, what, [this, what] { ran.push_back(what); });
    }
};

TEST_F(ListenerTest, AListenerFiresOnItsStateUnlessSwitchedOffAndToldNotToListen) {
    // The ways a listener can be off. The last differs from a deactivated object in that the
    // object was not active at any time after the listener was added.
    enum class Off { No, ComponentDisabled, ObjectDeactivated, AuthoredInactive };
    struct Case {
        const char* name;
        Off off;
        // Decides whether a listener that was once live still reacts after it is switched off. It
        // makes no difference for one that did not go live.
        bool listeningOnDisable;
        bool fires;
    };
    const Case cases[] = {
        {"Enabled", Off::No, false, true},
        {"DisabledListening", Off::ComponentDisabled, true, true},
        {"DisabledNotListening", Off::ComponentDisabled, false, false},
        {"DeactivatedListening", Off::ObjectDeactivated, true, true},
        {"DeactivatedNotListening", Off::ObjectDeactivated, false, false},
        // Never created, so never subscribed.
        {"AuthoredInactive", Off::AuthoredInactive, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left the state at Play, and entering the same state again raises
        // nothing. Going to Main first makes the later Play a real change.
        GameStateManager::Main();
        ran.clear();
        GameObject* go = CreateInactive(c.name);
        auto* listener = go->AddComponent<GameStateListener>();
        listener->state = GameState::Play;
        listener->listeningOnDisable = c.listeningOnDisable;
        Bind(listener->onStateChanged, "Door", "Open");
        // The fields and the binding are in place by now, so the listener's first callbacks see
        // the final values.
        if (c.off != Off::AuthoredInactive) go->SetActive(true);
        if (c.off == Off::ComponentDisabled) listener->SetEnabled(false);
        if (c.off == Off::ObjectDeactivated) go->SetActive(false);

        GameStateManager::Pause();  // not its state
        EXPECT_TRUE(ran.empty());
        GameStateManager::Play();
        EXPECT_EQ(ran, c.fires ? std::vector<std::string>{"Open"} : std::vector<std::string>{});
        // The old listener must be gone before the next case, or its binding would also write to
        // ran. The frame lets the destruction finish.
        world.engine().Destroy(go);
        world.Frame();
    }
}

// Each of the two components adds one subscription to the static event, whatever it has bound. The
// count must return to its start value after the destroy, and a later Play must not reach the old
// bindings.
TEST_F(ListenerTest, ListenersUnsubscribeWhenDestroyed) {
    const std::size_t before = GameStateManager::OnGameStateChanged.Count();
    Handle<GameObject> go(world.Create("Listeners"));
    auto* one = go->AddComponent<GameStateListener>();
    one->state = GameState::Play;
    Bind(one->onStateChanged, "A", "one");
    auto* many = go->AddComponent<GameStateListeners>();
    many->events.push_back({GameState::Play, {}});
    Bind(many->events.back().action, "B", "many");
    EXPECT_EQ(GameStateManager::OnGameStateChanged.Count(), before + 2);

    world.engine().Destroy(go.get());
    world.Frame();
    EXPECT_EQ(GameStateManager::OnGameStateChanged.Count(), before);
    GameStateManager::Play();
    EXPECT_TRUE(ran.empty());
}

// The first log line comes from the manager and the second from the component, which writes it
// even for Shop, a state with no entry. The third appears only if an entry with something bound
// was found, and it names all of that entry's bindings. For Play only entry 0 runs, so "Hide" must
// be absent.
TEST_F(ListenerTest, TheListOfEntriesRunsTheFirstBoundEntryOfTheNewStateAndLogsIt) {
    auto* listeners = world.Create("HudSwitch")->AddComponent<GameStateListeners>();
    // All entries are made before any binding, so the references passed to Bind stay valid while
    // the list is filled.
    listeners->events.resize(4);
    listeners->events[0].state = GameState::Play;
    Bind(listeners->events[0].action, "Hud", "Show");
    listeners->events[1].state = GameState::Play;  // a second entry for the same state never runs
    Bind(listeners->events[1].action, "Hud", "Hide");
    listeners->events[2].state = GameState::Pause;  // nothing bound: no line, nothing run
    listeners->events[3].state = GameState::Complete;
    Bind(listeners->events[3].action, "Hud", "Hide");
    Bind(listeners->events[3].action, "Confetti", "Play");
    listeners->SetEnabled(false);  // it reacts whether enabled or not

    struct Step {
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*move)();
        std::vector<std::string> lines;
        std::vector<std::string> ran;
    };
    const Step steps[] = {
        {[] { GameStateManager::Play(); },
         {"StateChanged: None --> Play", "HudSwitch Play", "HudSwitch Play BoundEvent[Hud.Show]"},
         {"Show"}},
        {[] { GameStateManager::Pause(); }, {"StateChanged: Play --> Pause", "HudSwitch Pause"}, {}},
        {[] { GameStateManager::Shop(); }, {"StateChanged: Pause --> Shop", "HudSwitch Shop"}, {}},
        {[] { GameStateManager::Complete(); },
         {"StateChanged: Shop --> Complete", "HudSwitch Complete",
          "HudSwitch Complete BoundEvent[Hud.Hide, Confetti.Play]"},
         {"Hide", "Play"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.lines.front());
        world.log().Clear();
        ran.clear();
        step.move();
        EXPECT_EQ(world.log().AllLines(), step.lines);
        EXPECT_EQ(ran, step.ran);
    }
}

// With the option on, activation in Ready runs "Ready", the change to Play runs "Play" although
// the component is disabled, and enabling it again runs "Play" once more for the current state.
// With the option off only the change itself counts, which leaves a single "Play".
TEST_F(ListenerTest, TheListRunsTheCurrentStatesEntryOnEachEnableWhenAsked) {
    for (bool actionOnEnable : {false, true}) {
        SCOPED_TRACE(actionOnEnable ? "actionOnEnable" : "not on enable");
        // The first pass ends in Play, so the state is set back to Ready before the next panel is
        // made.
        GameStateManager::Ready();
        ran.clear();
        GameObject* go = CreateInactive("Panel");
        auto* listeners = go->AddComponent<GameStateListeners>();
        listeners->actionOnEnable = actionOnEnable;
        listeners->events.push_back({GameState::Ready, {}});
        Bind(listeners->events.back().action, "Panel", "Ready");
        listeners->events.push_back({GameState::Play, {}});
        Bind(listeners->events.back().action, "Panel", "Play");

        go->SetActive(true);
        listeners->SetEnabled(false);
        GameStateManager::Play();
        listeners->SetEnabled(true);
        const std::vector<std::string> expected = actionOnEnable
                                                      ? std::vector<std::string>{"Ready", "Play", "Play"}
                                                      : std::vector<std::string>{"Play"};
        EXPECT_EQ(ran, expected);
        // The first pass's panel would otherwise react to the second pass's changes and add
        // entries of its own.
        world.engine().Destroy(go);
        world.Frame();
    }
}

}  // namespace
