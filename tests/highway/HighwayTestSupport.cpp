/*
 * Implements the note doubles the highway tests render with, and builders for palettes and note
 * lists. On each Update the renderer scans the notes, turns a mask into a lane and shows an object
 * there, then hides the objects left over. A shown object remembers its lane and note, so a test
 * can step a frame and read them back.
 */
#include "tests/highway/HighwayTestSupport.h"

#include <bit>

#include "StrikeCore/ColorSettings.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace highwaytest {

void RecordingNoteObject::Show(const glm::vec3& position, int shownLane, const zanvel::Note& shownNote, bool, bool) {
    transform()->SetLocalPosition(position);
    // Keeps the note's address, not a copy, so the note list must outlive any reader.
    lane = shownLane;
    note = &shownNote;
}

// Mask 0b00110 gives lane 1. Zero is handled apart, since countr_zero would return 16 for it.
int LaneBitNoteRenderer::GetLane(std::uint16_t mask) const { return mask == 0 ? -1 : std::countr_zero(mask); }

engine::Color LaneBitNoteRenderer::GetLaneColor(std::uint16_t) const { return engine::Color(1.0f); }

void LaneBitNoteRenderer::Update() {
    ScanNotes(drawAtLookAheadEdge, true, [this](zanvel::Note& note, float depth) {
        const int lane = GetLane(note.mask);
        ShowNextNote(GetLanePosition(lane, depth), lane, note, false, false);
    });
    HideUnusedNotes();
}

std::unique_ptr<zanvel::NoteColorPalette> DistinctPalette() {
    StrikeCore::ColorSettings colors;
    colors.SetupSettings("");
    int index = 0;
// Index 40 becomes (40, 215, 24), as 280 mod 256 is 24; red alone keeps up to 256 colours
// distinct.
#define ZANVEL_DISTINCT_COLOR(name)                                                                          \
    colors.name->SetCurrentValue({static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(255 - index), \
                                  static_cast<std::uint8_t>((index * 7) % 256)});                           \
    ++index;
    ZANVEL_NOTE_PALETTE_COLORS(ZANVEL_DISTINCT_COLOR)
#undef ZANVEL_DISTINCT_COLOR
    auto palette = std::make_unique<zanvel::NoteColorPalette>();
    palette->LoadColorSettings(colors);
    return palette;
}

std::vector<engine::GameObject*> ActiveObjects(const std::vector<engine::GameObject*>& pool) {
    std::vector<engine::GameObject*> active;
    for (engine::GameObject* object : pool) {
        if (object->activeSelf()) active.push_back(object);
    }
    return active;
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
