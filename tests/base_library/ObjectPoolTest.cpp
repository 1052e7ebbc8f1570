// The object pool: idle copies handed out first in, first out, tracked copies given back, untracked ones
// destroyed, and the delayed removal by name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/base/ObjectPool.h"
#include "framework/base/ObjectPoolExtensions.h"
#include "platform/engine/Engine.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestWorld.h"

using Base::ObjectPool;
using Base::ObjectPoolExtensions;
using engine::GameObject;
using engine::Handle;
using engine::Quaternion;
using engine::Vector3;
using testing_support::Journal;
using testing_support::Recorder;
using testing_support::TestWorld;

namespace {

// A marker component to exercise the component forms.
class Coin : public engine::Component {};

// Holds two templates: coin copies write their engine callbacks to the journal, gem copies are
// bare. The pool is reached through static calls, so each test relies on its own world to start
// without leftovers.
class ObjectPoolTest : public ::testing::Test {
  protected:
    TestWorld world;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    // The setup function runs for every copy made, so each coin gets its own recorder, and all of
    // them write to the one journal.
    engine::Prefab coin{"Coin", [this](GameObject& root) {
                            root.AddComponent<Coin>();
                            root.AddComponent<Recorder>(journal, "coin");
                        }};
    engine::Prefab gem{"Gem", [](GameObject&) {}};

