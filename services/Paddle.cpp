/*
 * Moves one paddle each frame from the computer opponent, a joined player's input or the keyboard,
 * then clamps it inside the court. Start settles which of the three applies and remembers the
 * spawn point; Step does the work and Update just passes it the frame time. Commands for the whole
 * match, such as leaving, trails and restarting, go to the game through its pointer.
 */
#include "services/Paddle.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "gameplay/PlayerSlot.h"
#include "input/Input.h"
#include "input/InputActions.h"
#include "input/InputPlayer.h"
#include "menus/MenuServices.h"
#include "services/Ball.h"
#include "services/PongersGame.h"

namespace zanvel {

void Paddle::Start() {
    const glm::vec3 position = transform()->localPosition();
    startPosition = {position.x, position.y};
    PlayerSlot* joined[2] = {nullptr, nullptr};
    int found = 0;
    for (const auto& seat : MenuServices::Current().Seats()) {
        // Takes the first two seats that are joined and have an input player, in seat order, so a
        // player alone gets the left paddle.
        if (found < 2 && seat && seat->IsJoined() && seat->inputPlayer) joined[found++] = seat.get();
    }
    slot = isLeft ? joined[0] : joined[1];
    // A left paddle without a slot is not the computer's; Step lets the keyboard steer it.
    computer = !isLeft && slot == nullptr;
}

void Paddle::Reset() { transform()->SetLocalPosition({startPosition.x, startPosition.y, 0}); }

void Paddle::Update() { Step(engine::Time::deltaTime()); }

void Paddle::Step(float deltaTime) {
    // At 60 frames a second a computerSpeed of 6 gives 0.07 to 0.1 units a frame; players get the
    // same spread.
    const float jitter = deltaTime * engine::Random::Range(0.7f, 1.0f);
    glm::vec3 position = transform()->localPosition();
    if (computer) {
        // One ball is followed until it is destroyed, however many are in play; then another is
        // looked up by name.
        if (!ball || ball->IsDestroyed()) {
            ball = nullptr;
            if (engine::GameObject* found = engine::Object::Find(Ball::CloneName)) {
                if (!found->IsDestroyed()) ball = found->GetComponent<Ball>();
            }
        }
        if (ball) {
            const float target = ball->Centre().y;
            if (position.y < target) position.y += computerSpeed * jitter;
            else if (position.y > target) position.y -= computerSpeed * jitter;
        }
    } else if (slot == nullptr || slot->inputPlayer == nullptr) {
        if (!isLeft) return;  // nobody joined: the keyboard steers the left paddle
        if (engine::Input::GetKeyDown(engine::Key::Escape) && game) game->leave();
        if (engine::Input::GetKeyDown(engine::Key::Space) && game) game->ToggleTrails();
        if (engine::Input::GetKeyDown(engine::Key::Return) && game) game->AskRestart();
        if (engine::Input::GetKey(engine::Key::Up)) position.y += playerSpeed * jitter;
        if (engine::Input::GetKey(engine::Key::Down)) position.y -= playerSpeed * jitter;
    } else {
        const engine::InputPlayer& input = *slot->inputPlayer;
        if (input.GetButtonDown(engine::InputAction::Cancel) && game) {
            game->leave();
            return;
        }
        if (input.GetButtonDown(engine::InputAction::Yellow) && game) game->ToggleTrails();
        if (input.GetButtonDown(engine::InputAction::Confirm) && game) game->AskRestart();
        if (input.GetButton(engine::InputAction::MenuUp)) position.y += playerSpeed * jitter;
        if (input.GetButton(engine::InputAction::MenuDown)) position.y -= playerSpeed * jitter;
    }
    // At 3.7 the paddle's half height of 0.95 reaches 4.65, just short of the wall at 4.75.
    position.y = std::clamp(position.y, minY, maxY);
    transform()->SetLocalPosition(position);
}

}  // namespace zanvel
