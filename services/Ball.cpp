/*
 * Takes a ball from serve to goal and back: Serve picks a look, centres the ball and sets its
 * velocity, a collision changes that velocity by the tag of what was hit, and a goal scores and
 * serves again. Update turns the ball and draws a trail of ghost sprites from a ring of past
 * positions. ChooseLook may shift the collider away from the transform, so ask Centre, not the
 * transform, where the ball is in play.
 */
#include "services/Ball.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "gameplay/BassAudioManager.h"
#include "highway/NoteColorPalette.h"
#include "render/SpriteRenderer.h"
#include "services/PongersGame.h"
#include "shell/GlobalVariables.h"

namespace zanvel {

void Ball::Start() {
    BassAudioManager* audio = BassAudioManager::Instance();
    // Decided once here; a device that becomes ready later does not turn this ball's sounds on.
    soundOn = audio != nullptr && audio->IsDeviceReady();
    for (engine::SpriteRenderer*& ghost : trail_) {
        engine::GameObject* object = engine::GameObject::Create("Ball Trail");
        ghost = object->AddComponent<engine::SpriteRenderer>();
        ghost->sortingOrder = -1;
        object->SetActive(false);
    }
    Serve();
}

// The ghosts are objects of their own and not children of the ball, so they would outlive it if
// not destroyed here.
void Ball::OnDestroy() {
    for (engine::SpriteRenderer* ghost : trail_) {
        if (ghost) engine::Object::Destroy(ghost->gameObject());
    }
}

glm::vec2 Ball::Centre() const {
    const glm::vec3 position = transform()->localPosition();
    return glm::vec2(position.x, position.y) + colliderOffset;
}

void Ball::Serve() {
    ChooseLook();
    transform()->SetLocalPosition({0, 0, 0});
    float direction;
    if (firstServe) direction = engine::Random::Range(0.0f, 1.0f) > 0.5f ? 1.0f : -1.0f;
    else direction = leftSide_ > 0 ? -1.0f : 1.0f;
    velocity.x = serveSpeed * direction;
    // With maxSpeedY at 9 this gives -4.4 to 4.6.
    velocity.y = engine::Random::Range(0.0f, 1.0f) * maxSpeedY - 0.5f * maxSpeedY + 0.1f;
    firstServe = false;
    trailHead_ = 0;
    // Old points would draw a streak from the goal; zeros put the whole trail at the centre, where
    // the serve starts.
    trailPoints_.fill(glm::vec2(0.0f));
}

void Ball::ChooseLook() {
    const std::map<std::string, std::shared_ptr<engine::Sprite>>* icons =
        GlobalVariables::instance ? &GlobalVariables::instance->gameIcons : nullptr;
    // Counts the draws that icons could win, not those they won. With a limit of 3, the fourth
    // draw leaves them out, and they stay out until one of the ball's own sprites comes up and
    // resets the count.
    const int iconCount = icons && iconServes++ < iconServeLimit ? static_cast<int>(icons->size()) : 0;
    const int spriteCount = static_cast<int>(sprites.size());
    // The upper bound is exclusive. With 8 sprites and 4 icons the draw is -1 to 11: -1 is the
    // face, 0 to 7 are sprites and 8 to 11 are icons.
    const int look = engine::Random::Range(-1, iconCount + spriteCount);
    // This takes in the face at -1 as well as looks 0 to 4.
    spinning = look < 5;
    spinAngle = 0;
    transform()->SetLocalEulerAngles({0, 0, 0});
    if (faceObject) faceObject->SetActive(look == -1);
    if (spriteRenderer) spriteRenderer->SetEnabled(look != -1);
    colliderOffset = {0, 0};
    if (look == -1) {
        const int fret = engine::Random::Range(0, 5);
        if (faceFill) faceFill->color = DefaultNoteColors::fretLightColors[static_cast<std::size_t>(fret)];
        if (faceFeatures) faceFeatures->color = DefaultNoteColors::fretColors[static_cast<std::size_t>(fret)];
    } else if (look < spriteCount) {
        iconServes = 0;
        if (spriteRenderer) {
            spriteRenderer->sprite = sprites[static_cast<std::size_t>(look)];
            spriteRenderer->size.reset();
        }
    } else if (spriteRenderer && icons) {
        auto icon = icons->begin();
        // With 8 sprites, look 9 is the second icon in the map's key order.
        std::advance(icon, look - spriteCount);
        spriteRenderer->sprite = *icon->second;
        // Icons are drawn from their lower left corner, so the collider sits in their middle.
        spriteRenderer->size = glm::vec2(2 * IconColliderOffset);
        colliderOffset = {IconColliderOffset, IconColliderOffset};
    }
}

void Ball::Update() {
    if (spinning) {
        // spinAngle is the step added every frame, not the angle itself. It grows by 0.4 a second,
        // so after five seconds the ball turns 2 degrees a frame.
        spinAngle += engine::Time::deltaTime() * 0.4f;
        const glm::vec3 angles = transform()->localEulerAngles();
        transform()->SetLocalEulerAngles({0, 0, angles.z + spinAngle});
    }
    UpdateTrail();
}

void Ball::UpdateTrail() {
    const bool shown = game && game->trails;
    // Taking the offset off again leaves the transform's position, which is where a ghost must
    // stand to be drawn like the ball.
    trailPoints_[static_cast<std::size_t>(trailHead_)] = Centre() - colliderOffset;
    // Once moved on, the head points at the oldest entry, which the loop below starts from.
    trailHead_ = (trailHead_ + 1) % TrailLength;
    for (int i = 0; i < TrailLength; ++i) {
        engine::SpriteRenderer* ghost = trail_[static_cast<std::size_t>(i)];
        if (!ghost) continue;
        // The face look switches the ball's own renderer off, and the trail goes with it.
        ghost->gameObject()->SetActive(shown && spriteRenderer && spriteRenderer->enabled());
        if (!shown || !spriteRenderer) continue;
        // i = 0 is the oldest point, faintest and smallest.
        const glm::vec2 point = trailPoints_[static_cast<std::size_t>((trailHead_ + i) % TrailLength)];
        // Runs from 1/11 to 10/11, so the oldest ghost has alpha 0.04 and scale 0.55, the newest
        // alpha 0.41 and scale 0.95.
        const float age = static_cast<float>(i + 1) / static_cast<float>(TrailLength + 1);
        ghost->sprite = spriteRenderer->sprite;
        ghost->size = spriteRenderer->size;
        ghost->color = {1, 1, 1, 0.45f * age};
        ghost->transform()->SetLocalPosition({point.x, point.y, 0.01f});
        ghost->transform()->SetLocalScale(glm::vec3(0.5f + 0.5f * age));
    }
}

void Ball::PlayBounceSound() const {
    if (!soundOn) return;
    if (BassAudioManager* audio = BassAudioManager::Instance()) {
        // Relies on four bounce sounds standing in a row in the enum, starting at OverStrum1.
        audio->PlaySoundEffect(static_cast<SoundEffectId>(static_cast<int>(SoundEffectId::OverStrum1) + engine::Random::Range(0, 4)));
    }
}

void Ball::OnCollisionEnter2D(engine::GameObject& other) {
    const std::string& tag = other.tag();
    if (tag == "Player") {
        // A serve at 6.5 goes to 8.45, 10.99 and 14.28; the fourth paddle hit would give 18.56 and
        // is clamped to 16 below.
        velocity.x *= -1.3f;
        // A hit 0.4 above the paddle's middle gives d = 0.1 and so an upward speed of 2.2.
        float d = (Centre().y - other.transform()->position().y) * 0.25f;
        if (d < 0.01f) d += engine::Random::Range(-0.2f, 0.2f);
        velocity.y = d * deflection;
        PlayBounceSound();
    } else if (tag == "Untagged") {
        velocity.y = -velocity.y;
        PlayBounceSound();
    }
    if (tag != "Respawn") {
        velocity.x = std::clamp(velocity.x, -maxSpeedX, maxSpeedX);
        velocity.y = std::clamp(velocity.y, -maxSpeedY, maxSpeedY);
        return;
    }
    // Must be read before Serve, which moves the ball back to the centre and takes its direction
    // from this side.
    leftSide_ = Centre().x > 0 ? 1.0f : -1.0f;
    if (game) game->AddPoint(leftSide_ > 0);
    Serve();
    if (soundOn) {
        if (BassAudioManager* audio = BassAudioManager::Instance()) audio->PlaySoundEffect(SoundEffectId::SongFail);
    }
}

}  // namespace zanvel
