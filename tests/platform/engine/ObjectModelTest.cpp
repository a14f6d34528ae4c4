/*
 * Pins down the object model: when lifecycle methods run, how destruction is deferred, how lookups
 * work, and how activity and placement follow the hierarchy. Recorder components append their
 * label and the method name to the global list calls, and the tests compare that list with the
 * exact expected order. Some callbacks run at once, inside AddComponent, SetActive or SetEnabled,
 * and the others only when the driver steps a frame, so where a test steps or clears the list
 * decides what it sees.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ObjectRegistry.h"
#include "engine/TestDriver.h"
#include "engine/Transform.h"

namespace {

using engine::GameObject;

// Shared by the recorders and the other components below. It outlives a test, so the fixture
// empties it in SetUp, and tests clear it again to drop the calls of their own preparation.
std::vector<std::string> calls;

struct Recorder : engine::Component {
    explicit Recorder(std::string label = "r") : label(std::move(label)) {}
    std::string label;
    void Awake() override { calls.push_back(label + ".Awake"); }
    void OnEnable() override { calls.push_back(label + ".OnEnable"); }
    void Start() override { calls.push_back(label + ".Start"); }
    void Update() override { calls.push_back(label + ".Update"); }
    void LateUpdate() override { calls.push_back(label + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
};

// The driver is a member, so a test gets a new one, built before SetUp runs.
class ObjectModel : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    engine::TestDriver driver;
};

TEST_F(ObjectModel, LifecycleRunsInOrderAndOnDestroyOnce) {
    GameObject* object = GameObject::Create("A");
    object->AddComponent<Recorder>();
    // Awake and OnEnable have already run inside AddComponent, before any frame; Start waits for
    // the first step and is not repeated in the second.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    driver.Step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate",
                                               "r.Update", "r.LateUpdate"}));
    calls.clear();
    engine::Object::Destroy(object);
    // Destroying the object again before the frame ends must not bring a second OnDisable or
    // OnDestroy.
    engine::Object::Destroy(object);
    driver.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(engine::Object::Find("A"), nullptr);
}

TEST_F(ObjectModel, InactiveObjectWakesOnFirstActivationAndTogglesEnable) {
    GameObject* parent = GameObject::Create("Parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("Child", parent->transform());
    // The parent is already inactive, so adding the component does not call Awake; that is held
    // back until the first activation.
    child->AddComponent<Recorder>("c");
    EXPECT_TRUE(calls.empty());
    driver.Step();
    EXPECT_TRUE(calls.empty());  // nothing runs under an inactive parent

    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    calls.clear();
    // Awake has run by now, so switching the parent off and on brings only OnDisable and OnEnable.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));

    calls.clear();
    auto* recorder = child->GetComponent<Recorder>();
    // No frame has passed since the activation, so Start is still owed. Disabling the component
    // holds it back, and it runs in the first frame after it is enabled again.
    recorder->SetEnabled(false);
    driver.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));  // no Start while disabled
    recorder->SetEnabled(true);
    driver.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
}

// Destroys its own object and a later object from Update; both still finish the frame safely.
struct Destroyer : engine::Component {
    GameObject* victim = nullptr;
    void Update() override {
        calls.push_back("Destroyer.Update");
        // Destroy only marks here: the rest of this Update still runs, with the component and its
        // object intact.
        engine::Object::Destroy(victim);
        engine::Object::Destroy(gameObject());
        // Objects made during Update start in the next frame.
        GameObject::Create("Spawned")->AddComponent<Recorder>("s");
    }
};

TEST_F(ObjectModel, DestroyDuringUpdateIsDeferredAndSafe) {
    auto* destroyer = GameObject::Create("D")->AddComponent<Destroyer>();
    GameObject* victim = GameObject::Create("Victim");
    victim->AddComponent<Recorder>("v");
    GameObject::Create("VictimChild", victim->transform())->AddComponent<Recorder>("vc");
    destroyer->victim = victim;
    // A weak reference rather than the plain pointer, because the victim is gone after the step
    // and the pointer must not be used then.
    engine::Ref<GameObject> weakVictim(victim);
    calls.clear();

    driver.Step();
    // Every Start runs before the first Update; the victim is marked before its Update comes up, so that
    // is skipped, and it goes at the end of the frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"v.Start", "vc.Start", "Destroyer.Update", "s.Awake", "s.OnEnable", "v.OnDisable",
                                               "vc.OnDisable", "v.OnDestroy", "vc.OnDestroy"}));
    EXPECT_FALSE(weakVictim);
    EXPECT_EQ(engine::Object::Find("VictimChild"), nullptr);
    calls.clear();
    // The destroyer removed itself in the last frame, so nothing new is spawned and only the
    // component made then gets its Start, followed by its updates.
    driver.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"s.Start", "s.Update", "s.LateUpdate"}));
}

struct Marker : engine::Component {};
struct OtherMarker : engine::Component {};

TEST_F(ObjectModel, ComponentsAndFindingObjects) {
    GameObject* root = GameObject::Create("Root");
    GameObject* overlays = GameObject::Create("PlayerOverlays", root->transform());
    GameObject* versus = GameObject::Create("Versus", overlays->transform());
    auto* marker = versus->AddComponent<Marker>();
    EXPECT_EQ(versus->GetComponent<Marker>(), marker);
    EXPECT_EQ(versus->GetComponent<OtherMarker>(), nullptr);
    // The marker sits two levels below the root, so the search must go deeper than the direct
    // children.
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), marker);
    // The search upwards begins at the object itself, so it finds that object's own transform and
    // not its parent's.
    EXPECT_EQ(versus->GetComponentInParent<engine::Transform>(), versus->transform());
    EXPECT_EQ(root->transform()->Find("PlayerOverlays/Versus"), versus->transform());
    EXPECT_EQ(root->transform()->Find("PlayerOverlays/Nope"), nullptr);
    EXPECT_EQ(engine::Object::Find("Versus"), versus);
    EXPECT_EQ(engine::Object::FindObjectsOfType<Marker>(), std::vector<Marker*>{marker});

    // Versus itself stays switched on; it is hidden from the lookups because its parent is
    // inactive.
    overlays->SetActive(false);  // Find and FindObjectsOfType see active objects only
    EXPECT_EQ(engine::Object::Find("Versus"), nullptr);
    EXPECT_TRUE(engine::Object::FindObjectsOfType<Marker>().empty());
    overlays->SetActive(true);

    engine::Object::Destroy(marker);  // a component alone; the object stays
    driver.Step();
    EXPECT_EQ(versus->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(engine::Object::Find("Versus"), versus);
    engine::Object::Destroy(versus->transform());  // refused: a transform goes with its object
    EXPECT_NE(versus->transform(), nullptr);
}

// A base with its own trait, a subclass that inherits it, and a type without one.
struct Traited : engine::Component {
    using TraitClass = Traited;
    // The function-local static registers the trait once, on first use, and hands out the same one
    // afterwards.
    static Trait ComponentTrait() {
        static const Trait trait = RegisterTrait();
        return trait;
    }
    // Set in the constructor, so a subclass carries the trait too without any code of its own.
    Traited() { AddTrait(ComponentTrait()); }
};
// Inherits TraitClass, which still names Traited. So it can be found as a Traited but is not a
// traited type in its own right.
struct TraitedChild : Traited {};
struct Plain : engine::Component {};

TEST_F(ObjectModel, LookupsByTraitFindSubclassesAndNothingElse) {
    static_assert(engine::TraitedComponent<Traited>);
    static_assert(!engine::TraitedComponent<TraitedChild>, "a subclass is looked up by dynamic_cast");
    GameObject* object = GameObject::Create("Traits");
    auto* plain = object->AddComponent<Plain>();
    // Asked before any traited component exists, so the later lookups also show that this empty
    // answer is not kept.
    EXPECT_EQ(object->GetComponent<Traited>(), nullptr) << "no traited component yet";
    auto* child = object->AddComponent<TraitedChild>();
    auto* base = object->AddComponent<Traited>();
    EXPECT_EQ(object->GetComponent<Traited>(), child) << "the first component carrying the trait";
    EXPECT_EQ(object->GetComponents<Traited>(), (std::vector<Traited*>{child, base}));
    EXPECT_EQ(object->GetComponent<TraitedChild>(), child);
    EXPECT_EQ(object->GetComponent<Plain>(), plain);
    EXPECT_EQ(engine::ComponentAs<Traited>(plain), nullptr);
    EXPECT_EQ(engine::Object::FindObjectsOfType<Traited>(), (std::vector<Traited*>{child, base}));
    // With the first match gone, the lookup must move on to the next component that carries the
    // trait.
    engine::Object::Destroy(child);
    driver.Step();
    EXPECT_EQ(object->GetComponent<Traited>(), base);
}

TEST_F(ObjectModel, ActiveInHierarchyFollowsEveryAncestorAndParentChange) {
    GameObject* root = GameObject::Create("Root");
    GameObject* middle = GameObject::Create("Middle", root->transform());
    GameObject* leaf = GameObject::Create("Leaf", middle->transform());
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    // Reading the state before the ancestors change matters: an answer that was kept and not
    // refreshed would show up as wrong in the checks that follow.
    EXPECT_TRUE(leaf->activeInHierarchy());
    root->SetActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy()) << "read again after an ancestor changed";
    EXPECT_FALSE(middle->activeInHierarchy());
    leaf->transform()->SetParent(elsewhere->transform());
    EXPECT_TRUE(leaf->activeInHierarchy()) << "moved under an active parent";
    elsewhere->SetActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    leaf->transform()->SetParent(nullptr);
    EXPECT_TRUE(leaf->activeInHierarchy()) << "a root of its own";
    root->SetActive(true);
    EXPECT_TRUE(middle->activeInHierarchy());
}

TEST_F(ObjectModel, ReparentingKeepsWorldPlacementAndRefusesCycles) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->transform()->SetLocalPosition({10, 0, 0});
    a->transform()->SetLocalScale({2, 2, 2});
    b->transform()->SetPosition({12, 4, 0});
    b->transform()->SetParent(a->transform());
    // The world position stays at (12, 4, 0), so the local one is worked out from the parent at
    // (10, 0, 0) with scale 2: (12 - 10) / 2 = 1 and (4 - 0) / 2 = 2.
    EXPECT_NEAR(b->transform()->localPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(b->transform()->localPosition().y, 2.0f, 1e-5f);
    EXPECT_NEAR(b->transform()->position().x, 12.0f, 1e-5f);
    // The refused call must leave both sides as they were: the first object remains a root and the
    // second keeps its place as child 0.
    a->transform()->SetParent(b->transform());  // would make a loop
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 0);
}

TEST_F(ObjectModel, AWorldVersionChangesWithEveryMoveThatCanReachTheWorldMatrixAndNoOther) {
    GameObject* root = GameObject::Create("Root");
    GameObject* middle = GameObject::Create("Middle", root->transform());
    GameObject* leaf = GameObject::Create("Leaf", middle->transform());
    GameObject* other = GameObject::Create("Other");
    engine::Transform& placed = *leaf->transform();
    // Read as a renderer does: after the matrix, and again before using what it worked out.
    const auto kept = [&placed] {
        // The matrix is read first so that it is up to date; the version taken after it then
        // belongs to that matrix.
        placed.localToWorldMatrix();
        return placed.worldVersion();
    };
    std::uint64_t version = kept();
    // Compares and then takes a new baseline, so a call answers for the moves since the previous
    // call. This is why the call at the end of the test, with no move in between, must give false.
    const auto changed = [&] {
        const bool moved = placed.worldVersion() != version;
        version = kept();
        return moved;
    };
    // Setting the value it already has must not count as a move, or work derived from the matrix
    // would be redone for nothing.
    placed.SetLocalPosition(placed.localPosition());
    EXPECT_FALSE(changed()) << "set again bit for bit";
    other->transform()->SetLocalPosition({1, 0, 0});
    EXPECT_FALSE(changed()) << "another tree moved";
    root->transform()->SetLocalPosition({0, 1, 0});
    EXPECT_TRUE(changed()) << "an ancestor moved";
    // Two different ancestors change before a single check, so the version must not depend on
    // being read between moves.
    middle->transform()->SetLocalScale({2, 2, 2});
    root->transform()->SetLocalRotation(glm::quat(glm::vec3(0, 0, 1)));
    EXPECT_TRUE(changed()) << "two ancestors moved before it was read";
    // An ancestor moved twice, the second time while the leaf's matrix was still out of date.
    root->transform()->SetLocalPosition({0, 2, 0});
    EXPECT_TRUE(changed());
    placed.SetLocalEulerAngles({0, 0, 30});
    EXPECT_TRUE(changed()) << "turned itself";
    middle->transform()->SetParent(other->transform(), false);
    EXPECT_TRUE(changed()) << "its branch moved under another parent";
    // Passes true where the call above passed false, so both ways of reparenting are seen to
    // change the version.
    middle->transform()->SetParent(nullptr, true);
    EXPECT_TRUE(changed()) << "its branch became a root of its own";
    EXPECT_FALSE(changed()) << "nothing since";
}

}  // namespace

// In its Update, switches other components: off and on again, on, and off.
struct Switcher : engine::Component {
    engine::Component* flicker = nullptr;
    engine::Component* switchOn = nullptr;
    engine::Component* switchOff = nullptr;
    void Update() override {
        calls.push_back("Switcher.Update");
        flicker->SetEnabled(false);
        flicker->SetEnabled(true);
        switchOn->SetEnabled(true);
        switchOff->SetEnabled(false);
    }
};

TEST_F(ObjectModel, PhasesRunInCreationOrderOverTheComponentsActiveWhenEachPhaseBegins) {
    GameObject* first = GameObject::Create("First");
    auto* late = first->AddComponent<Recorder>("a");
    // Switched off before any frame, so this component still owes its Start when it is enabled
    // after the first step.
    late->SetEnabled(false);
    GameObject::Create("Second")->AddComponent<Recorder>("b");
    driver.Step();
    calls.clear();
    // Enabled later and added later, the first object's components still run before the second's.
    late->SetEnabled(true);
    // Added after the second object's component, yet expected before it: order goes by the
    // creation of the objects first and by the order of adding within an object.
    first->AddComponent<Recorder>("a2");
    calls.clear();
    driver.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "a2.Start", "a.Update", "a2.Update", "b.Update", "a.LateUpdate",
                                               "a2.LateUpdate", "b.LateUpdate"}));

    // Switched during Update: a component turned off and on again before its turn still runs; one
    // turned on misses this Update but has its LateUpdate; one turned off runs no more.
    auto* switcher = GameObject::Create("Switcher")->AddComponent<Switcher>();
    // Held off for one frame so that the components made below can run their Start first;
    // otherwise those calls would mix into the list under test.
    switcher->SetEnabled(false);
    switcher->flicker = GameObject::Create("Flicker")->AddComponent<Recorder>("f");
    auto* on = GameObject::Create("On")->AddComponent<Recorder>("on");
    switcher->switchOn = on;
    switcher->switchOff = GameObject::Create("Off")->AddComponent<Recorder>("off");
    driver.Step();
    // Disabled only after that frame, so its Start is done and the switch in the next frame shows
    // nothing but OnEnable and LateUpdate.
    on->SetEnabled(false);
    switcher->SetEnabled(true);
    calls.clear();
    driver.Step();
    // Both switched objects were created after the switcher, so their turn was still to come. The
    // one turned on is skipped all the same, because it was not active when the Update phase
    // began.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "a2.Update", "b.Update", "Switcher.Update", "f.OnDisable",
                                               "f.OnEnable", "on.OnEnable", "off.OnDisable", "f.Update", "a.LateUpdate",
                                               "a2.LateUpdate", "b.LateUpdate", "f.LateUpdate", "on.LateUpdate"}));
}

TEST_F(ObjectModel, ParkedObjectsLeaveTheFramesListsAndComeBackInTheirPlace) {
    auto& registry = engine::ObjectRegistry::Instance();
    GameObject::Create("Before")->AddComponent<Recorder>("before");
    GameObject* pool = GameObject::Create("Pool");
    GameObject::Create("After")->AddComponent<Recorder>("after");
    // The baseline is taken with the pool object already there, so the count checked later differs
    // only by the notes.
    const std::size_t listed = registry.activeComponents().size();
    std::vector<GameObject*> parked;
    for (int i = 0; i < 200; ++i) {
        parked.push_back(GameObject::Create("Note", pool->transform()));
        parked.back()->AddComponent<Recorder>("n" + std::to_string(i));
        // Parked before any frame, so the notes have had their Awake and OnEnable but not their
        // Start; it runs when a note first comes back.
        parked.back()->SetActive(false);
    }
    // Parked, the notes are in none of the lists a frame walks.
    EXPECT_EQ(registry.activeComponents().size(), listed);
    driver.Step();
    calls.clear();
    parked[7]->SetActive(true);
    driver.Step();
    EXPECT_EQ(registry.activeComponents().size(), listed + 2);  // its transform and its recorder
    // OnEnable comes from SetActive itself, before the step. The note then runs after the last
    // object, although its pool was created earlier, because the order follows the note's own
    // creation and not its parent's.
    EXPECT_EQ(calls, (std::vector<std::string>{"n7.OnEnable", "n7.Start", "before.Update", "after.Update", "n7.Update",
                                               "before.LateUpdate", "after.LateUpdate", "n7.LateUpdate"}));
}
