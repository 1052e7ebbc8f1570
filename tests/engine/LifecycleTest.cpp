// Order of lifecycle callbacks across the structural changes game code makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Handle.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestWorld.h"

using testing_support::Journal;
using testing_support::Recorder;
using testing_support::TestWorld;

namespace {

// Checks which lifecycle callbacks components receive, and in what order, while objects are
// created, switched on and off, destroyed or carried across a scene load. Each table row pairs an
// action with the exact journal it must leave, and one parameterised test runs it in a fresh
// TestWorld, so rows share no state. Recorder components write "name.Callback" entries, and
// actions add markers of their own to show when a callback ran relative to the calling code. The
// separate tests cover handles, lookups, exceptions, prefabs and engines outside play mode.
struct OrderCase {
    const char* name;
    std::function<void(TestWorld&, std::shared_ptr<Journal>)> act;
    // Compared with the whole journal, so an extra or repeated callback fails a row just as a
    // missing one does.
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OrderCase. Failure output then shows the row's name instead of raw bytes.
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class LifecycleOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(LifecycleOrder, CallbacksRunInTheDocumentedOrder) {
    TestWorld world;
    auto journal = std::make_shared<Journal>();
    GetParam().act(world, journal);
    EXPECT_EQ(*journal, GetParam().expected);
}

const OrderCase kOrderCases[] = {
    {"AddToActiveObject",
     [](TestWorld& w, auto j) {
         auto* go = w.Create("a");
         go->AddComponent<Recorder>(j, "a");
         j->push_back("added");
         // Two frames are run so that a second Start would show up as an extra entry.
         w.Frames(2);
     },
     {"a.Awake", "a.OnEnable", "added", "a.Start"}},
    {"AddToInactiveThenActivate",
     [](TestWorld& w, auto j) {
         auto* go = w.Create("a");
         go->SetActive(false);
         go->AddComponent<Recorder>(j, "a");
         // A whole frame passes without an entry: on an inactive object even Awake is held back
         // until activation, and then it runs inside SetActive.
         w.Frame();
         j->push_back("activate");
         go->SetActive(true);
         j->push_back("activated");
         w.Frame();
     },
     {"activate", "a.Awake", "a.OnEnable", "activated", "a.Start"}},
    {"DisableEnableComponent",
     [](TestWorld& w, auto j) {
         auto* r = w.Create("a")->AddComponent<Recorder>(j, "a");
         w.Frame();
         r->SetEnabled(false);
         // Repeating the current state does nothing, so the journal has one OnDisable. Enabling
         // again brings a second OnEnable but no second Start.
         r->SetEnabled(false);
         r->SetEnabled(true);
         w.Frame();
     },
     {"a.Awake", "a.OnEnable", "a.Start", "a.OnDisable", "a.OnEnable"}},
    {"DisabledBeforeFirstFrameStartsOnlyWhenEnabled",
     [](TestWorld& w, auto j) {
         auto* r = w.Create("a")->AddComponent<Recorder>(j, "a");
         r->SetEnabled(false);
         // Start was still due when the component was switched off. It must not run in these two
         // frames, and must not be lost either: it follows in the first frame after enabling.
         w.Frames(2);
         j->push_back("enable");
         r->SetEnabled(true);
         w.Frames(2);
     },
     {"a.Awake", "a.OnEnable", "a.OnDisable", "enable", "a.OnEnable", "a.Start"}},
    {"DeactivateParentParentFirst",
     [](TestWorld& w, auto j) {
         auto* p = w.Create("p");
         auto* c1 = w.Create("c1", &p->transform());
         auto* c2 = w.Create("c2", &p->transform());
         p->AddComponent<Recorder>(j, "p");
         c1->AddComponent<Recorder>(j, "c1");
         c2->AddComponent<Recorder>(j, "c2");
         w.Frame();
         j->clear();
         // The change travels from the parent down, then through the children in sibling order.
         // Switching back on uses the same order, not the reverse.
         p->SetActive(false);
         p->SetActive(true);
     },
     {"p.OnDisable", "c1.OnDisable", "c2.OnDisable", "p.OnEnable", "c1.OnEnable", "c2.OnEnable"}},
    {"InactiveChildStaysAsleepWhenParentActivates",
     [](TestWorld& w, auto j) {
         auto* p = w.Create("p");
         auto* c = w.Create("c", &p->transform());
         // Switched off by its own flag, before the recorder is added. Toggling the parent leaves
         // that flag alone, so Awake waits until the child itself is switched on.
         c->SetActive(false);
         c->AddComponent<Recorder>(j, "c");
         p->SetActive(false);
         p->SetActive(true);
         j->push_back("child on");
         c->SetActive(true);
     },
     {"child on", "c.Awake", "c.OnEnable"}},
    {"DestroyDuringUpdateIsDeferredToFrameEnd",
     [](TestWorld& w, auto j) {
         auto* go = w.Create("a");
         // The extra true makes the recorder log Update and LateUpdate as well; rows without it
         // expect no per-frame entries.
         auto* r = go->AddComponent<Recorder>(j, "a", true);
         w.Frame();
         j->clear();
         r->onUpdate = [&w, j](Recorder& self) {
             // The request only marks the object: its LateUpdate still runs in this frame, and
             // OnDisable and OnDestroy follow at the frame's end. The second frame shows that
             // nothing comes after them.
             w.engine().Destroy(&self.gameObject());
             j->push_back("destroy requested");
         };
         w.Frame();
         w.Frame();
     },
     {"a.Update", "destroy requested", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}},
    {"ComponentAddedDuringAwakeGetsItsOwnCallbacks",
     [](TestWorld& w, auto j) {
         auto* go = w.Create("a");
         auto* r = go->AddComponent<Recorder>(j, "a");
         (void)r;
         // With the object inactive, b does not wake inside AddComponent, which leaves time to set
         // its onAwake hook before activation.
         go->SetActive(false);
         auto* r2 = go->AddComponent<Recorder>(j, "b");
         // The object is already active when b wakes, so c gets Awake and OnEnable at once, nested
         // between b's own two. Start follows the order of enabling, hence a, c, b.
         r2->onAwake = [j](Recorder& self) { self.gameObject().AddComponent<Recorder>(j, "c"); };
         go->SetActive(true);
         w.Frame();
     },
     {"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "b.Awake", "c.Awake", "c.OnEnable", "b.OnEnable",
      "a.Start", "c.Start", "b.Start"}},
    {"ComponentCreatedDuringStartStartsNextFrame",
     [](TestWorld& w, auto j) {
         auto* r = w.Create("a")->AddComponent<Recorder>(j, "a");
         // b wakes and is enabled inside a's Start, but its own Start is not squeezed into the
         // running frame.
         r->onStart = [&w, j](Recorder&) { w.Create("b")->AddComponent<Recorder>(j, "b"); };
         w.Frame();
         j->push_back("frame 1 done");
         w.Frame();
     },
     {"a.Awake", "a.OnEnable", "a.Start", "b.Awake", "b.OnEnable", "frame 1 done", "b.Start"}},
    {"SurvivorKeepsRunningAcrossSceneLoad",
     [](TestWorld& w, auto j) {
         w.engine().RegisterScene("Next", [j](engine::Scene&) {
             engine::Engine::Current()->CreateGameObject("n")->AddComponent<Recorder>(j, "n");
         });
         auto* keep = w.Create("keep");
         keep->AddComponent<Recorder>(j, "keep");
         w.engine().DontDestroyOnLoad(keep);
         w.Create("gone")->AddComponent<Recorder>(j, "gone");
         w.Frame();
         j->clear();
         // The old scene is torn down before the new one is built, so gone's last entries precede
         // n's first. Nothing from keep may appear: the load neither disables it nor starts it
         // again.
         w.engine().LoadSceneImmediate("Next");
         w.Frame();
     },
     {"gone.OnDisable", "gone.OnDestroy", "n.Awake", "n.OnEnable", "n.Start"}},
};

// These names become part of the test names, so each row's name must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Engine, LifecycleOrder, ::testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Lifecycle, DestroyedReferencesTestEmptyAfterTheFrame) {
    TestWorld world;
    auto journal = std::make_shared<Journal>();
    auto* parent = world.Create("p");
    auto* child = world.Create("c", &parent->transform());
    // Handles are used because they test empty once their target is destroyed, while the raw
    // pointers above would be left dangling after the frame.
    engine::Handle<engine::GameObject> hp(parent), hc(child);
    engine::Handle<Recorder> hr(child->AddComponent<Recorder>(journal, "c"));

