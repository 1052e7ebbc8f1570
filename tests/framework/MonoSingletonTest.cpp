// The find-or-create singleton bases: first use, scene copies, early lookups, forgetting, fresh engines.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/MonoSingleton.h"
#include "framework/PersistentMonoSingleton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Handle.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::Handle;
using Korvath::Base::Singleton::MonoSingleton;
using Korvath::Base::Singleton::PersistentMonoSingleton;
using testing_support::TestWorld;

namespace Korvath::Base::Testing {

// Journals every hook with the status it saw, so tests can tell how often and in which order they ran.
template <class Base>
class HookJournal : public Base {
  public:
    // Entries stand in call order, so comparing the whole vector checks the order and also that no
    // hook ran twice. With status 2, the creation hook leaves "Created@2".
    std::vector<std::string> calls;

  protected:
    void OnMonoSingletonCreated() override { Note("Created"); }
    void OnInitializing() override {
        // The base's own step runs before the note, so this override adds to it instead of
        // replacing it.
        Base::OnInitializing();
        Note("Initializing");
    }
    void OnInitialized() override { Note("Initialized"); }
    void ClearSingleton() override { Note("Clear"); }

  private:
    void Note(const char* hook) {
        // The status is inherited from a base that depends on the template parameter, so this-> is
        // needed for the compiler to find the name.
        calls.push_back(std::string(hook) + "@" +
                        std::to_string(static_cast<int>(this->initializationStatus)));
    }
};

// A long-lived service, as the ads, analytics and attribution services are.
class PersistentService : public HookJournal<PersistentMonoSingleton<PersistentService>> {
  public:
    static constexpr std::string_view kQualifiedTypeName = "Korvath::Base::Testing::PersistentService";
};

// A singleton that lives with its scene.
class SceneService : public HookJournal<MonoSingleton<SceneService>> {
  public:
    static constexpr std::string_view kQualifiedTypeName = "Korvath::Base::Testing::SceneService";
};

}  // namespace Korvath::Base::Testing

using Korvath::Base::Testing::PersistentService;
using Korvath::Base::Testing::SceneService;

namespace {

// The status each hook saw: 1 is Initializing, 2 Initialized.
const std::vector<std::string> kCreatedHooks = {"Initializing@1", "Initialized@2", "Created@2"};
const std::vector<std::string> kPlacedHooks = {"Initializing@1", "Initialized@2"};

// Checked at compile time: the short name is the last segment only, without
// "Korvath::Base::Testing::". Created objects are looked up by it.
static_assert(SingletonTypeName<PersistentService>::shortName == "PersistentService");
static_assert(SingletonTypeName<PersistentService>::qualified == "Korvath::Base::Testing::PersistentService");

// Reads the singleton from its own creation callback, the way another service in the same scene might.
template <class T>
class EarlyReader : public engine::Component {
  public:
    T* seen = nullptr;
    // Starts as true, the opposite of what the test expects, so a callback that never ran can't
    // pass for a correct reading.
    bool seenInitialized = true;

  protected:
    // The result is dereferenced unchecked, so a scene using this reader must let T::Instance()
    // find or make an instance.
    void Awake() override {
        seen = T::Instance();
        seenInitialized = seen->IsInitialized();
    }
};

// Runs each test below once per service type. Where the two differ, the expectation is written in
// terms of kPersistent instead of in separate tests.
template <class T>
class MonoSingletonFamily : public ::testing::Test {
  protected:
    // Any type other than PersistentService counts as scene-bound, so a further persistent type in
    // ServiceTypes would need this condition extended.
    static constexpr bool kPersistent = std::is_same_v<T, PersistentService>;
    // Optional so that a test can end one engine run and start another in its own body; in_place
    // builds the first world before the body begins.
    std::optional<TestWorld> world{std::in_place};

