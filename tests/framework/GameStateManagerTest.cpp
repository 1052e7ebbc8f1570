// The game-state manager: every transition with and without a manager, the log line and the event.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/GameState.h"
#include "framework/GameStateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Log.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::Handle;
using testing_support::TestWorld;

namespace {

// One raise of the event as a handler saw it.
struct Change {
    GameState current;
    GameState last;
    // A copy of the payload, since the handler only gets a reference. Later changes to the
    // manager's payload do not alter what was recorded here.
    std::any data;
};

// Returns -1 for an empty payload, so tests use other numbers for real ones. A payload that holds
// something other than an int would make any_cast throw.
int PayloadOf(const std::any& data) {
    return data.has_value() ? std::any_cast<int>(data) : -1;
}

// Subscribes for the fixture's lifetime: the event is static and outlives every engine.
class ChangeLog {
  public:
    // The lambda keeps a pointer to this object, so a ChangeLog must stay where it was constructed
    // until its destructor removes the token.
    ChangeLog() {
        token_ = GameStateManager::OnGameStateChanged.Add(
            [this](GameState current, GameState last, const std::any& data) {
                // The change is noted before then runs, so if that action causes another change,
                // this log still lists the two in the order they happened.
                changes.push_back({current, last, data});
                if (then) then();
            });
    }
    // Without this the static event would keep calling into a destroyed object in the tests that
    // follow.
    ~ChangeLog() { GameStateManager::OnGameStateChanged.Remove(token_); }
    std::vector<Change> changes;
    std::function<void()> then;  // runs inside the handler, after the change is noted

  private:
    engine::EventToken token_;
};

// The fixture supplies a world and a change log, but no manager, because several tests are about
// its absence. Tests that need one call AddManager first.
class GameStateManagerTest : public ::testing::Test {
  protected:
    // Optional so that a test can end one engine run and begin another while the event
    // subscription stays in place. It is filled at once, so a test normally finds a running world.
    std::optional<TestWorld> world{std::in_place};
    ChangeLog events;