    world.engine().Destroy(parent);
    EXPECT_TRUE(hp && hc && hr) << "still alive until the end of the frame";
    world.Frame();
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hc) << "children go with their parent";
    EXPECT_FALSE(hr);
    EXPECT_EQ(world.engine().ObjectCount(), 0u);
}

TEST(Lifecycle, DestroyingOnlyAComponentKeepsTheObject) {
    TestWorld world;
    auto journal = std::make_shared<Journal>();
    auto* go = world.Create("a");
    engine::Handle<Recorder> r(go->AddComponent<Recorder>(journal, "a"));
    world.Frame();
    // Passing the component instead of its object removes just that component, at the end of the
    // frame, so go stays valid for the lookup below.
    world.engine().Destroy(r.get());
    world.Frame();
    EXPECT_FALSE(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(*journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.OnDisable", "a.OnDestroy"}));
}

// Looks up the object's recorder when it is destroyed, after the recorder before it was.
class LateLooker : public engine::Component {
  public:
    // The pointer is kept until OnDestroy writes through it, so the caller's variable must outlive
    // the component.
    explicit LateLooker(Recorder** seen) : seen_(seen) {}

  protected:
    void OnDestroy() override { *seen_ = gameObject().GetComponent<Recorder>(); }

  private:
    Recorder** seen_;
};

TEST(Lifecycle, ComponentLookupsFollowEveryAddAndRemoval) {
    TestWorld world;
    auto journal = std::make_shared<Journal>();
    auto* go = world.Create("a");
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    auto* first = go->AddComponent<Recorder>(journal, "first");
    EXPECT_EQ(go->GetComponent<Recorder>(), first) << "a miss is not remembered past an add";
    auto* second = go->AddComponent<Recorder>(journal, "second");
    // With two matches the one added first wins; second is found only after first is gone.
    EXPECT_EQ(go->GetComponent<Recorder>(), first);
    world.Frame();
    world.engine().Destroy(first);
    EXPECT_EQ(go->GetComponent<Recorder>(), first) << "a deferred destroy acts at the end of the frame";
    world.Frame();
    EXPECT_EQ(go->GetComponent<Recorder>(), second);
    // Unlike Destroy, this takes effect before the call returns, so no frame is needed before the
    // next lookup.
    world.engine().DestroyImmediate(second);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);

    // While an object is torn down, a component destroyed after another no longer finds it.
    auto* other = world.Create("b");
    auto* recorder = other->AddComponent<Recorder>(journal, "b");
    // Starts out non-null, so the final null proves that OnDestroy ran and that its lookup found
    // nothing.
    Recorder* seen = recorder;
    // Has to be added after the recorder: the teardown reaches components in the order they were
    // added, and the lookup must come second.
    other->AddComponent<LateLooker>(&seen);
    ASSERT_EQ(other->GetComponent<Recorder>(), recorder);
    world.engine().Destroy(other);
    world.Frame();
    EXPECT_EQ(seen, nullptr);
}

TEST(Lifecycle, ObjectDestroyedBeforeItsFirstFrameNeverStarts) {
    TestWorld world;
    auto journal = std::make_shared<Journal>();
    auto* go = world.Create("a");
    go->AddComponent<Recorder>(journal, "a");
    world.engine().Destroy(go);
    world.Frames(2);
    // Awake and OnEnable had already run inside AddComponent, so their counterparts are owed. Only
    // Start is dropped, though two frames pass.
    EXPECT_EQ(*journal, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST(Lifecycle, NeverAwokenComponentGetsNoDestroyCallback) {
    TestWorld world;
    auto journal = std::make_shared<Journal>();
    auto* go = world.Create("a");
    go->SetActive(false);
    go->AddComponent<Recorder>(journal, "a");
    // The recorder never woke because its object was inactive, so there is nothing for OnDestroy
    // to undo and the journal stays empty.
    world.engine().Destroy(go);
    world.Frame();
    EXPECT_TRUE(journal->empty());
}

TEST(Lifecycle, ApplicationPauseReachesComponentsOfActiveObjects) {
    TestWorld world;
    auto journal = std::make_shared<Journal>();
    world.Create("on")->AddComponent<Recorder>(journal, "on");
    auto* off = world.Create("off");
    off->AddComponent<Recorder>(journal, "off");
    off->SetActive(false);
    // Clears the set-up entries, including off's OnDisable, so that only the pause and resume
    // calls are compared.
    journal->clear();
    world.engine().SetApplicationPaused(true);
    world.engine().SetApplicationPaused(false);
    EXPECT_EQ(*journal, (Journal{"on.Pause", "on.Resume"}));
}

TEST(Lifecycle, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    TestWorld world;
    auto journal = std::make_shared<Journal>();
    auto* a = world.Create("a")->AddComponent<Recorder>(journal, "a", true);
    world.Create("b")->AddComponent<Recorder>(journal, "b", true);
    world.Frame();
    journal->clear();
    a->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    world.Frame();
    // The recorder logs a.Update before calling the hook that throws. The exception ends that one
    // callback: b still gets its Update, and a its LateUpdate in the same frame.
    EXPECT_EQ(*journal, (Journal{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
    EXPECT_EQ(world.log().Lines(engine::LogLevel::Exception).size(), 1u);
}

TEST(Lifecycle, FindSkipsInactiveAndDestroyedObjects) {
    TestWorld world;
    auto journal = std::make_shared<Journal>();
    auto* inactive = world.Create("x");
    inactive->AddComponent<Recorder>(journal, "x");
    inactive->SetActive(false);
    auto* dying = world.Create("x");
    dying->AddComponent<Recorder>(journal, "x");
    // No frame follows, so this object still exists during the lookups below, and they have to
    // skip it because its destruction is pending.
    world.engine().Destroy(dying);
    auto* live = world.Create("x");
    auto* liveRec = live->AddComponent<Recorder>(journal, "x");
    live->SetTag("Player");

    EXPECT_EQ(world.engine().FindObjectOfType<Recorder>(), liveRec);
    EXPECT_EQ(engine::GameObject::Find("x"), live);
    EXPECT_EQ(engine::GameObject::FindWithTag("Player"), live);
    // The true argument lets inactive objects in, which gives the switched-off one and the live
    // one. The dying one is left out even here.
    EXPECT_EQ(world.engine().FindObjectsOfType<Recorder>(true).size(), 2u);
}

TEST(Lifecycle, PrefabCopiesAreBuiltWholeBeforeTheirCallbacks) {
    TestWorld world;
    auto journal = std::make_shared<Journal>();
    // The builder runs inside Instantiate with callbacks held back until it returns. That is why
    // "built" comes first, and why hooks set in here are in place before any Awake.
    engine::Prefab car("Car", [journal](engine::GameObject& root) {
        root.AddComponent<Recorder>(journal, "root");
        auto* wheel = root.engine().CreateGameObject("Wheel", &root.transform());
        auto* r = wheel->AddComponent<Recorder>(journal, "wheel");
        // The wheel's Awake sees the root already holding its component.
        r->onAwake = [journal](Recorder& self) {
            bool found = self.gameObject().GetComponentInParent<Recorder>() != nullptr;
            journal->push_back(found ? "parent found" : "parent missing");
        };
        journal->push_back("built");
    });
    auto* copy = world.engine().Instantiate(car, {1, 2, 3}, engine::Quaternion::identity());
    EXPECT_EQ(copy->name(), "Car(Clone)");
    EXPECT_EQ(copy->transform().position(), (engine::Vector3{1, 2, 3}));
    // After the build the root's component is woken and enabled first, then the wheel's, so a
    // child can rely on components above it.
    EXPECT_EQ(*journal, (Journal{"built", "root.Awake", "root.OnEnable", "wheel.Awake", "parent found",
                                 "wheel.OnEnable"}));
}

TEST(Lifecycle, InactiveTemplateMakesCopiesThatWaitForActivation) {
    TestWorld world;
    auto journal = std::make_shared<Journal>();
    engine::Prefab coin("Coin", [journal](engine::GameObject& root) {
        root.AddComponent<Recorder>(journal, "coin");
        // Takes effect before the held callbacks are released, so the copy does not wake, even
        // though the recorder was added while the root was active.
        root.SetActive(false);
    });
    auto* a = world.engine().Instantiate(coin);
    world.Frame();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(journal->empty());
    a->SetActive(true);
    EXPECT_EQ(*journal, (Journal{"coin.Awake", "coin.OnEnable"}));
}

// Destroys its own object from its creation callback, as a duplicate singleton does.
class DestroysOwnObject : public engine::Component {
  protected:
    void Awake() override { gameObject().engine().Destroy(&gameObject()); }
};

TEST(Lifecycle, OutsidePlayModeACreationCallbackMayDestroyItsOwnObjectAtOnce) {
    // Each way a creation callback can run: inside AddComponent, at a later activation, after a scene build.
    const char* const paths[] = {"AddComponent", "Activation", "SceneBuild"};
    for (std::string path : paths) {
        SCOPED_TRACE(path);
        // Outside play mode Destroy acts at once instead of at the end of the frame, so the object
        // vanishes during its own Awake.
        TestWorld world(engine::EngineConfig{.playMode = false});
        auto journal = std::make_shared<Journal>();
        engine::Handle<engine::GameObject> doomed, neighbour;
        auto build = [&] {
            doomed = world.Create("doomed");
            if (path == "Activation") doomed->SetActive(false);
            engine::Component* added = doomed->AddComponent<DestroysOwnObject>();
            if (path == "AddComponent") {
                EXPECT_EQ(added, nullptr) << "nothing to hand back";
            }
            // Gone already on the AddComponent path. On the other two the object still exists, and
            // this recorder queues up behind the component that will destroy it.
            if (doomed) doomed->AddComponent<Recorder>(journal, "after");
            neighbour = world.Create("neighbour");
            neighbour->AddComponent<Recorder>(journal, "n");
        };
        if (path == "SceneBuild") {
            world.engine().RegisterScene("S", [&](engine::Scene&) { build(); });
            world.engine().LoadSceneImmediate("S");
        } else {
            build();
            // Only the activation path gets here with a live object; switching it on runs the
            // Awake that destroys it.
            if (doomed) doomed->SetActive(true);
        }
        EXPECT_FALSE(doomed);
        EXPECT_TRUE(neighbour);
        EXPECT_EQ(std::count(journal->begin(), journal->end(), "after.Awake"), 0) << "gone before its turn";
        // The destruction in the middle of the callbacks must neither skip the neighbour nor wake
        // it twice.
        EXPECT_EQ(std::count(journal->begin(), journal->end(), "n.Awake"), 1);
    }
}

}  // namespace
