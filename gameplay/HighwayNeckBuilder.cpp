/*
 * Assembles the object trees of the necks and meters and wires their renderers and animators into
 * the controller components that run them; nothing is animated here. Small helpers do the work:
 * Child places an object, Upright also tilts it towards the camera, and Layer, Effect and
 * Particles add what is drawn. The controllers receive parallel lists filled in lane order, so the
 * position in a list is the lane, and extra entries for the kick or the open note come after the
 * lanes. Sorting orders are offsets from shared base values, which keeps the layers of a part in a
 * fixed stack.
 */
#include "gameplay/HighwayNeckBuilder.h"

#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "highway/ComboColor.h"
#include "highway/DesaturateSprite.h"
#include "highway/DrumsNeckController.h"
#include "highway/GHLNeckController.h"
#include "highway/SixFretButton.h"
#include "highway/FretAnimator.h"
#include "highway/HealthContainer.h"
#include "highway/HighwaySprites.h"
#include "highway/HighwayTuning.h"
#include "highway/NeckController.h"
#include "highway/OpenHitAnimator.h"
#include "highway/SPBar.h"
#include "highway/SpriteFrameAnimator.h"
#include "render/ParticleSystem.h"
#include "render/SpriteRenderer.h"
#include "shell/SpriteAtlas.h"

