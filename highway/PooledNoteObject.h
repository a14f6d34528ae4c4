#pragma once
// What every pooled note object of a highway shares: the scale its pool gave it and the player's
// colours it draws with. The kinds (five-fret, six-fret, drums) add their layers and looks.
#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "highway/INoteObject.h"
#include "highway/NoteColorPalette.h"

namespace zanvel {

class PooledNoteObject : public engine::Component, public INoteObject, public INotePaletteHolder {
public:
    void Reset() override {}
    glm::vec3 BaseScale() const override { return baseScale; }
    void SetBaseScale(const glm::vec3& scale) override { baseScale = scale; }
    NoteColorPalette* Palette() const override { return palette; }
    void SetPalette(NoteColorPalette* value) override { palette = value; }

    glm::vec3 baseScale{1.0f};
    NoteColorPalette* palette = nullptr;
};

}  // namespace zanvel
