// Scene loading by name: asynchronous single-mode loads, survivors, unknown names.
#include <gtest/gtest.h>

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
using namespace engine;

namespace {

// Loads small scenes by name and checks what is left standing afterwards. SetUp registers two
// builders, and loading a scene runs its builder, which makes one root named after the scene and
// gives it a Recorder that writes to the shared journal. The tests then look for those roots by
// name, or hold handles that turn false once the object is gone. Asynchronous loads move forward
// only when the world runs frames, so the order of load, frame and check matters.
class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"Garage", "BigCity"}) {
            std::string n = name;
            // The name is captured by value because the builder runs later, when the loop variable
            // is gone. The journal is read through this at load time.
            world.engine().RegisterScene(n, [this, n](Scene&) {
                auto* root = Engine::Current()->CreateGameObject(n + "Root");
                root->AddComponent<Recorder>(journal, n);
            });
        }
    }
    TestWorld world;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

// The load takes two frames. After the first, progress stands at 0.9 and the old root is still
// there; after the second, progress is 1, the old root is gone and the new scene is active.
TEST_F(SceneTest, AsyncLoadCompletesOverAtLeastOneFrame) {
    world.engine().LoadSceneImmediate("Garage");
    Handle<GameObject> garageRoot(GameObject::Find("GarageRoot"));
    auto op = world.engine().LoadSceneAsync("BigCity");
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone());
    world.Frame();
    EXPECT_FALSE(op->isDone()) << "under way after the first frame";
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_TRUE(garageRoot) << "the old scene stays until the load completes";
    world.Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_FALSE(garageRoot);
    EXPECT_NE(GameObject::Find("BigCityRoot"), nullptr);
    EXPECT_EQ(world.engine().activeScene()->name(), "BigCity");
}

// The child is passed in, but its parent must survive too. The two loaded scenes at the end are
// the persistent one and BigCity.
TEST_F(SceneTest, SurvivorsStayAndTheRestIsTornDown) {
    world.engine().LoadSceneImmediate("Garage");
    auto* service = world.Create("Service");
    auto* child = world.Create("Child", &service->transform());
    world.engine().DontDestroyOnLoad(child);  // marks the whole root
    Handle<GameObject> keep(service);
    world.engine().LoadSceneImmediate("BigCity");
    EXPECT_TRUE(keep);
    EXPECT_TRUE(keep->scene()->isPersistent());
    EXPECT_EQ(GameObject::Find("GarageRoot"), nullptr);
    EXPECT_EQ(world.engine().loadedScenes().size(), 2u);
}

// The journal is cleared before the first frame, so Garage's own Start is still to come. It must
// be the only entry, which shows that the failed request neither tore down nor built anything.
TEST_F(SceneTest, UnknownSceneIsALoggedErrorAndNothingChanges) {
    world.engine().LoadSceneImmediate("Garage");
    journal->clear();
    EXPECT_EQ(world.engine().LoadSceneAsync("Nowhere"), nullptr);
    world.Frames(3);
    EXPECT_EQ(world.engine().activeScene()->name(), "Garage");
    EXPECT_EQ(world.log().Lines(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(world.log().ContainsFragment("Nowhere"));
    EXPECT_EQ(*journal, (Journal{"Garage.Start"}));
}

// The action can be set after the call because the load is not finished within it. Four frames are
// more than the load needs, so a second run would be counted.
TEST_F(SceneTest, CompletionActionRunsOnceAfterTheNewObjectsExist) {
    auto op = world.engine().LoadSceneAsync("Garage");
    int runs = 0;
    op->completed = [&] {
        ++runs;
        EXPECT_NE(GameObject::Find("GarageRoot"), nullptr);
    };
    world.Frames(4);
    EXPECT_EQ(runs, 1);
}

}  // namespace