    // The callback is copied into the builder, but the tests' lambdas capture locals by reference,
    // so the scene must be loaded while those locals still exist.
    void RegisterScene(const std::string& name, std::function<void()> build) {
        world->engine().RegisterScene(name, [build](engine::Scene&) { build(); });
    }
    static std::string ShortName() { return std::string(SingletonTypeName<T>::shortName); }
    static GameObject* CreateInScene(const std::string& name, engine::Transform* parent = nullptr) {
        return engine::Engine::Current()->CreateGameObject(name, parent);
    }
};

using ServiceTypes = ::testing::Types<PersistentService, SceneService>;
TYPED_TEST_SUITE(MonoSingletonFamily, ServiceTypes);

TYPED_TEST(MonoSingletonFamily, FirstUseCreatesAnInitialisedObjectNamedAfterTheType) {
    this->RegisterScene("Next", [] {});
    // Shows that the object checked below comes from Instance() and was not there before.
    ASSERT_EQ(GameObject::Find(this->ShortName()), nullptr);

    TypeParam* first = TypeParam::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), this->ShortName());
    EXPECT_TRUE(first->IsInitialized());
    EXPECT_EQ(first->calls, kCreatedHooks);
    EXPECT_EQ(TypeParam::Instance(), first);
    EXPECT_EQ(first->calls, kCreatedHooks) << "a second Instance runs no hook";
    EXPECT_EQ(first->gameObject().scene()->isPersistent(), this->kPersistent);

    // A scene-bound instance goes with the load and leaves the raw pointer dangling, so survival
    // is read from the handle and `first` is not used again.
    Handle<TypeParam> kept(first);
    this->world->engine().LoadSceneImmediate("Next");
    EXPECT_EQ(static_cast<bool>(kept), this->kPersistent) << "persistent ones survive a scene load";

    // A scene singleton whose scene went is made again by the next use.
    TypeParam* after = TypeParam::Instance();
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(after->IsInitialized());
    // Only the scene-bound type gives a new object here, whose own journal must hold one full
    // creation sequence. The persistent one is still the kept instance.
    if (!this->kPersistent) {
        EXPECT_EQ(after->calls, kCreatedHooks);
    }
    EXPECT_EQ(this->world->engine().template FindObjectsOfType<TypeParam>().size(), 1u);
}

TYPED_TEST(MonoSingletonFamily, ACopyPlacedInALaterSceneRemovesItsWholeObject) {
    TypeParam* first = TypeParam::Instance();
    // Loading "City" would take a scene-bound original away and leave the copy without a rival.
    // Keeping it by hand puts both types in the same situation.
    if (!this->kPersistent) this->world->engine().DontDestroyOnLoad(&first->gameObject());
    Handle<GameObject> copy, copyChild;
    this->RegisterScene("City", [&] {
        copy = this->CreateInScene("Copy");
        copy->template AddComponent<TypeParam>();
        copyChild = this->CreateInScene("CopyChild", &copy->transform());
    });
    // Emptied here so that the check at the end sees only lines logged by the load and the copy's
    // removal.
    this->world->log().Clear();

    this->world->engine().LoadSceneImmediate("City");
    ASSERT_TRUE(copy) << "removed at the end of the frame, not at once";
    EXPECT_TRUE(copy->IsDestroyRequested());
    EXPECT_EQ(copy->template GetComponent<TypeParam>()->calls, std::vector<std::string>{})
        << "the copy never initialises";
    // The requested removal is carried out during this frame, so the handles are tested for
    // emptiness only after it.
    this->world->Frame();

    EXPECT_FALSE(copy);
    EXPECT_FALSE(copyChild) << "the whole object goes, children included";
    EXPECT_EQ(TypeParam::Instance(), first);
    EXPECT_EQ(first->calls, kCreatedHooks);
    EXPECT_TRUE(this->world->log().AllLines().empty()) << "a duplicate goes silently";
}

// The reader's lookup records an instance that has not woken yet. When that instance then wakes,
// it must not take itself for a duplicate, and it must still initialise, giving "Initializing@1"
// and "Initialized@2" once each.
TYPED_TEST(MonoSingletonFamily, ALookupBeforeTheSceneInstanceWokeKeepsItAndInitialisesItOnce) {
    Handle<EarlyReader<TypeParam>> reader;
    Handle<TypeParam> placed;
    this->RegisterScene("City", [&] {
        // The reader comes first in the hierarchy, so its creation callback runs before the service's.
        reader = this->CreateInScene("Reader")->template AddComponent<EarlyReader<TypeParam>>();
        placed = this->CreateInScene("Placed")->template AddComponent<TypeParam>();
    });
    this->world->engine().LoadSceneImmediate("City");

    ASSERT_TRUE(reader && placed);
    EXPECT_EQ(reader->seen, placed.get());
    EXPECT_FALSE(reader->seenInitialized) << "not initialised until its own creation callback";
    EXPECT_FALSE(placed->IsDestroyRequested()) << "the scene instance keeps its object";
    this->world->Frame();

    ASSERT_TRUE(placed);
    EXPECT_EQ(TypeParam::Instance(), placed.get());
    EXPECT_TRUE(placed->IsInitialized());
    EXPECT_EQ(placed->calls, kPlacedHooks) << "found, not created: no creation hook; initialised once";
    EXPECT_EQ(GameObject::Find(this->ShortName()), nullptr) << "nothing was created";
    EXPECT_EQ(placed->gameObject().scene()->isPersistent(), this->kPersistent);
}

