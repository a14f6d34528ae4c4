/*
 * Drives GameServicesManager through engine steps against a local HTTP server that plays the
 * sign-in and consent service. A test prepares the replies, sets the address, creates the manager
 * and then steps the driver until the manager is ready. Apart from readiness, the outcome is read
 * from the static state of GameServices and AnalyticsConsent and from the stored opt-out key. That
 * state outlives a single test, so the fixture clears the consent part on both sides of each one.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/TestDriver.h"
#include "services/AnalyticsConsent.h"
#include "services/GameServices.h"
#include "services/GameServicesManager.h"
#include "tests/support/GameServicesForTest.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TestEnvironment.h"

namespace {

using namespace std::chrono_literals;
using engine::GameServices;
using zanvel::AnalyticsConsent;
using zanvel::GameServicesManager;

class GameServicesManagerTest : public ::testing::Test {
protected:
    // The members are constructed before this body runs, so the key is deleted with the test
    // driver already in place.
    GameServicesManagerTest() {
        AnalyticsConsent::Reset();
        engine::PlayerPrefs::DeleteKey(AnalyticsConsent::OptOutKey);
    }
    ~GameServicesManagerTest() override {
        AnalyticsConsent::Reset();
        engine::PlayerPrefs::DeleteKey(AnalyticsConsent::OptOutKey);
    }
    static void UseAddress(const std::string& url) { testsupport::GameServicesForTest::UseAddress(url); }
    // A manager started against `service` (none: no address); true once it is ready.
    bool StartManager(testsupport::HttpTestServer* service) {
        // The address has to be set before the component is added, so that the manager starts
        // against it.
        UseAddress(service ? service->Url("/") : "");
        auto* manager = engine::GameObject::Create("GameServicesManager")->AddComponent<GameServicesManager>();
        return driver.StepUntilWithin([&] { return manager->IsReady(); }, 20s);
    }
    // `required` is pasted in as raw JSON, so callers pass a whole array: ["pipl"] is served as
    // {"required":["pipl"]}.
    void ServeConsents(const std::string& required) {
        service.Serve("/auth/anonymous", {200, "{}"});
        service.Serve("/consents", {200, R"({"required":)" + required + "}"});
    }

    testsupport::GameServicesForTest services;
    engine::TestDriver driver;
    testsupport::HttpTestServer service;
};

TEST_F(GameServicesManagerTest, WithoutAnAddressTheServicesAreReadyAtOnceAndAskNothing) {
    UseAddress("");
    auto* manager = engine::GameObject::Create("GameServicesManager")->AddComponent<GameServicesManager>();
    driver.Step(3);
    EXPECT_TRUE(manager->IsReady());
    EXPECT_TRUE(GameServices::IsSignedIn());
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(GameServicesManagerTest, AFailedOrUnreachableSignInStillEndsReady) {
    // The two rounds cover different failures: a server that answers 503, and a port where nothing
    // listens.
    service.SetFallback([](const testsupport::HttpRequest&) { return testsupport::HttpResponse(503, "down"); });
    const std::string nowhere = "http://127.0.0.1:" + std::to_string(testsupport::HttpTestServer::UnusedPort()) + "/";
    for (const std::string& address : {service.Url("/"), nowhere}) {
        // The sign-in state is static, so without this reset the second round would start from
        // what the first one left.
        GameServices::Reset();
        UseAddress(address);
        engine::GameObject* object = engine::GameObject::Create("GameServicesManager");
        auto* manager = object->AddComponent<GameServicesManager>();
        EXPECT_TRUE(driver.StepUntilWithin([&] { return manager->IsReady(); }, 20s)) << address;
        EXPECT_FALSE(GameServices::IsSignedIn()) << address;
        EXPECT_FALSE(AnalyticsConsent::consentRequired) << "a failed consent check asks for nothing";
        engine::Object::Destroy(object);
        driver.Step();
    }
}

TEST_F(GameServicesManagerTest, ARegionAskingForPiplNeedsTheDialogAndTwoDeniesInformTheServicesOnce) {
    ServeConsents(R"(["pipl"])");
    ASSERT_TRUE(StartManager(&service));
    EXPECT_TRUE(AnalyticsConsent::consentRequired);
    EXPECT_EQ(AnalyticsConsent::consentIdentifier, "pipl");

    // optedOut tells whether an opt-out was already stored when the call came, not whether the
    // call worked. The first call stores 1 and leaves the flag false; the second finds the 1 and
    // sets the flag.
    AnalyticsConsent::OptOut();
    EXPECT_FALSE(AnalyticsConsent::optedOut) << "not opted out before this request";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(AnalyticsConsent::OptOutKey), 1);
    EXPECT_TRUE(GameServices::IsOptedOut()) << "the consent was withdrawn";
    AnalyticsConsent::OptOut();
    EXPECT_TRUE(AnalyticsConsent::optedOut) << "the second deny only notes the earlier one";
}

TEST_F(GameServicesManagerTest, OtherRegionsNeedNoDialogAcceptDoesNothingAndDenyOptsOut) {
    ServeConsents(R"(["gdpr"])");
    ASSERT_TRUE(StartManager(&service));
    // The identifier is filled in for this region as well, so it can't be used to tell whether the
    // dialog is needed; consentRequired decides that.
    EXPECT_FALSE(AnalyticsConsent::consentRequired);
    EXPECT_EQ(AnalyticsConsent::consentIdentifier, "gdpr");
    AnalyticsConsent::GrantConsent();
    EXPECT_FALSE(GameServices::IsOptedOut());
    AnalyticsConsent::OptOut();
    EXPECT_TRUE(GameServices::IsOptedOut());
}

}  // namespace
