#include "highway/WhammyTextureRenderer.h"

#include <algorithm>
#include <cmath>

#include "charts/Note.h"
#include "engine/Time.h"
#include "gameplay/BasePlayer.h"
#include "gameplay/GameManager.h"
#include "gameplay/PlayerSlot.h"
#include "render/Shader.h"
#include "render/Texture.h"

namespace zanvel {

namespace {
constexpr const char* GlobalName = "_GlobalWhammyTexture";
// Values of -1 to 1 stored as bytes; the negative half is stored as 0.
std::uint8_t Byte(float value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

WhammyTextureRenderer::WhammyTextureRenderer(GameManager* driver) : driver_(driver) {}

WhammyTextureRenderer::~WhammyTextureRenderer() { Dispose(); }

void WhammyTextureRenderer::Initialize() {
    valuesStale_ = true;
    for (auto& texture : textures_) {
        texture = std::make_unique<engine::Texture>(Columns, Slots, engine::TextureFormat::RGBA32, false, true);
        texture->wrapMode = engine::TextureWrapMode::Repeat;
        texture->filterMode = engine::FilterMode::Bilinear;
    }
    shown_ = 0;
    engine::Shader::SetGlobalTexture(GlobalName, texture());
    for (int slot = 0; slot < Slots; ++slot) ClearSlot(slot % LanesPerPlayer, slot / LanesPerPlayer);
    for (auto& texture : textures_) texture->Apply(false);
    dirty_ = false;
}

void WhammyTextureRenderer::Dispose() {
    for (auto& texture : textures_) {
        if (texture && engine::Shader::GetGlobalTexture(GlobalName) == texture.get()) {
            engine::Shader::SetGlobalTexture(GlobalName, nullptr);
        }
        texture.reset();
    }
    driver_ = nullptr;
}

void WhammyTextureRenderer::ClearSlot(int lane, int playerIndex) {
    const int slot = SlotIndex(lane, playerIndex);
    if (slot < 0 || slot >= Slots) return;
    values_[static_cast<std::size_t>(slot)] = 0;
    colors_[static_cast<std::size_t>(slot)] = {0, 0, 0, 255};
    if (!texture()) return;
    // The texture's y runs from the bottom; row `slot` is the slot's row.
    for (int x = 0; x < Columns; ++x) SetPixel(x, slot, {0, 0, 0, 255});
    dirty_ = true;
}

void WhammyTextureRenderer::SetWhammy(int slot, float value) {
    if (slot < 0 || slot >= Slots) return;
    if (valuesStale_) {
        // A column holds only what was set since the previous one.
        values_.fill(0);
        colors_.fill({0, 0, 0, 0});
        valuesStale_ = false;
    }
    values_[static_cast<std::size_t>(slot)] = value;
    const std::uint8_t v = Byte(value);
    colors_[static_cast<std::size_t>(slot)] = {v, v, v, v};
}

void WhammyTextureRenderer::UpdatePlayer(const BasePlayer& player, const Note& note, std::uint16_t laneMask) {
    const PlayerSlot* slot = player.Slot();
    if (!slot) return;
    UpdatePlayer(slot->index, slot->GetControllerType() == StrikeCore::ControllerType::GHLGuitar, note, laneMask);
}

void WhammyTextureRenderer::UpdatePlayer(int playerIndex, bool sixFret, const Note& note, std::uint16_t laneMask) {
    if ((note.mask & OpenNoteMask) != 0) {
        const int lane = sixFret ? SixFretOpenLane : FiveFretOpenLane;
        ClearSlot(lane, playerIndex);
        laneValues_[static_cast<std::size_t>(lane)] = 0;
        return;
    }
    for (int lane = 0; lane < LanesPerPlayer; ++lane) {
        if ((laneMask & (1u << lane)) == 0) continue;
        ClearSlot(lane, playerIndex);
        laneValues_[static_cast<std::size_t>(lane)] = 0;
    }
}

void WhammyTextureRenderer::EaseLaneValues(float step) {
    for (float& level : laneValues_) level = std::min(1.0f, level + step);
}

bool WhammyTextureRenderer::Holding() const { return driver_ && driver_->paused && !onlineGameConnected(); }

void WhammyTextureRenderer::Tick() { Tick(engine::Time::unscaledDeltaTimeAsDouble()); }

void WhammyTextureRenderer::Tick(double unscaledFrameTime) {
    stepTimer_ -= static_cast<std::int64_t>(std::llround(unscaledFrameTime * 1e6));
    if (stepTimer_ <= 0) {
        // After a long frame every column of the ring is rewritten at most once: further steps
        // would only write the same values again, so the catch-up stops there.
        const std::int64_t steps = -stepTimer_ / StepMicroseconds + 1;
        const bool hold = Holding();
        if (steps > Columns && !hold) column_ = static_cast<int>((column_ + (steps - Columns)) % Columns);
        for (std::int64_t i = 0; i < std::min<std::int64_t>(steps, Columns); ++i) WriteColumn(hold);
        stepTimer_ += steps * StepMicroseconds;
    }
    // One upload per frame, whatever was written, into the copy the last two frames did not draw with.
    if (texture() && dirty_) {
        shown_ = (shown_ + 1) % static_cast<int>(textures_.size());
        texture()->Apply(false);
        engine::Shader::SetGlobalTexture(GlobalName, texture());
        dirty_ = false;
    }
}

void WhammyTextureRenderer::WriteColumn(bool hold) {
    valuesStale_ = true;
    if (texture()) {
        for (int slot = 0; slot < Slots; ++slot) SetPixel(column_, slot, colors_[static_cast<std::size_t>(slot)]);
        dirty_ = true;
    }
    if (!hold) column_ = (column_ + 1) % Columns;
}

std::uint8_t WhammyTextureRenderer::ValueAt(int column, int slot) const {
    return texture() ? texture()->GetPixel(column, slot).r : 0;
}

void WhammyTextureRenderer::SetPixel(int column, int slot, engine::Color32 color) {
    // Both copies keep every value; each sends up what changed since its own last upload.
    for (auto& texture : textures_) texture->SetPixel(column, slot, color);
}

}  // namespace zanvel