    // Idle copies hang under the pool's own object, so this is where tests look for them. Calling
    // it creates the pool if there is none yet.
    GameObject* holder() { return &ObjectPool::instance().gameObject(); }
};

TEST_F(ObjectPoolTest, TheInstanceIsFoundOrMadeAtTheRootAndReplacedAfterItIsDestroyed) {
    ObjectPool& first = ObjectPool::instance();
    EXPECT_EQ(first.gameObject().name(), "ObjectPool");
    EXPECT_EQ(first.transform().parent(), nullptr);
    EXPECT_EQ(&ObjectPool::instance(), &first);

    // Leaves one idle copy in the old pool, so that the count of 0 at the end proves nothing was
    // carried over.
    ObjectPool::CreatePool(gem, 1);
    Handle<ObjectPool> old(&first);
    // The id is kept because the object is about to go, and a new one could be placed at the same
    // address.
    const auto oldId = first.InstanceId();
    world.engine().Destroy(&first.gameObject());
    // Destruction takes effect when the frame runs; until then the old instance would still be
    // found.
    world.Frame();
    EXPECT_FALSE(old);
    ObjectPool& second = ObjectPool::instance();
    EXPECT_NE(second.InstanceId(), oldId);
    EXPECT_EQ(ObjectPool::CountAllPooled(), 0) << "a new pool starts empty";
}

TEST_F(ObjectPoolTest, APoolPlacedInTheSceneIsUsedAndBuildsItsStartupPoolsByMode) {
    struct Case {
        ObjectPool::StartupPoolMode mode;
        int afterWake, afterFirstFrame;
    } cases[] = {
        {ObjectPool::StartupPoolMode::Awake, 2, 2},
        {ObjectPool::StartupPoolMode::Start, 0, 2},
        {ObjectPool::StartupPoolMode::CallManually, 0, 0},
    };
    for (const Case& c : cases) {
        // Each mode needs its own world, since a pool left from the previous row would be found
        // first.
        TestWorld w;
        GameObject* go = w.Create("Pools");
        // The object is switched off while the component is added and set up. Otherwise Awake
        // would run at once, before the mode and the list are in place.
        go->SetActive(false);
        auto* pool = go->AddComponent<ObjectPool>();
        pool->startupPoolMode = c.mode;
        pool->startupPools = {{2, &gem}};
        go->SetActive(true);
        EXPECT_EQ(&ObjectPool::instance(), pool);
        EXPECT_EQ(ObjectPool::CountPooled(gem), c.afterWake) << static_cast<int>(c.mode);
        // The first frame is when Start runs, so this is where the Start mode catches up with
        // Awake.
        w.Frame();
        EXPECT_EQ(ObjectPool::CountPooled(gem), c.afterFirstFrame) << static_cast<int>(c.mode);
        // Under CallManually the first call builds the two copies and the second must not add two
        // more. In the other modes both calls find the work already done.
        ObjectPool::CreateStartupPools();
        ObjectPool::CreateStartupPools();
        EXPECT_EQ(ObjectPool::CountPooled(gem), 2) << "built once whatever the mode";
    }
}

TEST_F(ObjectPoolTest, CopiesMadeInAdvanceWaitInactiveWithoutCallbacksAndASecondCreateChangesNothing) {
    ObjectPool::CreatePool(coin, 3);
    // The larger size is ignored and does not top up the existing pool, so the count stays at 3.
    ObjectPool::CreatePool(coin, 5);
    EXPECT_EQ(ObjectPool::CountPooled(coin), 3);
    ASSERT_EQ(holder()->transform().childCount(), 3);
    for (engine::Transform* child : holder()->transform().children()) {
        EXPECT_FALSE(child->gameObject().activeSelf());
        EXPECT_EQ(child->gameObject().name(), "Coin(Clone)");
    }
    // The copies were never active, so Awake is still owed and arrives with the first spawn, just
    // before OnEnable.
    EXPECT_TRUE(journal->empty()) << "no creation step before the first spawn";

    GameObject* copy = ObjectPool::Spawn(coin);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(*journal, (Journal{"coin.Awake", "coin.OnEnable"}));
}

TEST_F(ObjectPoolTest, IdleCopiesAreReusedOldestFirstAndCountsFollow) {
    ObjectPool::CreatePool(coin, 1);
    GameObject* a = ObjectPool::Spawn(coin);
    // The single idle copy is already out, so this call has to make a new one, which is tracked
    // just the same.
    GameObject* b = ObjectPool::Spawn(coin);
    EXPECT_NE(a, b);
    EXPECT_EQ(ObjectPool::CountPooled(coin), 0);
    EXPECT_EQ(ObjectPool::CountSpawned(coin), 2);
    EXPECT_TRUE(ObjectPool::IsSpawned(a));

    // b goes back before a, and that order decides the two spawns at the end.
    ObjectPool::Recycle(b);
    ObjectPool::Recycle(a);
    EXPECT_EQ(ObjectPool::CountPooled(coin), 2);
    EXPECT_EQ(ObjectPool::CountSpawned(coin), 0);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(b->transform().parent(), &holder()->transform());
    EXPECT_EQ(ObjectPool::Spawn(coin), b) << "the first recycled is the next handed out";
    EXPECT_EQ(ObjectPool::Spawn(coin), a);
}

TEST_F(ObjectPoolTest, ASpawnedCopyComesBackWithScaleOneAndTheGivenPlacementUnderItsParent) {
    ObjectPool::CreatePool(coin, 1);
    GameObject* parent = world.Create("Parent");
    parent->transform().SetPosition({10, 0, 0});
    GameObject* copy = ObjectPool::Spawn(coin, &parent->transform(), Vector3{1, 2, 3});
    // Leaves a changed scale on the copy, which the next spawn has to reset.
    copy->transform().SetLocalScale({4, 4, 4});
    ObjectPool::Recycle(copy);

    Quaternion turned = Quaternion::Euler({0, 90, 0});
    GameObject* again = ObjectPool::Spawn(coin, &parent->transform(), Vector3{5, 6, 7}, turned);
    // Only one copy exists and it must be the same object; otherwise the checks below would
    // describe a new copy and prove nothing about reuse.
    ASSERT_EQ(again, copy);
    EXPECT_EQ(again->transform().parent(), &parent->transform());
    EXPECT_EQ(again->transform().localScale(), Vector3::one());
    // The position is local to the parent, so the parent's own offset of 10 does not appear in it.
    EXPECT_EQ(again->transform().localPosition(), (Vector3{5, 6, 7}));
    EXPECT_NEAR(again->transform().localEulerAngles().y, 90, 1e-3);

    GameObject* rooted = ObjectPool::Spawn(coin, Vector3{1, 1, 1});
    EXPECT_EQ(rooted->transform().parent(), nullptr);
}

TEST_F(ObjectPoolTest, AnUnpooledTemplateGivesUntrackedCopiesThatRecyclingDestroys) {
    // No pool was created for gem. The spawn still works, but the copy is not tracked.
    GameObject* copy = ObjectPool::Spawn(gem);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_FALSE(ObjectPool::IsSpawned(copy));
    Handle<GameObject> handle(copy);
    ObjectPool::Recycle(copy);
    // The copy is moved under the pool at once and destroyed only with the next frame, so the
    // pointer may still be read here but not after it.
    EXPECT_EQ(copy->transform().parent(), &holder()->transform());
    world.Frame();
    EXPECT_FALSE(handle);
    EXPECT_EQ(ObjectPool::CountPooled(gem), 0);
}

TEST_F(ObjectPoolTest, AnIdleCopyDestroyedBehindThePoolIsSkipped) {
    ObjectPool::CreatePool(coin, 2);
    // Both pointers are fetched before anything is destroyed, as they are needed to tell which
    // copy comes out.
    GameObject* first = ObjectPool::GetPooled(coin)[0];
    GameObject* second = ObjectPool::GetPooled(coin)[1];
    // The pool is not told about this, so its list still holds an entry for the dead copy, which
    // the spawn has to step over.
    world.engine().Destroy(first);
    world.Frame();
    EXPECT_EQ(ObjectPool::Spawn(coin), second);
    // The list is now used up, so a new copy is made. It counts as tracked because the template
    // still has a pool.
    GameObject* fresh = ObjectPool::Spawn(coin);
    EXPECT_NE(fresh, nullptr);
    EXPECT_TRUE(ObjectPool::IsSpawned(fresh));
}

TEST_F(ObjectPoolTest, RecycleAllGivesBackOneTemplateOrEveryTemplate) {
    // Size 0 only registers the templates. Without it the spawned copies would be untracked and
    // RecycleAll would not know them.
    ObjectPool::CreatePool(coin, 0);
    ObjectPool::CreatePool(gem, 0);
    ObjectPool::Spawn(coin);
    ObjectPool::Spawn(coin);
    ObjectPool::Spawn(gem);
    ObjectPool::RecycleAll(coin);
    EXPECT_EQ(ObjectPool::CountPooled(coin), 2);
    EXPECT_EQ(ObjectPool::CountSpawned(gem), 1);
    ObjectPool::RecycleAll();
    // Two coins from the first call and one gem from the second.
    EXPECT_EQ(ObjectPool::CountAllPooled(), 3);
    EXPECT_EQ(ObjectPool::CountSpawned(gem), 0);
}

TEST_F(ObjectPoolTest, ListsAppendOrReplaceAndTheComponentFormsHandBackComponents) {
    ObjectPool::CreatePool(coin, 2);
    GameObject* stranger = world.Create("Stranger");
    std::vector<GameObject*> list{stranger};
    // With true the two idle copies are added behind what the list holds, 1 + 2 = 3. With false
    // the list is emptied first, so the stranger is gone.
    ObjectPool::GetPooled(coin, list, true);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], stranger);
    ObjectPool::GetPooled(coin, list, false);
    EXPECT_EQ(list.size(), 2u);

    Coin* spawned = ObjectPoolExtensions::SpawnComponent<Coin>(coin, Vector3{0, 1, 0});
    ASSERT_NE(spawned, nullptr);
    std::vector<Coin*> coins;
    ObjectPoolExtensions::GetSpawned(coin, coins);
    EXPECT_EQ(coins, (std::vector<Coin*>{spawned}));
    ObjectPoolExtensions::Recycle(spawned);
    EXPECT_EQ(ObjectPoolExtensions::CountPooled(coin), 2);
    // The vector still holds the coin from before. A size of 2 and not 3 shows that this form
    // replaces the contents unless told otherwise.
    ObjectPoolExtensions::GetPooled(coin, coins);
    EXPECT_EQ(coins.size(), 2u);
}

