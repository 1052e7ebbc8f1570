// The consent component: updates, the form, can-request-ads and the status kept between runs.
#include <fstream>
#include <optional>

#include "AdsTestSupport.h"
#include "platform/sdk/ads/ConsentForm.h"
#include "platform/sdk/ads/ConsentInformation.h"

namespace {

using namespace engine::sdk;
using namespace engine::sdk::ads;

// The scripted delays may span several frames, so this helper waits for each answer with StepUntil
// instead of counting frames.
class ConsentTest : public ads_test::AdsTest {
  protected:
    // Runs an update and, when asked, the form; answers what each callback got.
    std::pair<std::optional<FormError>, std::optional<FormError>> UpdateThenForm(
        const ConsentRequestParameters& p, bool form) {
        // One counter serves both calls, 1 after the update and 2 after the form. Each error is
        // written before the counter, so it can be read once the wait has ended.
        std::atomic<int> done{0};
        std::optional<FormError> updateError, formError;
        ConsentInformation::Update(p, [&](std::optional<FormError> e) {
            updateError = e;
            done = 1;
        });
        // EXPECT, since gtest's fatal ASSERT macros work only in functions returning void. After a
        // timeout the helper therefore carries on.
        EXPECT_TRUE(StepUntil([&] { return done.load() == 1; }, 100));
        if (form) {
            ConsentForm::LoadAndShowConsentFormIfRequired([&](std::optional<FormError> e) {
                formError = e;
                done = 2;
            });
            EXPECT_TRUE(StepUntil([&] { return done.load() == 2; }, 100));
        }
        // With `form` false the second value is empty, which looks the same as a form that ended
        // without an error.
        return {updateError, formError};
    }
};

// `onUpdate` is what the script would answer and `afterUpdate` what must be seen. They differ when
// the update fails: UpdateFailsOnFirstRun scripts Required yet expects Unknown.
struct ConsentCase {
    const char* name;
    ConsentStatus onUpdate;
    bool updateFails;
    ConsentScript::Form form;
    ConsentStatus afterUpdate;
    ConsentStatus afterForm;
    bool canRequestAds;
    bool formShown;
    friend void PrintTo(const ConsentCase& c, std::ostream* os) { *os << c.name; }
};

class ConsentFlowTest : public ConsentTest, public ::testing::WithParamInterface<ConsentCase> {};

// The update and the form run as separate steps so that the status between them can be checked. In
// RequiredThenObtained it reads Required after the update and Obtained after the form, and then
// ads may be requested.
TEST_P(ConsentFlowTest, UpdateThenFormEndsInTheScriptedStatus) {
    const ConsentCase& c = GetParam();
    ConsentScript script;
    script.statusOnUpdate = c.onUpdate;
    script.updateFails = c.updateFails;
    script.form = c.form;
    sim->SetConsentScript(script);
    auto [updateError, formError] = UpdateThenForm({}, false);
    EXPECT_EQ(updateError.has_value(), c.updateFails);
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), c.afterUpdate);
    std::atomic<bool> answered{false};
    // The form call answers even when no form is needed, so this wait ends in the NotRequired case
    // too.
    ConsentForm::LoadAndShowConsentFormIfRequired([&](std::optional<FormError> e) {
        formError = e;
        answered = true;
    });
    ASSERT_TRUE(StepUntil([&] { return answered.load(); }, 100));
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), c.afterForm);
    EXPECT_EQ(ConsentInformation::CanRequestAds(), c.canRequestAds);
    // The callback alone can't tell a dismissed form from one that never appeared; the first
    // journal argument does, by reading "not shown".
    EXPECT_EQ(sim->journal().Last("ConsentForm.OnDismissed")->args.front() != "not shown", c.formShown);
    // A scripted form error can reach the caller only if the form was shown at all.
    EXPECT_EQ(formError.has_value(), c.form == ConsentScript::Form::Error && c.formShown);
}

// A form that fails leaves the status at Required, and ads stay barred. After a failed first
// update the status is Unknown, so no form appears and ads are barred as well, though the script
// holds an Obtained answer.
INSTANTIATE_TEST_SUITE_P(
    Flows, ConsentFlowTest,
    ::testing::Values(
        ConsentCase{"NotRequired", ConsentStatus::NotRequired, false, ConsentScript::Form::Obtained,
                    ConsentStatus::NotRequired, ConsentStatus::NotRequired, true, false},
        ConsentCase{"RequiredThenObtained", ConsentStatus::Required, false, ConsentScript::Form::Obtained,
                    ConsentStatus::Required, ConsentStatus::Obtained, true, true},
        ConsentCase{"RequiredFormFails", ConsentStatus::Required, false, ConsentScript::Form::Error,
                    ConsentStatus::Required, ConsentStatus::Required, false, true},
        ConsentCase{"UpdateFailsOnFirstRun", ConsentStatus::Required, true, ConsentScript::Form::Obtained,
                    ConsentStatus::Unknown, ConsentStatus::Unknown, false, false}),
    [](const auto& info) { return info.param.name; });

