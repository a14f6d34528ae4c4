/*
 * Keeps one fader alive across scenes and runs scene changes on it: darken, reset the time scale,
 * load. isDark_ records where the fade is heading, not how far it has got; it survives the load,
 * so FadeIn or FadeFromBlack in the next scene finds it set and clears the screen. sceneChanging
 * ends in the handler that Start adds, or in the routine itself when the load cannot begin.
 */
#include "menus/FadeBehaviour.h"

#include <algorithm>
#include <utility>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "ui/Image.h"

namespace zanvel {

void FadeBehaviour::Awake() {
    if (Instance != nullptr && Instance != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject());
}

void FadeBehaviour::Start() {
    if (Instance != this) return;
    activeSceneChangedToken_ = engine::SceneManager::activeSceneChanged.Add(
        [this](const engine::Scene&, const engine::Scene&) { sceneChanging = false; });
}

void FadeBehaviour::OnDestroy() {
    if (activeSceneChangedToken_ != 0) engine::SceneManager::activeSceneChanged.Remove(activeSceneChangedToken_);
    // A destroyed duplicate must not clear the pointer to the live fader.
    if (Instance == this) Instance = nullptr;
}

void FadeBehaviour::SetAlpha(float value) {
    alpha_ = value;
    if (fadeGraphic != nullptr) fadeGraphic->color.a = value;
}

engine::Routine FadeBehaviour::CrossFade(float from, float to, bool ignoreTimeScale) {
    double elapsed = 0;
    while (elapsed < fadeTime) {
        co_await engine::NextFrame{};
        elapsed += ignoreTimeScale ? engine::Time::unscaledDeltaTimeAsDouble() : engine::Time::deltaTime();
        // With fadeTime 0.25, being 0.1 seconds into a fade from 1 to 0 gives t = 0.4 and an
        // opacity of 0.6.
        const float t = fadeTime > 0 ? static_cast<float>(std::min(1.0, elapsed / fadeTime)) : 1.0f;
        SetAlpha(from + (to - from) * t);
    }
    SetAlpha(to);
    // A clear image shows nothing, yet drawn it would still blend over every pixel of every frame.
    if (to <= 0.0f && fadeGraphic != nullptr) fadeGraphic->gameObject()->SetActive(false);
}

void FadeBehaviour::StartCrossFade(float from, float to, bool ignoreTimeScale) {
    // Two cross-fades would both write the opacity, so the old one is stopped first. The graphic
    // has to be switched on again because a fade to clear leaves it inactive.
    StopRoutine(crossFade_);
    SetAlpha(from);
    if (fadeGraphic != nullptr) fadeGraphic->gameObject()->SetActive(true);
    crossFade_ = StartRoutine(CrossFade(from, to, ignoreTimeScale));
}

void FadeBehaviour::FadeFromBlack() {
    if (!isDark_) return;
    isDark_ = false;
    StartCrossFade(1.0f, 0.0f, false);
}

engine::Routine FadeBehaviour::FadeIn() {
    if (!isDark_) co_return;
    FadeFromBlack();
    co_await engine::WaitForSecondsRealtime{fadeTime};
}

engine::Routine FadeBehaviour::FadeOut() {
    if (isDark_) co_return;
    isDark_ = true;
    // Runs in real time, so the screen darkens even when the time scale is 0.
    StartCrossFade(0.0f, 1.0f, true);
    co_await engine::WaitForSecondsRealtime{fadeTime};
}

void FadeBehaviour::LoadScene(const std::string& sceneName, float) { StartRoutine(SceneChangeRoutine(sceneName)); }

void FadeBehaviour::ChangeScene(const std::string& sceneName) {
    if (Instance != nullptr) {
        Instance->LoadScene(sceneName);
    } else {
        engine::SceneManager::LoadSceneAsync(sceneName);
    }
}

// The name is taken by value because the routine can outlive the caller's string.
engine::Routine FadeBehaviour::SceneChangeRoutine(std::string sceneName) {
    sceneChanging = true;
    co_await FadeOut();
    engine::Time::SetTimeScale(1.0f);
    auto load = engine::SceneManager::LoadSceneAsync(sceneName);
    if (!load) {
        // An unknown scene is logged by the scene manager; nothing will become active.
        sceneChanging = false;
        co_return;
    }
    co_await load;
}

}  // namespace zanvel
