#pragma once
// The frame-rate label in the top right corner of the gameplay screen, built hidden: the gameplay
// scene shows it once the song has loaded when the "Show FPS" setting (debug_fps) is on.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace zanvel {

engine::GameObject* BuildFpsLabel(engine::Transform* canvas);

}  // namespace zanvel