TYPED_TEST(MonoSingletonFamily, ForgettingTheInstanceFindsTheSameLiveObjectAgain) {
    struct Case {
        const char* name;
        // Lambdas without captures convert to plain function pointers; TypeParam is a type and
        // needs no capture.
        void (*forgetAndFind)();
    };
    // Both rows must end alike: CreateInstance alone has to forget the recorded instance and
    // search again, as DestroyInstance followed by Instance does.
    const Case cases[] = {
        {"DestroyInstanceThenInstance",
         [] {
             TypeParam::DestroyInstance();
             TypeParam::Instance();
         }},
        {"CreateInstance", [] { TypeParam::CreateInstance(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own engine run; otherwise the second would meet the first one's
        // instance with "Clear@2" already in its journal.
        this->world.reset();
        this->world.emplace();
        TypeParam* first = TypeParam::Instance();
        c.forgetAndFind();
        EXPECT_EQ(TypeParam::Instance(), first);
        EXPECT_TRUE(first->IsInitialized()) << "forgetting keeps the status";
        std::vector<std::string> expected = kCreatedHooks;
        // The status is still 2 when the clearing hook runs, and finding the object again adds
        // nothing, so the journal holds three creation entries plus this one.
        expected.push_back("Clear@2");
        EXPECT_EQ(first->calls, expected) << "only ClearSingleton runs";
        EXPECT_EQ(this->world->engine().template FindObjectsOfType<TypeParam>().size(), 1u);
    }
}

TYPED_TEST(MonoSingletonFamily, ADestroyedInstanceCountsAsAbsent) {
    TypeParam* first = TypeParam::Instance();
    // Taken while the object is alive, because `first` dangles once the frame has carried out the
    // destruction.
    Handle<GameObject> firstObject(&first->gameObject());
    this->world->engine().Destroy(&first->gameObject());
    this->world->Frame();
    ASSERT_FALSE(firstObject);
    TypeParam::DestroyInstance();  // nothing left to tell: no hook runs on freed memory

    TypeParam* second = TypeParam::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->calls, kCreatedHooks);
}

TYPED_TEST(MonoSingletonFamily, EachEngineRunStartsWithoutAnInstance) {
    // The handle outlives the engine on purpose: it must read as empty after the reset, where a
    // raw pointer would dangle.
    Handle<TypeParam> old(TypeParam::Instance());
    this->world.reset();
    EXPECT_FALSE(old);
    EXPECT_THROW(TypeParam::Instance(), std::logic_error) << "no engine, nothing to create in";

    this->world.emplace();
    TypeParam* fresh = TypeParam::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->calls, kCreatedHooks);
    // Would fail if an instance recorded in the earlier run were carried over into this one.
    EXPECT_EQ(&fresh->gameObject().engine(), &this->world->engine());
}

// In play mode a duplicate lasts until the end of the frame and a persistent instance is moved to
// the persistent scene. With playMode off, neither may happen, for both service types.
TYPED_TEST(MonoSingletonFamily, OutsidePlayModeADuplicateGoesAtOnceAndNothingIsMarked) {
    this->world.reset();
    this->world.emplace(engine::EngineConfig{.playMode = false});
    TypeParam* first = TypeParam::Instance();
    EXPECT_FALSE(first->gameObject().scene()->isPersistent());

    Handle<GameObject> copy(this->world->Create("Copy"));
    // The returned pointer is deliberately not used: the object is already gone when the call
    // returns, and only the handle can tell.
    copy->template AddComponent<TypeParam>();
    EXPECT_FALSE(copy) << "removed inside its own creation callback";
    EXPECT_EQ(TypeParam::Instance(), first);
}

}  // namespace
