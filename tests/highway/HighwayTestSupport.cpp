#include "tests/highway/HighwayTestSupport.h"

#include <bit>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace highwaytest {

void RecordingNoteObject::Show(const glm::vec3& position, int shownLane, const zanvel::Note& shownNote, bool, bool) {
    transform()->SetLocalPosition(position);
    lane = shownLane;
    note = &shownNote;
}

int LaneBitNoteRenderer::GetLane(std::uint16_t mask) const { return mask == 0 ? -1 : std::countr_zero(mask); }

engine::Color LaneBitNoteRenderer::GetLaneColor(std::uint16_t) const { return engine::Color(1.0f); }

void LaneBitNoteRenderer::Update() {
    ScanNotes(drawAtLookAheadEdge, true, [this](zanvel::Note& note, float depth) {
        const int lane = GetLane(note.mask);
        ShowNextNote(GetLanePosition(lane, depth), lane, note, false, false);
    });
    HideUnusedNotes();
}

zanvel::NoteList MakeNotes(const std::vector<NoteSpec>& specs) {
    zanvel::NoteList notes;
    for (const NoteSpec& spec : specs) {
        notes.push_back(std::make_shared<zanvel::Note>(spec.time, spec.length, spec.mask, zanvel::NoteType::Strum,
                                                       zanvel::NoteFlags::NONE, 0, 0));
    }
    return notes;
}

}  // namespace highwaytest
