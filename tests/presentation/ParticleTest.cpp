// Particle systems: play state, bursts, lifetimes, the maximum count, per-particle access, UI bursts.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Time.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/UIParticleEffect.h"
#include "tests/support/TestWorld.h"

using testing_support::TestWorld;
using namespace engine;

namespace {

class ParticleTest : public ::testing::Test {
  protected:
    ParticleSystem* Flame(const char* name, Transform* parent = nullptr) {
        auto* p = world.Create(name, parent)->AddComponent<ParticleSystem>();
        // With steady emission off, particles come only from bursts or Emit, which lets the tests
        // expect exact counts. A test that needs a rate sets it afterwards.
        p->simulation().rateOverTime = 0;
        return p;
    }
    TestWorld world;
};

TEST_F(ParticleTest, PlayStateFollowsPlayAndStopAtOnce) {
    auto* flame = Flame("nitro");
    EXPECT_FALSE(flame->isPlaying());  // nothing plays until told
    flame->Play();
    EXPECT_TRUE(flame->isPlaying());
    flame->Play();  // the nitro look asks again each step: no restart
    world.RunFor(1.0);
    EXPECT_NEAR(flame->time(), 1.0f, 0.02f);
    // No particles are alive, so nothing delays the end of play after Stop.
    flame->Stop();
    EXPECT_FALSE(flame->isPlaying());
    EXPECT_TRUE(flame->isStopped());
}

TEST_F(ParticleTest, PlayAndStopReachChildSystems) {
    auto* root = Flame("exhaust");
    auto* left = Flame("left", &root->transform());
    // This is a grandchild of root, so the checks cover the whole tree below it and not just
    // direct children.
    auto* right = Flame("right", &left->transform());
    root->Play();
    EXPECT_TRUE(left->isPlaying());
    EXPECT_TRUE(right->isPlaying());
    root->Stop();
    EXPECT_FALSE(right->isPlaying());
    // Passing false starts this system alone: neither its parent nor its child follows.
    left->Play(false);
    EXPECT_FALSE(root->isPlaying());
    EXPECT_FALSE(right->isPlaying());
}

TEST_F(ParticleTest, BurstsEmitAtTheirTimesUpToTheMaximumCount) {
    struct Case {
        const char* label;
        std::vector<ParticleBurst> bursts;
        int maxParticles;
        int expectAt0, expectAt1;  // particles after 0.1 s and after 1.1 s
    };
    // The repeated burst emits 4 particles at 0, 0.5 and 1.0 s, so 4 are alive at 0.1 s and 12 at
    // 1.1 s. In the capped case the second burst has room for only 10 of its 30. The later counts
    // include the first burst, so they rely on the default lifetime exceeding 1.1 s.
    const Case cases[] = {
        {"one burst at start", {{0, 30, 1, 0.01f}}, 1000, 30, 30},
        {"a later burst", {{0, 10, 1, 0.01f}, {1.0f, 5, 1, 0.01f}}, 1000, 10, 15},
        {"repeated burst", {{0, 4, 3, 0.5f}}, 1000, 4, 12},
        {"capped", {{0, 30, 1, 0.01f}, {1.0f, 30, 1, 0.01f}}, 40, 30, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto* fx = Flame("glass");
        fx->simulation().loop = false;
        fx->SetMaxParticles(c.maxParticles);
        fx->SetBursts(c.bursts);
        fx->Play();
        world.RunFor(0.1);
        EXPECT_EQ(fx->particleCount(), c.expectAt0);
        world.RunFor(1.0);
        EXPECT_EQ(fx->particleCount(), c.expectAt1);
        world.engine().Destroy(&fx->gameObject());
    }
}

TEST_F(ParticleTest, OneOffEffectPlaysUntilItsLastParticleDies) {
    auto* boom = Flame("explosion");
    boom->simulation().loop = false;
    boom->simulation().duration = 1;
    boom->SetStartLifetime(2);
    boom->SetBursts({{0, 20, 1, 0.01f}});
    boom->Play();
    // Emission ends at 1 s but the burst lives until 2 s, so at 1.5 s the system still plays
    // without emitting. The next run reaches 2.1 s, past the last death.
    world.RunFor(1.5);
    EXPECT_TRUE(boom->isPlaying());
    EXPECT_FALSE(boom->isEmitting());
    world.RunFor(0.6);
    EXPECT_EQ(boom->particleCount(), 0);
    EXPECT_FALSE(boom->isPlaying());
}

TEST_F(ParticleTest, LoopingRateEmissionStartsEachCycleAndStopsOnStop) {
    auto* glow = Flame("circle glow");
    glow->simulation().rateOverTime = 10;
    glow->simulation().duration = 1;
    glow->SetStartLifetime(0.5f);
    glow->Play();
    world.RunFor(2.0, 0.05);
    // 10 a second times a 0.5 s lifetime gives 5 alive; the margin of one covers births and deaths
    // that fall on a step's edge.
    EXPECT_NEAR(glow->particleCount(), 5, 1);  // half a second's worth alive at any time
    glow->Stop();
    // Stop lets living particles age out, and 0.6 s outlasts the 0.5 s lifetime of the newest.
    world.RunFor(0.6, 0.05);
    EXPECT_EQ(glow->particleCount(), 0);
}

TEST_F(ParticleTest, PerParticleAccessReadsAndWritesLiveParticles) {
    auto* fx = Flame("homing");
    fx->SetStartLifetime(5);
    fx->SetMaxParticles(8);
    fx->transform().SetPosition({1, 2, 3});
    // Without speed the particles stay at the emitter, so their positions can be compared exactly.
    fx->simulation().startSpeed = 0;
    fx->Emit(3);

    std::vector<Particle> buffer(8);  // sized to the maximum count, as the homing component does
    // The return value is the number of live particles. The buffer keeps its size, and entries
    // past that number are not particles.
    ASSERT_EQ(fx->GetParticles(buffer), 3);
    EXPECT_EQ(buffer.size(), 8u);
    EXPECT_EQ(buffer[0].position, (Vector3{1, 2, 3}));
    EXPECT_FLOAT_EQ(buffer[0].remainingLifetime, 5.0f);

    buffer[0].position = {9, 9, 9};
    buffer[0].rotation = 45;
    buffer[1].remainingLifetime = 0;  // arrived: ends at the next step
    fx->SetParticles(buffer, 3);
    std::vector<Particle> read(8);
    fx->GetParticles(read);
    EXPECT_EQ(read[0].position, (Vector3{9, 9, 9}));
    EXPECT_FLOAT_EQ(read[0].rotation, 45.0f);
    world.Frame();
    // The particle whose lifetime was set to 0 is removed by this step, leaving two of three.
    EXPECT_EQ(fx->particleCount(), 2);

    std::vector<Particle> tiny(1);
    EXPECT_EQ(fx->GetParticles(tiny), 1);
    // The request for 100 is cut to 8, and the five untouched entries of the buffer become
    // particles too.
    fx->SetParticles(buffer, 100);  // at most the buffer and the maximum count
    EXPECT_EQ(fx->particleCount(), 8);
}

TEST_F(ParticleTest, ScaledTimeStopsEffectsUnlessTheyRunUnscaled) {
    auto* fx = Flame("sparks");
    auto* ui = Flame("menu sparks");
    ui->SetUseUnscaledTime(true);
    fx->Play();
    ui->Play();
    Time::SetTimeScale(0);
    world.RunFor(0.5);
    EXPECT_FLOAT_EQ(fx->time(), 0.0f);
    EXPECT_NEAR(ui->time(), 0.5f, 0.02f);
    // The time scale is global and would freeze later tests if left at 0. The checks above use
    // EXPECT, so a failure still reaches this line.
    Time::SetTimeScale(1);
}

TEST_F(ParticleTest, DeactivatingClearsAndPlayOnAwakePlaysOnReturn) {
    auto* fx = Flame("fire");
    fx->SetPlayOnAwake(true);
    fx->Emit(5);
    fx->gameObject().SetActive(false);
    EXPECT_EQ(fx->particleCount(), 0);
    // Nothing here calls Play; the return to active does it.
    fx->gameObject().SetActive(true);
    EXPECT_TRUE(fx->isPlaying());
}

class UIParticleTest : public ::testing::Test {
  protected:
    // The twelve coins all appear at 0 s and live for 1 s, so an undisturbed play completes at
    // about 1 s, after the 0.5 s of emission is over.
    void SetUp() override {
        coins = world.Create("parCoin")->AddComponent<UIParticleEffect>();
        auto& sim = coins->simulation();
        sim.loop = false;
        sim.duration = 0.5f;
        sim.rateOverTime = 0;
        sim.startLifetime = 1;
        sim.SetBursts({{0, 12, 1, 0.01f}});
        coins->completed.Add([this] { ++completions; });
    }
    TestWorld world;
    UIParticleEffect* coins = nullptr;
    int completions = 0;
};

TEST_F(UIParticleTest, CompletionIsRaisedOncePerPlayWhenTheBurstHasEnded) {
    coins->Play();
    world.RunFor(0.5);
    EXPECT_EQ(coins->particleCount(), 12);
    EXPECT_EQ(completions, 0);
    // This reaches 1.5 s, past the last coin's end; the further second shows that completion is
    // not raised again.
    world.RunFor(1.0);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(coins->isPlaying());
    world.RunFor(1.0);
    EXPECT_EQ(completions, 1);
}

TEST_F(UIParticleTest, BurstRunsOnRealTimeWhileTheGameIsPaused) {
    Time::SetTimeScale(0);
    coins->Play();
    // Unlike a ParticleSystem, this effect needs no setting to ignore the time scale.
    world.RunFor(1.6);
    EXPECT_EQ(completions, 1);
    Time::SetTimeScale(1);
}

TEST_F(UIParticleTest, StopEndsThePlayWithoutLosingItsCompletion) {
    coins->Play();
    world.RunFor(0.1);
    coins->Stop();  // emission ends; the coins in flight land first
    EXPECT_EQ(completions, 0);
    world.RunFor(1.0);
    EXPECT_EQ(completions, 1);

    coins->Play();
    world.RunFor(0.1);
    // Passing true drops the coins in flight and raises the completion inside the call, before any
    // frame runs.
    coins->Stop(true);
    EXPECT_EQ(completions, 2);
    coins->Stop(true);  // nothing pending: no second report
    EXPECT_EQ(completions, 2);
}

}  // namespace