// The first update lists only a foreign id, so the debug geography is ignored. The second lists
// this device's id as well, and EEA then turns the same script's answer into Required.
TEST_F(ConsentTest, DebugGeographyAppliesOnlyOnAListedTestDevice) {
    sim->SetDeviceHashedId("HASH-1");
    ConsentRequestParameters p;
    p.debugSettings.debugGeography = DebugGeography::EEA;
    p.debugSettings.testDeviceHashedIds = {"OTHER"};
    UpdateThenForm(p, false);
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::NotRequired);  // the script's answer
    p.debugSettings.testDeviceHashedIds = {"OTHER", "HASH-1"};
    UpdateThenForm(p, false);
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Required);
    // The ids are journaled as one argument joined by a semicolon, in the order given.
    EXPECT_EQ(sim->journal().Last("ConsentInformation.Update")->args,
              (std::vector<std::string>{"EEA", "OTHER;HASH-1", "adult"}));
}

TEST(ConsentPersistenceTest, ObtainedConsentSurvivesIntoTheNextRunAndAFailedUpdateThere) {
    // Declared outside the inner block, so the folder and the stored status outlive the first run.
    TempFolder folder;
    {
        // The first world and simulator end with this block, before the second pair is made. What
        // the second run knows can thus come only from the folder.
        testing_support::TestWorld world;
        AdsSimulator sim(world.engine());
        sim->SetDataFolder(folder.path().string());
        ConsentScript script;
        script.statusOnUpdate = ConsentStatus::Required;
        script.updateDelay = Delay::Now();
        script.formDelay = Delay::Now();
        sim->SetConsentScript(script);
        std::atomic<int> step{0};
        // The form is requested from within the update's callback, when the Required status is
        // already known.
        ConsentInformation::Update(
            {}, [&](auto) { ConsentForm::LoadAndShowConsentFormIfRequired([&](auto) { step = 1; }); });
        // This test has no AdsTest fixture, so it pairs Frame with Settle itself. The loop stops
        // early once the form has answered.
        for (int i = 0; i < 10 && step == 0; ++i) {
            world.Frame();
            sim->Settle();
        }
        ASSERT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
    }
    // The next run: the stored answer is there before any update, and an update that fails keeps it.
    testing_support::TestWorld world;
    // Made after the world and so destroyed before it, as it works on that world's engine.
    AdsSimulator sim(world.engine());
    sim->SetDataFolder(folder.path().string());
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
    EXPECT_TRUE(ConsentInformation::CanRequestAds());
    // The script says Required, so a failed update that still applied its status would show up as
    // a lost Obtained.
    ConsentScript failing;
    failing.statusOnUpdate = ConsentStatus::Required;
    failing.updateFails = true;
    failing.updateDelay = Delay::Now();
    sim->SetConsentScript(failing);
    std::atomic<bool> done{false};
    // `done` turns true only when an error is delivered, which proves that the update really
    // failed.
    ConsentInformation::Update({}, [&](auto e) { done = e.has_value(); });
    world.Frame();
    sim->Settle();
    EXPECT_TRUE(done);
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
    // A successful update that finds consent required keeps the consent already given.
    failing.updateFails = false;
    sim->SetConsentScript(failing);
    ConsentInformation::Update({}, [](auto) {});
    world.Frame();
    sim->Settle();
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
}

TEST(ConsentPersistenceTest, AnUnreadableStoredStatusCountsAsUnknownAndIsReplacedByTheNextAnswer) {
    TempFolder folder;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the simulator reads it.
    std::ofstream(folder.path().string() + "/" + AdsRuntime::kConsentFileName) << "{not json";
    testing_support::TestWorld world;
    {
        AdsSimulator sim(world.engine());
        sim->SetDataFolder(folder.path().string());
        EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Unknown);
        EXPECT_TRUE(world.log().ContainsFragment("stored consent unreadable"));
        // Stores a status directly, without an update, over the broken text.
        sim->StoreConsentStatus(ConsentStatus::NotRequired);
    }
    // The world stays and only the simulator is new, so NotRequired must have been read back from
    // the file.
    AdsSimulator next(world.engine());
    next->SetDataFolder(folder.path().string());
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::NotRequired);
}

}  // namespace