    GameStateManager* AddManager(const std::string& name = "GameStateManager") {
        return world->Create(name)->AddComponent<GameStateManager>();
    }
    std::vector<std::string> Lines() { return world->log().AllLines(); }
};

// Describes one static transition: how to call it, the state it must enter, whether it passes on a
// payload, and whether it throws when there is no manager.
struct TransitionCase {
    const char* name;
    std::function<void(std::any)> call;  // the payload is ignored by transitions that take none
    GameState entered;
    // When false, the manager must keep the payload it already had.
    bool carriesPayload;
    // When false, a call without a manager must return quietly and change nothing.
    bool throwsWithoutManager;
};

void PrintTo(const TransitionCase& c, std::ostream* os) {
    *os << c.name;
}

// The lambdas give transitions with different parameters one common signature. Main and Revice
// take a bool ahead of the payload and so have two rows each; for Revice it chooses between
// continuing and going back to a checkpoint. Pause is the only row that takes no payload and the
// only one that does not throw without a manager.
const TransitionCase kTransitions[] = {
    {"Main", [](std::any d) { GameStateManager::Main(false, d); }, GameState::Main, true, true},
    {"MainForced", [](std::any d) { GameStateManager::Main(true, d); }, GameState::Main, true, true},
    {"Load", [](std::any d) { GameStateManager::Load(d); }, GameState::Load, true, true},
    {"Init", [](std::any d) { GameStateManager::Init(d); }, GameState::Init, true, true},
    {"Ready", [](std::any d) { GameStateManager::Ready(d); }, GameState::Ready, true, true},
    {"Play", [](std::any d) { GameStateManager::Play(d); }, GameState::Play, true, true},
    {"Pause", [](std::any) { GameStateManager::Pause(); }, GameState::Pause, false, false},
    {"Restart", [](std::any d) { GameStateManager::Restart(d); }, GameState::Restart, true, true},
    {"Revice", [](std::any d) { GameStateManager::Revice(false, d); }, GameState::ReviceContinue, true, true},
    {"ReviceCheckpoint", [](std::any d) { GameStateManager::Revice(true, d); }, GameState::ReviceCheckPoint,
     true, true},
    {"WaitGameOver", [](std::any d) { GameStateManager::WaitGameOver(d); }, GameState::WaitGameOver, true,
     true},
    {"GameOver", [](std::any d) { GameStateManager::GameOver(d); }, GameState::GameOver, true, true},
    {"WaitComplete", [](std::any d) { GameStateManager::WaitComplete(d); }, GameState::WaitComplete, true,
     true},
    {"Complete", [](std::any d) { GameStateManager::Complete(d); }, GameState::Complete, true, true},
    {"Next", [](std::any d) { GameStateManager::Next(d); }, GameState::Next, true, true},
    {"Shop", [](std::any d) { GameStateManager::Shop(d); }, GameState::Shop, true, true},
    {"Other", [](std::any d) { GameStateManager::Other(d); }, GameState::Other, true, true},
};

// Combines the fixture with the table parameter, so both tests below run once for every row.
class Transition : public GameStateManagerTest, public ::testing::WithParamInterface<TransitionCase> {};

// Everything is checked straight after the call with no frame run, so the state, the log line and
// the event must all be finished when the transition returns.
TEST_P(Transition, EntersItsStateLogsAndRaisesBeforeReturning) {
    const TransitionCase& c = GetParam();
    GameStateManager* manager = AddManager();
    GameStateManager::Shop(1);  // a state no case enters from, with a payload of its own
    // The Shop row would otherwise enter the state it is already in, which raises nothing. It
    // starts from Next instead, again with payload 1.
    if (c.entered == GameState::Shop) GameStateManager::Next(1);
    const GameState before = GameStateManager::CurrentState();
    // Drops the changes made while setting up, so only what the tested call causes is compared.
    events.changes.clear();
    world->log().Clear();

    c.call(42);

    std::vector<std::string> expectedLines;
    std::vector<std::pair<GameState, GameState>> expectedChanges;
    // Follows the state each expected change starts from. Forcing Main from Shop gives Shop to
    // None and then None to Main, so the last state afterwards is None and not Shop.
    GameState from = before;
    if (std::string(c.name) == "MainForced") {
        expectedLines.push_back("StateChanged: " + GameStateName(before) + " --> None");
        expectedChanges.push_back({GameState::None, before});
        from = GameState::None;
    }
    expectedLines.push_back("StateChanged: " + GameStateName(from) + " --> " + GameStateName(c.entered));
    expectedChanges.push_back({c.entered, from});

    EXPECT_EQ(GameStateManager::CurrentState(), c.entered);
    EXPECT_EQ(GameStateManager::Last(), from);
    EXPECT_EQ(Lines(), expectedLines);
    // An assertion rather than an expectation, because the loop below indexes both lists by the
    // same number.
    ASSERT_EQ(events.changes.size(), expectedChanges.size());
    for (std::size_t i = 0; i < expectedChanges.size(); ++i) {
        EXPECT_EQ(events.changes[i].current, expectedChanges[i].first);
        EXPECT_EQ(events.changes[i].last, expectedChanges[i].second);
    }
    // The setup left payload 1 and the call offers 42. Pause cannot pass the 42 on, so 1 must
    // still be there, both in the event and in the manager.
    const int payload = c.carriesPayload ? 42 : 1;
    EXPECT_EQ(PayloadOf(events.changes.back().data), payload);
    EXPECT_EQ(PayloadOf(manager->data()), payload);
}

// No manager is added here. Whether the call throws or not, the state must read None and there
// must be no event and no log line.
TEST_P(Transition, WithoutAManagerThrowsTheFixedMessageOrDoesNothing) {
    const TransitionCase& c = GetParam();
    if (c.throwsWithoutManager) {
        try {
            c.call(42);
            // Reached only if the call returned normally. An exception of another type is not
            // caught here, and GoogleTest reports it as a failure.
            ADD_FAILURE() << "no error raised";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), GameStateManager::kMissingManagerMessage);
        }
    } else {
        EXPECT_NO_THROW(c.call(42));
    }
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::None);
    EXPECT_EQ(GameStateManager::Last(), GameState::None);
    EXPECT_TRUE(events.changes.empty());
    EXPECT_TRUE(Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(GameStateManager, Transition, ::testing::ValuesIn(kTransitions),
                         [](const auto& info) { return std::string(info.param.name); });

// Pins each number to its name, so that inserting or reordering a state fails here. The numbers
// run from 0 to 16 without a gap, then jump to 999 for Other.
TEST(GameStateValues, KeepTheirNumbersAndNames) {
    // Scenes store the numbers and log lines carry the names.
    struct Value {
        GameState state;
        int number;
        const char* name;
    };
    const Value values[] = {
        {GameState::None, 0, "None"},
        {GameState::Main, 1, "Main"},
        {GameState::Load, 2, "Load"},
        {GameState::Init, 3, "Init"},
        {GameState::Ready, 4, "Ready"},
        {GameState::Play, 5, "Play"},
        {GameState::Pause, 6, "Pause"},
        {GameState::ReviceContinue, 7, "ReviceContinue"},
        {GameState::ReviceCheckPoint, 8, "ReviceCheckPoint"},
        {GameState::WaitGameOver, 9, "WaitGameOver"},
        {GameState::GameOver, 10, "GameOver"},
        {GameState::WaitComplete, 11, "WaitComplete"},
        {GameState::Complete, 12, "Complete"},
        {GameState::Restart, 13, "Restart"},
        {GameState::Next, 14, "Next"},
        {GameState::Shop, 15, "Shop"},
        {GameState::Tutorial, 16, "Tutorial"},
        {GameState::Other, 999, "Other"},
    };
    for (const Value& v : values) {
        EXPECT_EQ(static_cast<int>(v.state), v.number) << v.name;
        EXPECT_EQ(GameStateName(v.state), v.name);
    }
    // 17 is the first number after Tutorial with no state of its own.
    EXPECT_EQ(GameStateName(static_cast<GameState>(17)), "17") << "an unnamed value prints as its number";
}

// Six calls after the setup cause only two raises, Play to Main and Main to Pause. The repeats
// swap the payload or, for Pause, do nothing, and they leave the last state alone: it is still
// Main after the second Pause.
TEST_F(GameStateManagerTest, TheSameStateAgainOnlyReplacesThePayload) {
    GameStateManager* manager = AddManager();
    GameStateManager::Play(1);
    events.changes.clear();
    world->log().Clear();

    GameStateManager::Play(2);
    EXPECT_EQ(PayloadOf(manager->data()), 2);
    GameStateManager::Main(false, 3);
    GameStateManager::Main(false, 4);
    EXPECT_EQ(PayloadOf(manager->data()), 4);
    GameStateManager::Pause();
    GameStateManager::Pause();
    EXPECT_EQ(PayloadOf(manager->data()), 4) << "Pause keeps the payload";

    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"StateChanged: Play --> Main", "StateChanged: Main --> Pause"}));
    ASSERT_EQ(events.changes.size(), 2u);
    // The event was raised with 3. The later 4 replaced the manager's payload without a raise.
    EXPECT_EQ(PayloadOf(events.changes[0].data), 3);
    EXPECT_EQ(GameStateManager::Last(), GameState::Main);
}

