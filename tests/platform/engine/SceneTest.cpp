/*
 * Exercises scene loading and frame hooks with a TestDriver that moves frames on by hand. The
 * fixture registers two one-object scenes and records each sceneLoaded event, so a test can
 * compare which objects survive, how many Counted components were destroyed and in what order
 * scenes arrived. A load asked outside a frame takes effect before the call returns, while one
 * asked from Update or during the building of another scene has to wait. The last test leaves
 * scenes aside and checks where hooks run around component updates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FrameHooks.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/TestDriver.h"

namespace {

using engine::GameObject;
using engine::Object;
using engine::SceneManager;

struct Counted : engine::Component {
    // Static because the components die with their scene and the count must outlive them. It also
    // outlives a test, so SetUp sets it back to zero.
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        Counted::destroyed = 0;
        SceneManager::RegisterScene("First", [] { GameObject::Create("FirstThing")->AddComponent<Counted>(); });
        SceneManager::RegisterScene("Second", [] { GameObject::Create("SecondThing")->AddComponent<Counted>(); });
        // The handler captures this, so TearDown must remove it by its token; left in place, a
        // later load would call into a destroyed fixture.
        token = SceneManager::sceneLoaded.Add([this](const engine::Scene& scene) { loaded.push_back(scene.name); });
    }
    void TearDown() override { SceneManager::sceneLoaded.Remove(token); }

    engine::TestDriver driver;
    std::vector<std::string> loaded;
    engine::Event<const engine::Scene&>::Token token = 0;
};

TEST_F(Scenes, LoadKeepsOnlyPersistentObjects) {
    SceneManager::LoadScene("First");  // outside a frame: at once
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
    GameObject* kept = GameObject::Create("Kept");
    kept->AddComponent<Counted>();
    GameObject* keptChild = GameObject::Create("KeptChild", kept->transform());
    Object::DontDestroyOnLoad(keptChild);  // keeps the whole root
    driver.Step();

    SceneManager::LoadScene("Second");
    EXPECT_EQ(Object::Find("FirstThing"), nullptr);
    EXPECT_NE(Object::Find("SecondThing"), nullptr);
    EXPECT_EQ(Object::Find("Kept"), kept);
    EXPECT_EQ(Object::Find("KeptChild"), keptChild);
    // Only FirstThing's component has gone. The one on Kept survives, so the search below finds
    // two: Kept's and SecondThing's.
    EXPECT_EQ(Counted::destroyed, 1);
    EXPECT_EQ(Object::FindObjectsOfType<Counted>().size(), 2u);  // persistent objects are found too
    EXPECT_EQ(loaded, (std::vector<std::string>{"First", "Second"}));
}

struct LoadsFromUpdate : engine::Component {
    void Update() override {
        SceneManager::LoadScene("Second");
        updatedAfterAsking = true;  // this object lives to the end of the frame
    }
    bool updatedAfterAsking = false;
};

TEST_F(Scenes, LoadAskedDuringAFrameHappensAtItsEnd) {
    SceneManager::LoadScene("First");
    auto* asker = GameObject::Create("Asker")->AddComponent<LoadsFromUpdate>();
    driver.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
    // The asker belongs to the scene being replaced, so it goes with it, and a single step is
    // enough for both the request and the switch.
    EXPECT_EQ(Object::Find("Asker"), nullptr);
    (void)asker;
}

// Sends the game back to the first scene from its Awake, as a guard against starting in the wrong scene.
struct BouncesToFirst : engine::Component {
    void Awake() override { SceneManager::LoadScene("First"); }
};

// The builder runs to its end although a load is asked midway: Bouncing is reported as loaded
// first, then First replaces it. Both objects of the bounced scene are gone, including the one
// created after the request.
TEST_F(Scenes, ALoadAskedWhileBuildingFollowsOnceTheSceneIsComplete) {
    SceneManager::RegisterScene("Bouncing", [] {
        GameObject::Create("Bouncer")->AddComponent<BouncesToFirst>();
        GameObject::Create("BuiltAfterTheAsk");
    });
    SceneManager::LoadScene("Bouncing");
    EXPECT_EQ(loaded, (std::vector<std::string>{"Bouncing", "First"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
    EXPECT_EQ(Object::Find("Bouncer"), nullptr);
    EXPECT_EQ(Object::Find("BuiltAfterTheAsk"), nullptr);
    EXPECT_NE(Object::Find("FirstThing"), nullptr);
}

TEST_F(Scenes, AsyncLoadIsDoneAfterTheNextFrame) {
    SceneManager::LoadScene("First");
    // Unlike LoadScene, this waits even when called outside a frame: until the next step the
    // operation is not done and the old scene's object is still found.
    auto op = SceneManager::LoadSceneAsync("Second");
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(Object::Find("FirstThing"), nullptr);
    driver.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(Object::Find("FirstThing"), nullptr);
    EXPECT_NE(Object::Find("SecondThing"), nullptr);
}

TEST_F(Scenes, UnknownSceneChangesNothing) {
    SceneManager::LoadScene("First");
    SceneManager::LoadScene("Nowhere");
    // An unknown name gives a null operation, so a caller must check the result before asking
    // isDone.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
}

struct PhaseRecorder : engine::Component {
    // Must be set before the first step, since the update methods use it without a check.
    std::vector<std::string>* out = nullptr;
    void Update() override { out->push_back("Update"); }
    void LateUpdate() override { out->push_back("LateUpdate"); }
};

TEST(FrameHooks, PhasesRunInTheirPlaceAndByOrder) {
    engine::TestDriver driver;
    std::vector<std::string> order;
    using Phase = engine::FrameHooks::Phase;
    // Added out of running order on purpose: the phase decides the place, not the time of adding.
    // Within Input, the hook added last runs first, because its default order comes before 5.
    const std::vector<engine::FrameHooks::Id> ids = {
        engine::FrameHooks::Add(Phase::Render, [&] { order.push_back("Render"); }),
        engine::FrameHooks::Add(Phase::Audio, [&] { order.push_back("Audio"); }),
        engine::FrameHooks::Add(Phase::Input, [&] { order.push_back("Input late"); }, 5),
        engine::FrameHooks::Add(Phase::Input, [&] { order.push_back("Input"); }),
    };
    GameObject::Create("R")->AddComponent<PhaseRecorder>()->out = &order;
    driver.Step();
    // The hooks hold a reference to the local vector, so they must go before it does. The second
    // step then adds only Update and LateUpdate, which proves the removal.
    for (auto id : ids) engine::FrameHooks::Remove(id);
    driver.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"Input", "Input late", "Audio", "Update", "LateUpdate", "Render",
                                               "Update", "LateUpdate"}));
}

}  // namespace