TEST_F(ObjectPoolTest, RemovePooledByNameActsAfterItsWaitAndLogsItsCounts) {
    ObjectPool::CreatePool(coin, 2);
    ObjectPool::CreatePool(gem, 1);
    // One coin is out and one stays idle, so the removal meets both kinds.
    GameObject* out = ObjectPool::Spawn(coin);
    EXPECT_EQ(ObjectPool::GetPooledByName("Coin").size(), 1u);

    ObjectPool::RemovePooledByName("Coin");
    // The two frames add up to 0.06 seconds: the first ends before the wait of 0.05 is over, the
    // second after it.
    world.Frame(0.02);
    EXPECT_EQ(ObjectPool::CountPooled(coin), 1) << "nothing happens before 0.05 s";
    EXPECT_FALSE(world.log().ContainsFragment("--RemovePooledByName"));
    world.Frame(0.04);
    EXPECT_TRUE(world.log().Contains("--RemovePooledByName 'Coin' realObj: 1   poolObj: 1"));
    EXPECT_EQ(ObjectPool::CountPooled(coin), 0);
    // The other template must be left alone, since the removal goes by name.
    EXPECT_EQ(ObjectPool::CountPooled(gem), 1);
    world.Frame();
    EXPECT_TRUE(ObjectPool::GetPooledByName("Coin").empty());

    // A copy still out when its template was forgotten goes back inactive but joins no list.
    EXPECT_TRUE(ObjectPool::IsSpawned(out));
    // The copy still counts as spawned, but its template has no list to return to. The one idle
    // copy counted at the end is the gem.
    ObjectPool::Recycle(out);
    EXPECT_FALSE(out->activeSelf());
    EXPECT_EQ(ObjectPool::CountAllPooled(), 1);
}

}  // namespace