// Passing through None makes entering Main a change even when Main is already current. The first
// raise still carries the old payload 1, because the new one, 2, is taken over only with the
// second step.
TEST_F(GameStateManagerTest, ForcedMainWhileInMainRaisesTwiceWithOldThenNewPayload) {
    AddManager();
    GameStateManager::Main(false, 1);
    events.changes.clear();
    world->log().Clear();

    GameStateManager::Main(true, 2);
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"StateChanged: Main --> None", "StateChanged: None --> Main"}));
    ASSERT_EQ(events.changes.size(), 2u);
    EXPECT_EQ(events.changes[0].current, GameState::None);
    EXPECT_EQ(events.changes[0].last, GameState::Main);
    EXPECT_EQ(PayloadOf(events.changes[0].data), 1);
    EXPECT_EQ(events.changes[1].current, GameState::Main);
    EXPECT_EQ(events.changes[1].last, GameState::None);
    EXPECT_EQ(PayloadOf(events.changes[1].data), 2);
}

// These are the member functions a scene can bind to. They are called through member pointers on
// the manager and must end up in the same states as the static calls.
TEST_F(GameStateManagerTest, ButtonBindingsForwardWithAnEmptyPayload) {
    struct Case {
        const char* name;
        void (GameStateManager::*press)();
        GameState entered;
    };
    const Case cases[] = {
        {"SetLoad", &GameStateManager::SetLoad, GameState::Load},
        {"SetInit", &GameStateManager::SetInit, GameState::Init},
        {"SetPlay", &GameStateManager::SetPlay, GameState::Play},
        {"SetRestart", &GameStateManager::SetRestart, GameState::Restart},
        {"SetGameOver", &GameStateManager::SetGameOver, GameState::GameOver},
        {"SetComplete", &GameStateManager::SetComplete, GameState::Complete},
    };
    GameStateManager* manager = AddManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts a payload in place before each press. Without it, an empty payload afterwards would
        // prove nothing.
        GameStateManager::Shop(7);
        (manager->*c.press)();
        EXPECT_EQ(GameStateManager::CurrentState(), c.entered);
        EXPECT_FALSE(manager->data().has_value());
    }
    GameStateManager::Shop(7);
    manager->SetRevice(true);
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::ReviceCheckPoint);
    // With no argument it continues and does not go back to the checkpoint.
    manager->SetRevice();
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::ReviceContinue);
    manager->SetReady(5);
    EXPECT_EQ(PayloadOf(manager->data()), 5) << "SetReady passes its own payload";
    // The plain call enters Main first, so the forced one that follows starts from Main and has to
    // go through None.
    manager->SetMain();
    manager->SetMain(true);
    EXPECT_EQ(GameStateManager::Last(), GameState::None) << "forced through None";
    EXPECT_FALSE(manager->data().has_value());
}

