/*
 * Runs the whole engine once, from Engine::Run to its return, and compares one list of step names
 * with the expected order. Load hooks, the scene builder, the quitting event and a component all
 * append to that list, and the component ends the run from its first Update. The hooks and the
 * event are static, so they are cleared afterwards, before the captured locals go away.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LoadHooks.h"
#include "engine/SceneManager.h"
#include "engine/Window.h"

namespace {

using engine::LoadStage;

// Quit does not tear the scene down on the spot: the quitting event still comes between this
// Update and OnDestroy.
struct QuitsInUpdate : engine::Component {
    std::vector<std::string>* order = nullptr;
    void Update() override {
        order->push_back("update");
        engine::Application::Quit(0);
    }
    void OnDestroy() override { order->push_back("destroyed"); }
};

TEST(EngineRun, StartUpStepsRunInOrderAroundTheFirstSceneAndQuitEndsTheRun) {
    std::vector<std::string> order;
    auto withWindow = [](const char* step) { return std::string(step) + (engine::Window::main() ? " +window" : ""); };
    engine::LoadHooks::Clear();
    // The hooks are registered in the reverse of their stage order, so the expected list can only
    // come from the stages, not from the order of registration.
    engine::LoadHooks::Register(LoadStage::AfterSceneLoad, [&] { order.push_back("after scene"); });
    engine::LoadHooks::Register(LoadStage::BeforeSplashScreen, [&] { order.push_back(withWindow("before splash")); });
    engine::LoadHooks::Register(LoadStage::AfterCodeLoad, [&] { order.push_back(withWindow("after code")); });
    engine::SceneManager::RegisterScene("RunFirst", [&] {
        order.push_back("scene");
        engine::GameObject::Create("Quitter")->AddComponent<QuitsInUpdate>()->order = &order;
    });
    const auto token = engine::Application::quitting.Add([&] { order.push_back("quitting"); });
    char program[] = "zanvel";
    char flag[] = "--flag";
    char* argv[] = {program, flag};

    EXPECT_EQ(engine::Engine::Run(2, argv, "RunFirst"), 0);
    engine::Application::quitting.Remove(token);
    engine::LoadHooks::Clear();
    EXPECT_EQ(order, (std::vector<std::string>{"after code", "before splash +window", "scene", "after scene",
                                               "update", "quitting", "destroyed"}));
    EXPECT_EQ(engine::Application::commandLineArgs(), (std::vector<std::string>{"zanvel", "--flag"}));
    EXPECT_EQ(engine::Window::main(), nullptr);
}

}  // namespace
