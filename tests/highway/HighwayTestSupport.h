#pragma once
// Pieces the highway tests share: a note object that records how it was shown, a note renderer
// kind with one lane per mask bit, a palette of distinct colours, and note lists.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "charts/Note.h"
#include "charts/PlayerNoteTracks.h"
#include "engine/Component.h"
#include "highway/BaseNoteRenderer.h"
#include "highway/INoteObject.h"
#include "highway/NoteColorPalette.h"

namespace highwaytest {

class RecordingNoteObject final : public engine::Component, public zanvel::INoteObject, public zanvel::INotePaletteHolder {
public:
    void Reset() override {}
    void Show(const glm::vec3& position, int lane, const zanvel::Note& note, bool starPowerLook, bool lefty) override;
    glm::vec3 BaseScale() const override { return baseScale; }
    void SetBaseScale(const glm::vec3& scale) override { baseScale = scale; }
    zanvel::NoteColorPalette* Palette() const override { return palette; }
    void SetPalette(zanvel::NoteColorPalette* value) override { palette = value; }

    glm::vec3 baseScale{1.0f};
    zanvel::NoteColorPalette* palette = nullptr;
    int lane = -1;
    const zanvel::Note* note = nullptr;
};

// Lane = the lowest set bit of the mask (0 to 4), white stripes; one note object per note.
class LaneBitNoteRenderer final : public zanvel::BaseNoteRenderer {
public:
    int GetLane(std::uint16_t mask) const override;
    engine::Color GetLaneColor(std::uint16_t mask) const override;
    void Update() override;

    bool drawAtLookAheadEdge = false;

    using BaseNoteRenderer::Start;
};

// A palette whose every single colour differs from every other, so that a test can tell which
// named colour a layer took.
std::unique_ptr<zanvel::NoteColorPalette> DistinctPalette();

// A note list of (time, length, mask) in time order.
struct NoteSpec {
    float time;
    float length = 0;
    std::uint16_t mask = 1;
};
zanvel::NoteList MakeNotes(const std::vector<NoteSpec>& specs);

}  // namespace highwaytest