namespace zanvel::HighwayNeckBuilder {
namespace {

namespace tuning = HighwayTuning;

const SpriteAtlas& Atlas() { return SpriteAtlas::Shared(HighwaySprites::Atlas); }

// Positions are local to the parent, so moving or scaling a button or meter carries its layers
// along.
engine::GameObject* Child(engine::GameObject* parent, std::string name, glm::vec3 position = glm::vec3(0)) {
    engine::GameObject* object = engine::GameObject::Create(std::move(name), parent->transform());
    object->transform()->SetLocalPosition(position);
    return object;
}

// An object that faces the highway camera, as the notes do.
engine::GameObject* Upright(engine::GameObject* parent, std::string name, glm::vec3 position, float scale) {
    engine::GameObject* object = Child(parent, std::move(name), position);
    // The tilt is set once here. Layers and effects below this object inherit it and set no
    // rotation of their own, so their y runs up the screen and a small negative z brings them
    // nearer to the camera.
    object->transform()->SetLocalEulerAngles({tuning::noteTemplatePitch, 0, 0});
    object->transform()->SetLocalScale(glm::vec3(scale));
    return object;
}

// The object takes the sprite's name, so two layers with the same sprite under one parent, such as
// the arrows of the star-power bar, also share a name.
engine::SpriteRenderer* Layer(engine::GameObject* parent, const std::string& sprite, int order, glm::vec3 position = glm::vec3(0)) {
    engine::GameObject* object = Child(parent, sprite, position);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = Atlas().Get(sprite);
    renderer->sortingOrder = order;
    return renderer;
}

// Frames are numbered from 0 to count - 1 and kept in that order, which is the order the animator
// gets them in.
std::vector<engine::Sprite> Frames(const char* list, int count) {
    std::vector<engine::Sprite> frames;
    for (int i = 0; i < count; ++i) frames.push_back(Atlas().Get(HighwaySprites::FrameName(list, i)));
    return frames;
}

// The renderer gets no sprite here, only its order; the pictures go to the animator. The callers
// pass 1 loop for flames, lightning and flashes, and -1 for the sustain effect and the hold spark.
SpriteFrameAnimator* Effect(engine::GameObject* parent, const char* list, int order, float frameTime, int loops,
                            glm::vec3 position = glm::vec3(0), float scale = 1) {
    engine::GameObject* object = Child(parent, list, position);
    object->transform()->SetLocalScale(glm::vec3(scale));
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->sortingOrder = order;
    auto* animator = object->AddComponent<SpriteFrameAnimator>();
    // The same count is used for every list, so a new effect needs at least noteFrameCount frames
    // in the atlas.
    animator->sprites = Frames(list, tuning::noteFrameCount);
    animator->frameTime = frameTime;
    animator->loopCount = loops;
    return animator;
}

// Sets up one of two kinds: a stream emits steadily in a narrow cone, while the other throws 14
// particles at once in a wide one and has no steady rate.
engine::ParticleSystem* Particles(engine::GameObject* parent, const char* name, const char* sprite, bool stream) {
    engine::GameObject* object = Child(parent, name);
    // Up the screen: the object's +y is the button's up.
    auto* particles = object->AddComponent<engine::ParticleSystem>();
    particles->sprite = Atlas().Get(sprite);
    // This comes too late for the adding itself, which has already started the system, so the stop
    // and clear at the end are needed as well.
    particles->playOnEnable = false;
    // The lane effects use offsets 0 to 4 from the same base, so 5 puts the particles in front of
    // them.
    particles->sortingOrder = tuning::neckEffectOrder + 5;
    particles->coneAngle = stream ? 20 : 55;
    particles->startSpeed = stream ? 1.1f : 1.6f;
    particles->gravity = 3.5f;
    particles->startLifetime = stream ? 0.35f : 0.4f;
    particles->startSize = stream ? 0.05f : 0.07f;
    particles->endSize = 0.015f;
    // At 40 a second, each living 0.35 seconds, a stream keeps about 14 alive, the same as one
    // burst and well below the limit of 64.
    particles->emissionRate = stream ? 40.0f : 0.0f;
    particles->burstCount = stream ? 0 : 14;
    particles->maxParticles = 64;
    // Adding it played it; it waits for a hit.
    particles->Stop();
    particles->Clear();
    return particles;
}

// A button of layered sprites; `set` names the sprites ("fret" or "pad").
template <class Animator = FretAnimator>
Animator* Button(engine::GameObject* button, int lane, NoteColorPalette* palette, const std::string& set = "fret") {
    // The component type is a parameter so that guitar frets and drum pads share this assembly.
    // Any type passed in must offer the same renderer fields, lane and SetPalette as FretAnimator.
    auto* fret = button->AddComponent<Animator>();
    fret->lane = lane;
    fret->SetPalette(palette);
    const int low = FretAnimator::LowOrders[0];
    fret->baseRenderer = Layer(button, set + "Base", low);
    fret->baseRimRenderer = Layer(button, set + "BaseRim", low);
    fret->coverRenderer = Layer(button, set + "Cover", low);
    // The cover and light of the head are children of this object, so they move with the head,
    // while the base, cover top and mask hang on the button and stay in place.
    engine::GameObject* head = Child(button, "Head", {0, tuning::fretHeadRest, -0.001f});
    auto* headRenderer = head->AddComponent<engine::SpriteRenderer>();
    headRenderer->sprite = Atlas().Get(set + "Head");
    fret->headRenderer = headRenderer;
    fret->headCoverRenderer = Layer(head, set + "HeadCover", low);
    fret->headLightRenderer = Layer(head, set + "HeadLight", low);
    fret->coverTopRenderer = Layer(button, set + "CoverTop", low);
    engine::GameObject* mask = Child(button, "Head Mask");
    fret->headMask = mask->AddComponent<engine::SpriteMask>();
    fret->headMask->sprite = Atlas().Get(set + "HeadMask");
    // The mask starts off, so it hides nothing until it is enabled.
    fret->headMask->SetEnabled(false);
    return fret;
}

// x of a lane of a layout.
float LaneX(const tuning::LaneLayout& lanes, int lane) {
    // Spreads the lanes evenly from firstNoteXPos to its mirror image on the other side. With five
    // lanes and a first x of -2, the step is 4 / 4 = 1 and the lanes lie at -2, -1, 0, 1 and 2. A
    // layout needs at least two lanes, since the step divides by laneCount - 1.
    return lanes.firstNoteXPos + -2 * lanes.firstNoteXPos / (lanes.laneCount - 1) * static_cast<float>(lane);
}

void ColorEffects(const std::vector<SpriteFrameAnimator*>& animators, const engine::Color& color) {
    for (SpriteFrameAnimator* animator : animators) {
        // Both colours are made equal, so these effects look the same with and without star power.
        // SetColor has to follow the assignment to work with the new values.
        animator->normalColor = animator->starPowerColor = color;
        animator->SetColor(false);
    }
}

}  // namespace

// The wide flame across the neck of an open note or a kick.
static OpenHitAnimator* OpenFlame(engine::GameObject* neckObject, std::function<bool()> starPowerLook);

// Every list of the neck gains one entry per pass of the lane loop, so entry 2 of each belongs to
// the third lane. A new per-lane effect should be added inside that loop to keep the lists in
// step.
NeckController* BuildFiveFretNeck(engine::GameObject* highway, NoteColorPalette* palette, std::function<bool()> starPowerLook) {
    engine::GameObject* neckObject = Child(highway, "Neck", {0, 0, tuning::strikeLinePosition});
    auto* neck = neckObject->AddComponent<NeckController>();
    neck->SetPalette(palette);
    const int effects = tuning::neckEffectOrder;
    for (int lane = 0; lane < NeckController::LaneCount; ++lane) {
        const float x = LaneX(tuning::FiveFretLanes, lane);
        engine::GameObject* button = Upright(neckObject, "Fret " + std::to_string(lane + 1), {x, 0, 0}, tuning::fretScale);
        neck->frets.push_back(Button(button, lane, palette));
        // The effects of a lane rise from its button, in front of every layer of it.
        engine::GameObject* lights = Upright(neckObject, "Lane Effects " + std::to_string(lane + 1), {x, 0, -0.01f}, 1);
        neck->hitFlameAnimators.push_back(Effect(lights, "hitFlame", effects + 1, tuning::hitFlameFrameTime, 1, {0, 0.02f, 0}, 0.9f));
        neck->sustainAnimators.push_back(Effect(lights, "sustainEffect", effects, tuning::sustainFrameTime, -1, {0, 0.02f, 0}, 0.9f));
        neck->holdSparkAnimators.push_back(Effect(lights, "holdSpark", effects + 2, tuning::sparkFrameTime, -1, {0, 0.05f, 0}));
        neck->lightningAnimators.push_back(Effect(lights, "lightning", effects + 3, tuning::lightningFrameTime, 1, {0, 0.05f, 0}));
        neck->spPhraseFlashAnimators.push_back(Effect(lights, "spFlash", effects + 4, tuning::spFlashFrameTime, 1, {0, 0.03f, 0}, 0.8f));
        neck->noteParticles.push_back(Particles(lights, "Note Particles", "particleDot", false));
        neck->sustainParticles.push_back(Particles(lights, "Sustain Particles", "particleSpark", true));
    }
    // The spark gets its normal colour only, so it does not go through ColorEffects, which would
    // set the star-power colour too. The colours are set after the loop, when the lists are full,
    // and without a palette they fall back to Color(1).
    for (SpriteFrameAnimator* spark : neck->holdSparkAnimators) spark->normalColor = palette ? palette->strikerHoldSpark : engine::Color(1);
    ColorEffects(neck->lightningAnimators, palette ? palette->strikerHitFlameSpActive : engine::Color(1));
    ColorEffects(neck->spPhraseFlashAnimators, palette ? palette->generalSpActive : engine::Color(1));
    neck->openHitAnimator = OpenFlame(neckObject, std::move(starPowerLook));
    return neck;
}

// Serves both the five-fret neck and the drum neck, which is why it is declared ahead of them.
static OpenHitAnimator* OpenFlame(engine::GameObject* neckObject, std::function<bool()> starPowerLook) {
    const int effects = tuning::neckEffectOrder;
    engine::GameObject* open = Upright(neckObject, "Open Hit", {0, 0, -0.02f}, 1);
    auto* openHit = open->AddComponent<OpenHitAnimator>();
    // One grown frame of the flame list: the animator grows and fades it itself.
    engine::SpriteRenderer* flames = Layer(open, HighwaySprites::FrameName("openHitFlame", 6), effects + 1);
    engine::SpriteRenderer* oval = Layer(open, "openHitOval", effects + 2, {0, 0.05f, 0});
    // Both sprites exist from the start but stay hidden until something enables their renderers.
    flames->SetEnabled(false);
    oval->SetEnabled(false);
    openHit->flamesTransform = flames->transform();
    openHit->ovalTransform = oval->transform();
    openHit->flamesRenderer = flames;
    openHit->ovalRenderer = oval;
    // The flame mostly shoots upwards: its width goes from 0.85 to 1.0 while its height more than
    // doubles, from 0.6 to 1.25. The oval grows evenly in both directions, from 0.5 to 1.3.
    openHit->defaultFlamesSize = {0.85f, 0.6f, 1};
    openHit->endFlamesSize = {1.0f, 1.25f, 1};
    openHit->defaultOvalSize = {0.5f, 0.5f, 1};
    openHit->endOvalSize = {1.3f, 1.3f, 1};
    // The animator keeps this function, so whatever it captures by reference or pointer must live
    // as long as the neck does.
    openHit->starPowerLook = std::move(starPowerLook);
    return openHit;
}

// Works like the five-fret neck, with the pad sprites and without sustain effects or hold sparks,
// and with separate flames and particles for ghost and accent notes.
DrumsNeckController* BuildDrumNeck(engine::GameObject* highway, NoteColorPalette* palette, std::function<bool()> starPowerLook) {
    engine::GameObject* neckObject = Child(highway, "Neck", {0, 0, tuning::strikeLinePosition});
    auto* neck = neckObject->AddComponent<DrumsNeckController>();
    neck->SetPalette(palette);
    const int effects = tuning::neckEffectOrder;
    for (int pad = 0; pad < DrumsNeckController::PadCount; ++pad) {
        const float x = LaneX(tuning::DrumLanes, pad);
        engine::GameObject* button = Upright(neckObject, "Pad " + std::to_string(pad + 1), {x, 0, 0}, tuning::padScale);
        neck->frets.push_back(Button<DrumsFretAnimator>(button, pad, palette, "pad"));
        engine::GameObject* lights = Upright(neckObject, "Pad Effects " + std::to_string(pad + 1), {x, 0, -0.01f}, 1);
        // The normal, ghost and accent flames share one spot and one order, as alternatives for a
        // hit on the same pad.
        neck->hitFlameAnimators.push_back(Effect(lights, "hitFlame", effects + 1, tuning::hitFlameFrameTime, 1, {0, 0.02f, 0}, 0.9f));
        neck->ghostFlameAnimators.push_back(Effect(lights, "ghostFlame", effects + 1, tuning::hitFlameFrameTime, 1, {0, 0.02f, 0}, 0.9f));
        neck->accentFlameAnimators.push_back(Effect(lights, "accentFlame", effects + 1, tuning::hitFlameFrameTime, 1, {0, 0.02f, 0}, 0.9f));
        neck->lightningAnimators.push_back(Effect(lights, "lightning", effects + 3, tuning::lightningFrameTime, 1, {0, 0.05f, 0}));
        neck->spPhraseFlashAnimators.push_back(Effect(lights, "spFlash", effects + 4, tuning::spFlashFrameTime, 1, {0, 0.03f, 0}, 0.8f));
        neck->noteParticles.push_back(Particles(lights, "Note Particles", "particleDot", false));
        neck->accentParticles.push_back(Particles(lights, "Accent Particles", "particleSpark", false));
    }
    // The kick's lightning rises from the middle of the kit.
    engine::GameObject* kickLights = Upright(neckObject, "Kick Effects", {0, 0, -0.01f}, 1);
    // Added after the pad loop, so it becomes the last entry: with four pads the pads have
    // lightning 0 to 3 and the kick has 4. The phrase flashes get no such extra entry. It must
    // also come before the colouring below, or the kick's lightning would keep its default colour.
    neck->lightningAnimators.push_back(Effect(kickLights, "lightning", effects + 3, tuning::lightningFrameTime, 1, {0, 0.05f, 0}));
    ColorEffects(neck->lightningAnimators, palette ? palette->strikerHitFlameSpActive : engine::Color(1));
    ColorEffects(neck->spPhraseFlashAnimators, palette ? palette->generalSpActive : engine::Color(1));
    neck->openHitAnimator = OpenFlame(neckObject, std::move(starPowerLook));
    return neck;
}

// Takes no star-power function because it builds no OpenHitAnimator: an open note is shown by two
// extra hit flames instead.
GHLNeckController* BuildSixFretNeck(engine::GameObject* highway, NoteColorPalette* palette) {
    engine::GameObject* neckObject = Child(highway, "Neck", {0, 0, tuning::strikeLinePosition});
    auto* neck = neckObject->AddComponent<GHLNeckController>();
    neck->SetPalette(palette);
    const int effects = tuning::neckEffectOrder;
    const SpriteAtlas& atlas = Atlas();
    for (int column = 0; column < GHLNeckController::ColumnCount; ++column) {
        const float x = LaneX(tuning::SixFretLanes, column);
        engine::GameObject* button = Upright(neckObject, "Column " + std::to_string(column + 1), {x, 0, 0}, tuning::fretScale);
        // The buttons' rest look, under the pressed look: both rows' plates unlit, with their rims.
        Layer(button, "ghlButtonBothPressed", FretAnimator::LowOrders[0] - 2)->color = {0.16f, 0.16f, 0.19f, 1};
        // One order above the plates and one below the lowest fret order, so the rims lie on the
        // plates and both stay under the pressed look.
        Layer(button, "ghlButtonBothOverlay", FretAnimator::LowOrders[0] - 1)->color = {0.45f, 0.45f, 0.5f, 1};
        // This renderer sits on the button itself and gets no sprite here. The button component
        // receives it along with the pressed and overlay sprites for each row and for both.
        auto* base = button->AddComponent<engine::SpriteRenderer>();
        base->sortingOrder = FretAnimator::HighOrders[0];
        auto* fret = button->AddComponent<SixFretButton>();
        fret->lane = column;
        fret->SetPalette(palette);
        fret->baseRenderer = base;
        fret->singlePressSpriteA = atlas.Get("ghlButtonPressA");
        fret->singlePressSpriteB = atlas.Get("ghlButtonPressB");
        fret->bothPressedSprite = atlas.Get("ghlButtonBothPressed");
        fret->overlaySpriteA = atlas.Get("ghlButtonOverlayA");
        fret->overlaySpriteB = atlas.Get("ghlButtonOverlayB");
        fret->bothOverlaySprite = atlas.Get("ghlButtonBothOverlay");
        fret->bothOverlaySpriteLefty = atlas.Get("ghlButtonBothOverlayLefty");
        neck->frets.push_back(fret);
        engine::GameObject* lights = Upright(neckObject, "Column Effects " + std::to_string(column + 1), {x, 0, -0.01f}, 1);
        neck->hitFlameAnimators.push_back(Effect(lights, "hitFlame", effects + 1, tuning::hitFlameFrameTime, 1, {0, 0.02f, 0}, 0.9f));
        neck->lightningAnimators.push_back(Effect(lights, "lightning", effects + 3, tuning::lightningFrameTime, 1, {0, 0.05f, 0}));
    }
    // The open flame's two halves, between the columns.
    for (const int side : {-1, 1}) {
        // Half the first column's x lies midway between the outer and the middle column: with
        // columns at -1, 0 and 1, the halves lie at 0.5 and -0.5.
        const float x = 0.5f * LaneX(tuning::SixFretLanes, 0) * static_cast<float>(side);
        engine::GameObject* lights = Upright(neckObject, "Open Effects", {x, 0, -0.01f}, 1);
        // The halves go into the same list as the column flames, so with three columns they are
        // entries 3 and 4. Code that walks this list by column must stop before them.
        neck->hitFlameAnimators.push_back(Effect(lights, "hitFlame", effects + 1, tuning::hitFlameFrameTime, 1, {0, 0.02f, 0}, 0.9f));
    }
    ColorEffects(neck->lightningAnimators, palette ? palette->strikerHitFlameSpActive : engine::Color(1));
    // Runs after both loops so that the open halves are coloured too. Unlike the lightning, the
    // flames keep two different colours, one for normal play and one for star power.
    for (SpriteFrameAnimator* flame : neck->hitFlameAnimators) {
        flame->normalColor = palette ? palette->strikerHitFlame : engine::Color(1);
        flame->starPowerColor = palette ? palette->strikerHitFlameSpActive : engine::Color(1);
    }
    return neck;
}

// The ring, glow and multiplier are stacked by order and by a slightly smaller z each. The meter
// is built with the first ring frame and the sprites for a multiplier of 2.
ComboColor* BuildComboMeter(engine::GameObject* highway, NoteColorPalette* palette) {
    engine::GameObject* meter = Upright(highway, "Combo Meter", tuning::comboMeterPosition, tuning::comboMeterScale);
    auto* combo = meter->AddComponent<ComboColor>();
    combo->SetPalette(palette);
    combo->ringRenderer = Layer(meter, "comboRing_00", tuning::meterOrder);
    combo->glowRenderer = Layer(meter, "multiplierGlow2", tuning::meterOrder + 1, {0, 0, -0.001f});
    combo->multiplierRenderer = Layer(meter, "multiplier2", tuning::meterOrder + 2, {0, 0, -0.002f});
    for (int i = 0; i < ComboColor::RingStates; ++i) combo->ringSprites.push_back(Atlas().Get(HighwaySprites::FrameName("comboRing", i)));
    // Nine slots let the multiplier itself be the index, up to 8. Slots 0, 1, 5 and 7 keep empty
    // default sprites, so a new multiplier needs an entry in the loop below, and a larger list if
    // it is above 8.
    combo->multiplierSprites.resize(9);
    combo->glowSprites.resize(9);
    for (const int m : {2, 3, 4, 6, 8}) {
        combo->multiplierSprites[static_cast<size_t>(m)] = Atlas().Get("multiplier" + std::to_string(m));
        combo->glowSprites[static_cast<size_t>(m)] = Atlas().Get("multiplierGlow" + std::to_string(m));
    }
    return combo;
}

SPBar* BuildStarPowerMeter(engine::GameObject* highway, NoteColorPalette* palette) {
    engine::GameObject* meter = Upright(highway, "Star Power Meter", tuning::starPowerMeterPosition, tuning::starPowerMeterScale);
    auto* bar = meter->AddComponent<SPBar>();
    bar->SetPalette(palette);
    Layer(meter, "spBarFrame", tuning::meterOrder);
    engine::SpriteRenderer* fill = Layer(meter, "spBarFill", tuning::meterOrder + 1, {0, tuning::starPowerFillLift, -0.001f});
    fill->sharedMaterial = StarPowerMeterMaterial();
    bar->barRenderer = fill;
    // The arrow's path is measured from the fill sprite, so it follows the art if that changes
    // height. With a lift of 0.1 and a height of 2, the empty, half and full positions are at 0.1,
    // 1.1 and 2.1. The fill must have its sprite before this line, which Layer sees to.
    const float length = fill->sprite->size().y;
    const float arrowX = tuning::starPowerArrowX;
    bar->arrowEmptyPosition = {arrowX, tuning::starPowerFillLift, -0.002f};
    bar->arrowHalfPosition = {arrowX, tuning::starPowerFillLift + length * 0.5f, -0.002f};
    bar->arrowFullPosition = {arrowX, tuning::starPowerFillLift + length, -0.002f};
    // Both arrows are built at the empty position, so the bar starts out reading as empty.
    bar->topArrow = Layer(meter, "spArrow", tuning::meterOrder + 2, bar->arrowEmptyPosition)->gameObject();
    bar->bottomArrow = Layer(meter, "spArrow", tuning::meterOrder + 2, bar->arrowEmptyPosition)->gameObject();
    return bar;
}

HealthContainer* BuildHealthMeter(engine::GameObject* highway) {
    engine::GameObject* meter = Upright(highway, "Health Meter", tuning::healthMeterPosition, tuning::healthMeterScale);
    auto* health = meter->AddComponent<HealthContainer>();
    health->meterRenderer = Layer(meter, "healthMeter", tuning::meterOrder);
    // Only a share of the meter's height is the scale the needle runs along. With a height of 2, a
    // span of 0.8 and a bottom of -0.8, the length is 1.6 and the needle's stops are at -0.8, 0
    // and 0.8.
    const float length = health->meterRenderer->sprite->size().y * tuning::healthScaleSpan;
    const float bottom = tuning::healthScaleBottom;
    health->emptyPosition = {tuning::healthNeedleX, bottom, -0.002f};
    health->halfPosition = {tuning::healthNeedleX, bottom + length * 0.5f, -0.002f};
    health->fullPosition = {tuning::healthNeedleX, bottom + length, -0.002f};
    // The needle starts in the middle, one order above the lamps, so they cannot cover it.
    health->needle = Layer(meter, "healthNeedle", tuning::meterOrder + 2, health->halfPosition)->transform();
    // The three lamps share one place and one order and are all left active here, so it is up to
    // the container to choose which one shows.
    health->lowZone = Layer(meter, "healthZoneLow", tuning::meterOrder + 1, tuning::healthLampPosition)->gameObject();
    health->midZone = Layer(meter, "healthZoneMid", tuning::meterOrder + 1, tuning::healthLampPosition)->gameObject();
    health->highZone = Layer(meter, "healthZoneHigh", tuning::meterOrder + 1, tuning::healthLampPosition)->gameObject();
    health->lowColor = tuning::healthLowColor;
    health->midColor = tuning::healthMidColor;
    health->highColor = tuning::healthHighColor;
    return health;
}

engine::GameObject* BuildFullComboIndicator(engine::GameObject* highway) {
    engine::GameObject* indicator = Upright(highway, "Full Combo Indicator", tuning::fullComboPosition, tuning::fullComboScale);
    // The greying component goes on the badge, beside the sprite renderer, while the outer object
    // is returned, so the caller can show or hide the whole indicator without touching the colour
    // state.
    Layer(indicator, "fullComboBadge", tuning::meterOrder)->gameObject()->AddComponent<DesaturateSprite>();
    return indicator;
}

}  // namespace zanvel::HighwayNeckBuilder