// The test does nothing to protect the first manager, yet it must outlive the scene load with its
// state and payload. The manager built by the new scene has to give way.
TEST_F(GameStateManagerTest, ALaterManagerRemovesItselfAndTheFirstKeepsItsStateAcrossLoads) {
    world->engine().RegisterScene("City", [](engine::Scene&) {
        engine::Engine::Current()->CreateGameObject("LateManager")->AddComponent<GameStateManager>();
    });
    Handle<GameStateManager> first(AddManager());
    GameStateManager::Play(9);

    world->engine().LoadSceneImmediate("City");
    // The second manager is counted only after a frame, which gives its removal time to finish.
    world->Frame();
    EXPECT_TRUE(first);
    EXPECT_EQ(world->engine().FindObjectsOfType<GameStateManager>().size(), 1u);
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Play);
    EXPECT_EQ(PayloadOf(first->data()), 9);
    // Called without a payload, so the 9 is replaced by an empty one. The last state is Play,
    // which shows that the first manager carried on from where it was.
    GameStateManager::Complete();
    EXPECT_EQ(first->data().has_value(), false);
    EXPECT_EQ(GameStateManager::Last(), GameState::Play);
}

// The state is set and the line is logged before handlers run, so an exception from a handler
// reaches the caller but does not undo the change.
TEST_F(GameStateManagerTest, AHandlersErrorReachesTheCallerAfterTheChange) {
    AddManager();
    events.then = [] { throw std::runtime_error("listener broke"); };
    EXPECT_THROW(GameStateManager::Play(), std::runtime_error);
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Play);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"StateChanged: None --> Play"}));
}

TEST_F(GameStateManagerTest, AHandlerMayMoveOnAndEveryHandlerSeesItsOwnChange) {
    AddManager();
    // Handlers run in the order they were added, and this test depends on that: events must move
    // on before second has heard of the first change.
    ChangeLog second;  // subscribed after the one that moves on
    events.then = [&] {
        // The check stops the recursion. The handler also runs for the nested raise, where the
        // state is already Complete, and then does nothing.
        if (GameStateManager::CurrentState() == GameState::WaitComplete) GameStateManager::Complete(2);
    };
    // The first handler answers by entering Complete, and that raise runs to its end for both logs
    // before the outer one goes on. So second hears Complete with payload 2 first and WaitComplete
    // with payload 1 after it, although the final state is Complete.
    GameStateManager::WaitComplete(1);

    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Complete);
    ASSERT_EQ(second.changes.size(), 2u);
    EXPECT_EQ(second.changes[0].current, GameState::Complete) << "the nested change reached it first";
    EXPECT_EQ(second.changes[1].current, GameState::WaitComplete);
    EXPECT_EQ(PayloadOf(second.changes[1].data), 1) << "the outer raise keeps its own payload";
}

// State lives with the manager and not in the static functions. Once the world is gone the state
// reads None and Play throws again, and a manager in the new world knows nothing of the earlier
// Play.
TEST_F(GameStateManagerTest, EachEngineRunStartsWithoutAManager) {
    AddManager();
    GameStateManager::Play();
    world.reset();
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::None);
    EXPECT_THROW(GameStateManager::Play(), std::runtime_error);

    world.emplace();
    AddManager();
    GameStateManager::Main();
    EXPECT_EQ(GameStateManager::Last(), GameState::None) << "a new manager starts from None";
}

}  // namespace
