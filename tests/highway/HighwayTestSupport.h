#pragma once
// Pieces the highway tests share: a note object that records how it was shown, a note renderer
// kind with one lane per mask bit, a palette of distinct colours, and note lists.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "charts/Note.h"
#include "charts/PlayerNoteTracks.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "gameplay/PlayerProfile.h"
#include "highway/BaseNoteRenderer.h"
#include "highway/HighwayTuning.h"
#include "highway/TrackFadeManager.h"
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

// A renderer of a kind on a highway with the game's fade limits, in a lane layout, reading `notes`
// at the time `now` points at with a profile and a palette; it starts with the next frame.
template <class Renderer>
Renderer& AddRenderer(const zanvel::NoteList& notes, zanvel::HighwayTuning::LaneLayout lanes,
                      const zanvel::PlayerProfile& profile, zanvel::NoteColorPalette* palette, const double& now) {
    engine::GameObject* highway = engine::GameObject::Create("Highway");
    auto* fades = highway->AddComponent<zanvel::TrackFadeManager>();
    fades->near = zanvel::HighwayTuning::nearLimit;
    fades->far = zanvel::HighwayTuning::farLimit;
    fades->fadeDistance = zanvel::HighwayTuning::fadeDistance;
    auto* renderer = highway->AddComponent<Renderer>();
    renderer->laneCount = lanes.laneCount;
    renderer->firstNoteXPos = lanes.firstNoteXPos;
    renderer->notes = &notes;
    renderer->profile = &profile;
    renderer->noteTime = [&now] { return now; };
    renderer->SetPalette(palette);
    return *renderer;
}

// The active objects of a pool, in pool order.
std::vector<engine::GameObject*> ActiveObjects(const std::vector<engine::GameObject*>& pool);

// A note list of (time, length, mask) in time order.
struct NoteSpec {
    float time;
    float length = 0;
    std::uint16_t mask = 1;
};
zanvel::NoteList MakeNotes(const std::vector<NoteSpec>& specs);

}  // namespace highwaytest
