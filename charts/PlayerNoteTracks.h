#pragma once
// One player's built notes and the side lists the player needs.
#include <memory>
#include <optional>
#include <vector>

#include "charts/CodaSection.h"
#include "charts/GeneratedChartEvent.h"
#include "charts/Note.h"
#include "charts/NoteLane.h"

namespace zanvel {

// A gameplay note list in chart order. Notes are shared: practice cuts of a list hold the same notes.
using NoteList = std::vector<std::shared_ptr<Note>>;

struct PlayerNoteTracks {
    NoteList notes;
    std::optional<std::vector<NoteLane>> drumLanes;             // drums only
    std::optional<std::vector<GeneratedChartEvent>> fillEvents;  // drums only
    std::optional<CodaSection> coda;                             // the big-ending section, if any
    // Keeps the notes the drum lanes point at alive when a modifier later takes them out of `notes`.
    NoteList laneNotes;
};

}  // namespace zanvel
