// The three lazy and simple singleton bases as a family: what each makes, keeps, removes and refuses.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "framework/LazySingleton.h"
#include "framework/PersistentLazySingleton.h"
#include "framework/SimpleSingleton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Log.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::Handle;
using testing_support::TestWorld;

namespace {

constexpr std::string_view kRefusal =
    "[Singleton] Singleton was already destroyed by quiting game. Returning null";

// What a duplicate instance does to itself.
enum class Duplicate { RemovesItsObject, RemovesItself, TakesOver };

// How one base of the family behaves; each test type carries its row.
struct Expected {
    bool createdSurvivesLoad;  // an instance made by Instance() is kept across scene loads
    bool placedSurvivesLoad;   // an instance placed in a scene is kept across scene loads
    Duplicate duplicate;
    bool refusesAfterDestroy;  // Instance() answers nullptr once the recorded instance was destroyed
};

struct Lazy : LazySingleton<Lazy> {
    static constexpr std::string_view kQualifiedTypeName = "Game::Testing::Lazy";
    static constexpr Expected kExpected{true, true, Duplicate::RemovesItsObject, true};
};
struct PersistentLazy : PersistentLazySingleton<PersistentLazy> {
    static constexpr std::string_view kQualifiedTypeName = "Game::Testing::PersistentLazy";
    static constexpr Expected kExpected{true, false, Duplicate::RemovesItself, true};
};
struct Simple : SimpleSingleton<Simple> {
    static constexpr std::string_view kQualifiedTypeName = "Game::Testing::Simple";
    static constexpr Expected kExpected{false, false, Duplicate::TakesOver, false};
};

// A second component on the duplicate's object, to tell "object removed" from "component removed".
class Bystander : public engine::Component {};

template <class T>
class LazySingletonFamily : public ::testing::Test {
  protected:
    static constexpr Expected kExpected = T::kExpected;
    std::optional<TestWorld> world{std::in_place};

    LazySingletonFamily() {
        world->engine().RegisterScene("Next", [](engine::Scene&) {});
    }
    int Refusals() { return world->log().Count(kRefusal); }
};

using FamilyTypes = ::testing::Types<Lazy, PersistentLazy, Simple>;
TYPED_TEST_SUITE(LazySingletonFamily, FamilyTypes);

TYPED_TEST(LazySingletonFamily, FirstUseCreatesAnObjectNamedWithTheQualifiedTypeName) {
    TypeParam* first = TypeParam::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), TypeParam::kQualifiedTypeName);
    EXPECT_EQ(TypeParam::Instance(), first);

    Handle<TypeParam> kept(first);
    this->world->engine().LoadSceneImmediate("Next");
    EXPECT_EQ(static_cast<bool>(kept), this->kExpected.createdSurvivesLoad);
    EXPECT_EQ(this->Refusals(), 0);
}

TYPED_TEST(LazySingletonFamily, ADuplicateInTheSameSceneIsRemovedOrTakesOver) {
    Handle<TypeParam> placed, duplicate;
    Handle<GameObject> duplicateObject;
    this->world->engine().RegisterScene("Level", [&](engine::Scene&) {
        placed = engine::Engine::Current()->CreateGameObject("Placed")->AddComponent<TypeParam>();
        duplicateObject = engine::Engine::Current()->CreateGameObject("Duplicate");
        duplicate = duplicateObject->AddComponent<TypeParam>();
        duplicateObject->AddComponent<Bystander>();
    });
    this->world->engine().LoadSceneImmediate("Level");
    this->world->Frame();

    const Duplicate d = this->kExpected.duplicate;
    EXPECT_EQ(static_cast<bool>(duplicateObject), d != Duplicate::RemovesItsObject);
    EXPECT_EQ(static_cast<bool>(duplicate), d == Duplicate::TakesOver);
    if (duplicateObject) {
        EXPECT_NE(duplicateObject->template GetComponent<Bystander>(), nullptr);
    }
    // The removed duplicate's destruction must not close the singleton.
    EXPECT_EQ(TypeParam::Instance(), d == Duplicate::TakesOver ? duplicate.get() : placed.get());
    EXPECT_TRUE(placed);
    EXPECT_EQ(this->Refusals(), 0);

    this->world->engine().LoadSceneImmediate("Next");
    EXPECT_EQ(static_cast<bool>(placed), this->kExpected.placedSurvivesLoad);
}

TYPED_TEST(LazySingletonFamily, AfterItsInstanceWasDestroyedItRefusesForTheRestOfTheRun) {
    TypeParam* first = TypeParam::Instance();
    this->world->engine().Destroy(&first->gameObject());
    this->world->Frame();

    TypeParam* second = TypeParam::Instance();
    TypeParam* third = TypeParam::Instance();
    if (this->kExpected.refusesAfterDestroy) {
        EXPECT_EQ(second, nullptr);
        EXPECT_EQ(third, nullptr);
        EXPECT_EQ(this->Refusals(), 2) << "warned on every call";
        EXPECT_EQ(this->world->log().Lines(engine::LogLevel::Warning).size(), 2u);
        // An instance placed later is not taken up either.
        this->world->Create("Late")->template AddComponent<TypeParam>();
        EXPECT_EQ(TypeParam::Instance(), nullptr);
    } else {
        ASSERT_NE(second, nullptr) << "a destroyed simple singleton is simply made again";
        EXPECT_EQ(third, second);
        EXPECT_EQ(this->Refusals(), 0);
    }

    // The refusal belongs to the run: a new engine starts over.
    this->world.reset();
    this->world.emplace();
    TypeParam* fresh = TypeParam::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(TypeParam::Instance(), fresh);
    EXPECT_EQ(this->Refusals(), 0);
}

}  // namespace
