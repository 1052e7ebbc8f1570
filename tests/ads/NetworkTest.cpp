// The AdMob network: placement building, the consent step (update, form, stored between runs, errors), the
// SDK start and the routing of requests by kind and order. The consent form answers on the SDK's thread,
// so this suite runs under the thread sanitizer too.
#include <gtest/gtest.h>

#include "AdsWorld.h"
#include "platform/sdk/ads/ConsentInformation.h"

namespace ads_test {
namespace {

using engine::sdk::ads::ConsentScript;
using engine::sdk::ads::ConsentStatus;

// Tests here set the scene before calling Start, because the consent step runs during it. Results
// are read from the network's status, its log lines and the SDK's journal of calls.
class Network : public AdsWorld {
  protected:
    void Consent(ConsentScript script) { sdk().SetConsentScript(script); }
};

TEST_F(Network, ConsentThatIsNotRequiredStartsTheSdkWithoutAForm) {
    Start();
    EXPECT_EQ(network->status, InitiationStatus::Initialized);
    // No form was even requested: the update alone settled that consent is not required, and the
    // SDK start followed from it.
    EXPECT_EQ(sdk().journal().Count("ConsentForm.LoadAndShowConsentFormIfRequired"), 0u);
    EXPECT_TRUE(log().Contains(
        "AdsManager------: UMP Update NOTREQUIRED -- Consent has already been gathered or not required"));
    EXPECT_TRUE(log().Contains("AdsManager------: ADMOB Mediations checking status..."));
    EXPECT_TRUE(log().Contains("AdsManager------: ADMOB Mediations checking done."));
    EXPECT_TRUE(log().ContainsFragment("AdsManager------: ADMOB Initialize: InitializationStatus{"));
    // The defaults ask for no test devices and no debug geography.
    auto update = sdk().journal().Last("ConsentInformation.Update");
    ASSERT_TRUE(update);
    EXPECT_EQ(update->args, (std::vector<std::string>{"Disabled", "", "adult"}));
    EXPECT_EQ(sdk().journal().Last("MobileAds.SetRequestConfiguration")->args,
              (std::vector<std::string>{""}));
}

TEST_F(Network, ARequiredFormIsAnsweredBeforeTheSdkStartsAndTheConsentIsKeptForTheNextRun) {
    // The answer is stored in this folder, so it must be set before the start for the second run
    // to find anything there.
    sdk().SetDataFolder(data.path().string());
    ConsentScript script;
    script.statusOnUpdate = ConsentStatus::Required;
    Consent(script);
    Start();
    EXPECT_TRUE(log().Contains("AdsManager------: REQUIRED --> LOAD AND SHOW ConsentForm If Required"));
    EXPECT_TRUE(log().Contains("AdsManager------: UMP OBTAINED --> LOAD AND SHOW SUCCESS"));
    EXPECT_EQ(network->status, InitiationStatus::Initialized);
    auto form = sdk().journal().Last("ConsentForm.OnDismissed");
    auto start = sdk().journal().Last("MobileAds.Initialize");
    ASSERT_TRUE(form && start);
    // The journal numbers its calls in order, so this proves that the user's answer came before
    // the SDK was initialized and not merely that both happened.
    EXPECT_LT(form->sequence, start->sequence);

    // The next run finds the stored answer and starts at once, even with the consent server unreachable.
    ads.reset();
    // A new SDK object on the same engine plays the next run. It shares just the data folder with
    // the old one, so an obtained consent can come from nowhere else.
    ads.emplace(world.engine());
    sdk().SetDataFolder(data.path().string());
    // With the update failing, the stored consent is all that can let this run start. On a first
    // run the same failure ends in Failed, as the next test shows.
    script.updateFails = true;
    Consent(script);
    EXPECT_EQ(engine::sdk::ads::ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
    // A second controller is added by hand and its start coroutine run directly, because the
    // manager has already been through its own start.
    auto* again = world.Create("SecondRun", &manager->transform())->AddComponent<AdmobNetworkController>();
    engine::Coroutine run = again->StartCoroutine(again->DoInit());
    ASSERT_TRUE(StepUntil([&] { return !run.IsRunning(); }));
    EXPECT_EQ(again->status, InitiationStatus::Initialized);
}

// With no stored consent, an update error leaves the status Unknown and ads may not be requested,
// so the SDK is not started. The manager stays usable and its placements are built all the same.
TEST_F(Network, AConsentErrorOnAFirstRunFailsTheNetworkButNotTheManager) {
    ConsentScript script;
    script.updateFails = true;
    Consent(script);
    Start();
    EXPECT_EQ(network->status, InitiationStatus::Failed);
    EXPECT_TRUE(log().Contains(
        "AdsManager------: UMP UNKNOWN --> Network error: the consent information could not be fetched."));
    EXPECT_TRUE(log().Contains(
        "AdsManager------: UMP UMP ConsentStatus --> Unknown CanRequestAds: FALSE --> NOT INIT"));
    EXPECT_EQ(sdk().journal().Count("MobileAds.Initialize"), 0u);
    // The placements exist and still try to load.
    manager->LoadInterstitial(AdsType::Interstitial, PlacementOrder::One);
    // Requests are not held back by the failed network: the placement goes on to LoadRequest as
    // usual.
    EXPECT_EQ(Inter()->Status(), AdsEvents::LoadRequest);
}

TEST_F(Network, AFormErrorIsLoggedAndTheStartGoesOnWithoutAds) {
    ConsentScript script;
    script.statusOnUpdate = ConsentStatus::Required;
    script.form = ConsentScript::Form::Error;
    Consent(script);
    Start();
    EXPECT_TRUE(log().Contains("AdsManager------: UMP REQUIRED --> The consent form could not be shown."));
    EXPECT_EQ(network->status, InitiationStatus::Failed);
    // The error path has to end the checking state as well, not just the path on which the form is
    // answered.
    EXPECT_FALSE(network->isChecking());
}

TEST_F(Network, ASecondConsentRequestWhileOneIsUnderWayEndsAtOnce) {
    ConsentScript script;
    script.statusOnUpdate = ConsentStatus::Required;
    // Holds the first request open for two seconds, long enough for the second one to find it
    // under way.
    script.formDelay = Delay::Millis(2000);
    Consent(script);
    // Builds without starting, so the two coroutines below are the sole consent requests in this
    // test.
    Build();
    engine::Coroutine first = network->StartCoroutine(network->RequestUMP());
    engine::Coroutine second = network->StartCoroutine(network->RequestUMP());
    // No step has run in between, so the second coroutine must have ended inside StartCoroutine
    // itself, before its first wait.
    EXPECT_FALSE(second.IsRunning());
    EXPECT_TRUE(log().Contains("AdsManager------: UMP UNKNOWN CHECKING"));
    ASSERT_TRUE(StepUntil([&] { return !first.IsRunning(); }));
    EXPECT_EQ(engine::sdk::ads::ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
}

TEST_F(Network, TestDevicesAndDebugGeographyGoToTheSdk) {
    // The fields below are read during the start, so the network has to be built first and started
    // after they are set.
    Build();
    network->testDevicesIDAds = {"device-1"};
    network->testDeivesIDConsent = {"sim-device-hash"};
    network->debugGeography = engine::sdk::ads::DebugGeography::EEA;
    Start();
    EXPECT_EQ(sdk().journal().Last("ConsentInformation.Update")->args,
              (std::vector<std::string>{"EEA", "sim-device-hash", "adult"}));
    // No consent script is set here. The debug geography alone makes the form required, where the
    // default start shows none.
    EXPECT_EQ(sdk().journal().Count("ConsentForm.LoadAndShowConsentFormIfRequired"), 1u);
    EXPECT_EQ(sdk().journal().Last("MobileAds.SetRequestConfiguration")->args,
              (std::vector<std::string>{"device-1"}));
}

TEST_F(Network, KindsWithoutIdsBuildNothingAndTheirRequestsNameTheListThatIsEmpty) {
    AdmobUnitID android;
    // Two interstitial placements and nothing else, so the other kinds have empty lists. That must
    // be logged and skipped, not treated as a failed start.
    android.interIds = {Placement{{"inter-a"}}, Placement{{"inter-b"}}};
    Start(SettingsWith(android));
    EXPECT_TRUE(log().Contains("AdsManager------: ADMOB AdmobBannerController IDs NULL or Empty --> return"));
    EXPECT_TRUE(log().Contains(
        "AdsManager------: ADMOB AdmobInterstitialOpenController IDs NULL or Empty --> return"));
    ASSERT_EQ(network->interList.size(), 2u);
    EXPECT_EQ(network->interList[1]->gameObject().name(), "AdmobInterstitialController");
    // Each placement is an object of its own directly under the network's, so its place in the
    // hierarchy follows the network.
    EXPECT_EQ(&network->interList[1]->transform().parent()->gameObject(), &network->gameObject());

    struct Case {
        std::function<void()> call;
        const char* line;
    };
    // The start-up kinds report under the name of the ordinary controller: InterOpen is logged as
    // AdmobInterstitialController and MrecOpen as AdmobMrecController.
    std::vector<Case> cases = {
        {[&] { manager->LoadInterstitial(AdsType::InterOpen, PlacementOrder::One); },
         "AdsManager------: AdmobInterstitialController is empty"},
        {[&] { manager->ShowMrec(AdsType::MrecOpen, PlacementOrder::One, AdsPos::Center, {}, "Mrec Open"); },
         "AdsManager------: AdmobMrecController is empty"},
        {[&] { manager->LoadRewarded(PlacementOrder::One); },
         "AdsManager------: AdmobRewardedController is empty"},
        {[&] { network->HideAllBanner(); }, "AdsManager------: AdmobBannerController is empty"},
        {[&] { manager->LoadNativePlatform(PlacementOrder::Two); },
         "AdsManager------: AdmobNativePlatformController is empty"},
    };
    for (const Case& c : cases) {
        // Clears the lines of the start and of the previous case, so a match can come just from
        // the call made next.
        log().Clear();
        c.call();
        EXPECT_TRUE(log().Contains(c.line)) << c.line;
    }
    // Order Ten reaches the last of the two.
    manager->LoadInterstitial(AdsType::Interstitial, PlacementOrder::Ten);
    // Order Ten of two placements is clamped to index 1. The first placement stays at None, so the
    // request reached one placement and not both.
    EXPECT_EQ(network->interList[1]->Status(), AdsEvents::LoadRequest);
    EXPECT_EQ(network->interList[0]->Status(), AdsEvents::None);
}

}  // namespace
}  // namespace ads_test

namespace ads_test {
namespace {

TEST_F(Network, TheAdInspectorReportsHowItWent) {
    Start();
    network->OpenAdInspector();
    EXPECT_TRUE(log().Contains("AdsManager------: Opening ad Inspector."));
    // The opening line is logged during the call, while the result is looked for after three
    // steps, which give the SDK's answer time to arrive.
    Step(3);
    EXPECT_TRUE(log().Contains("AdsManager------: Ad Inspector opened successfully."));
}

}  // namespace
}  // namespace ads_test
