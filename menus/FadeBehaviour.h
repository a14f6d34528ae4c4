#pragma once
// The one full-screen fader: darkens the screen before a scene is left, loads the next scene
// asynchronously and lets each scene fade itself in. `sceneChanging` is true from the start of a change
// until the engine reports that another scene became active; menus ignore input while it is set.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine::ui {
class Image;
}

namespace zanvel {

class FadeBehaviour : public engine::Component {
public:
    static inline FadeBehaviour* Instance = nullptr;

    engine::ui::Image* fadeGraphic = nullptr;
    float fadeTime = 0.25f;
    bool sceneChanging = false;

    // Dark to clear, then a wait of fadeTime (real time); nothing when the screen is clear.
    engine::Routine FadeIn();
    // The same fade started at once, without the wait.
    void FadeFromBlack();
    // Clear to dark ignoring the time scale, then the wait; ends at once when already dark.
    engine::Routine FadeOut();
    // Starts the scene change on the fader; the number is not used.
    void LoadScene(const std::string& sceneName, float unused = 0.0f);
    engine::Routine SceneChangeRoutine(std::string sceneName);
    // Through the fader when there is one; otherwise the scene is loaded without a fade.
    static void ChangeScene(const std::string& sceneName);
    // A scene change is under way on the fader.
    static bool Busy() { return Instance != nullptr && Instance->sceneChanging; }

    bool isDark() const { return isDark_; }
    // The fade image's current opacity.
    float alpha() const { return alpha_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Moves the opacity from `from` to `to` over fadeTime, in scaled or real time.
    engine::Routine CrossFade(float from, float to, bool ignoreTimeScale);
    void StartCrossFade(float from, float to, bool ignoreTimeScale);
    void SetAlpha(float value);

    bool isDark_ = false;
    float alpha_ = 0.0f;
    engine::RoutineHandle crossFade_;
    std::uint64_t activeSceneChangedToken_ = 0;
};

}  // namespace zanvel
