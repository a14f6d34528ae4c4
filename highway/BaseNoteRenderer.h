#pragma once
// The base of the note renderers of one player's highway (five-fret, six-fret, drums): a fixed
// pool of note objects made once and re-placed every frame, the mapping from song time to depth
// along the highway, the visible window between the fade limits, lane positions with the
// left-handed flip, and the translucent lane stripes of timed sections. The kinds supply the lane
// and colour tables and their per-frame pass, which follows ScanNotes.
//
// The highway is the renderer's local plane: x across the lanes, z along the highway; a note's
// depth grows with the time still to wait and reaches strikeLinePosition when it is due.
#include <algorithm>
#include <functional>
#include <type_traits>
#include <memory>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "charts/ITimedEvent.h"
#include "charts/Note.h"
#include "charts/PlayerNoteTracks.h"
#include "engine/Component.h"
#include "highway/IFadeable.h"
#include "highway/INoteObject.h"
#include "highway/NoteColorPalette.h"
#include "render/Image.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace zanvel {

class BasePlayer;
class GameManager;
class PlayerProfile;
class TrackFadeManager;

class BaseNoteRenderer : public engine::Component, public IFadeable, public INotePaletteHolder {
public:
    // Whether the menus' chaos mode is on when the pool is built (half the notes upside down).
    static inline std::function<bool()> chaosMode = [] { return false; };

    BaseNoteRenderer();

    FadeLayer Layer() const override { return FadeLayer::Notes; }
    void ApplyFade(float near, float far, float fadeDistance, float closeFadeDistance) override;
    NoteColorPalette* Palette() const override { return palette; }
    void SetPalette(NoteColorPalette* value) override;

    virtual int GetLane(std::uint16_t mask) const = 0;
    virtual engine::Color GetLaneColor(std::uint16_t mask) const = 0;
    virtual void ApplyLeftyFlip();
    virtual void CreateNotePool();
    // Rewinds the scan to the first note (a restart); the pool stays.
    virtual void Reset();
    virtual glm::vec3 GetLanePosition(int lane, float depth) const;
    virtual float GetLaneWidth(int lane) const;

    void UpdateVisibleWindow();
    // Note objects shown in the last frame.
    int NotesUsed() const { return notesUsed; }
    // From index start on, deactivates each active object, stopping at the first inactive one.
    static void HideObjectsFrom(const std::vector<engine::GameObject*>& objects, int start);

    // The first and last items of a time-ordered list that overlap the visible window, (-1, -1)
    // when none does. start moves past the items at the front of the list that have ended behind
    // the highway, so the next call begins there; an ended item after a visible one is skipped
    // but does not move start, since the items before it may still be on screen.
    template <class List>
    std::pair<int, int> FindVisibleRange(const List* list, int& start) const;
    // One translucent stripe per lane bit of each item from first to last, from pool objects in
    // order; returns the next free pool index.
    template <class List>
    int DrawLaneMarkers(const List* list, const std::vector<engine::GameObject*>& objects,
                        const std::vector<engine::SpriteRenderer*>& renderers, int first, int last, int poolIndex) const;

    // Scene values.
    BasePlayer* basePlayer = nullptr;
    float laneCount = 5;
    float firstNoteXPos = -1;
    float strikeLinePosition = 0;
    float noteScaleX = 1, noteScaleY = 1;
    // Makes one note object (its INoteObject among its components) with the template's rotation.
    std::function<engine::GameObject*()> noteTemplate;

    // What the renderer reads of its player and the scene driver; taken from basePlayer and the
    // scene's "Game Manager" at start unless set before.
    const NoteList* notes = nullptr;
    const PlayerProfile* profile = nullptr;
    std::function<double()> noteTime;

    GameManager* gameManager = nullptr;
    TrackFadeManager* fadeManager = nullptr;
    int firstActiveIndex = 0;
    float noteSpeed = 7;
    float farPosition = 0;
    float nearPosition = 0;
    bool hideNotes = false;
    int poolSize = 500;
    std::vector<engine::GameObject*> poolObjects;
    std::vector<INoteObject*> poolNotes;
    float laneSpacing = 0;
    float lookAheadTime = 0;
    float scrollDistance = 0;
    float backEdgeTime = 0;
    float frontEdgeTime = 0;
    float laneWidth = 0.25f;
    std::vector<Note*> heldSustains;
    NoteColorPalette* palette = nullptr;

protected:
    // The kinds run their own start first, then this.
    void Start() override;
    void OnDestroy() override;

    // The common note scan of a kind's frame: the visible window, then every note from
    // firstActiveIndex until the note pool is used up or a note lies beyond the look-ahead edge
    // (at it too, unless drawAtLookAheadEdge). A note at firstActiveIndex that has ended behind
    // the highway (its end, or its time alone unless endsWithLength) moves the index on; every
    // other note goes to drawNote(note, depth). Returns false while there is no note list.
    template <class DrawNote>
    bool ScanNotes(bool drawAtLookAheadEdge, bool endsWithLength, DrawNote&& drawNote);
    // The next note object of the pool shown as the note (active unless hideNotes); null when
    // the pool is used up.
    INoteObject* ShowNextNote(const glm::vec3& position, int lane, const Note& note, bool starPowerLook, bool lefty);
    // Hides the note objects left over from the previous frame.
    void HideUnusedNotes() { HideObjectsFrom(poolObjects, notesUsed); }

    double NoteTime() const { return noteTime ? noteTime() : 0.0; }
    float DepthOf(double time) const;

    int notesUsed = 0;
};

namespace highwaydetail {
// An item of a timed list, held by value or through a pointer.
template <class Item>
const ITimedEvent& Timed(const Item& item) {
    if constexpr (std::is_base_of_v<ITimedEvent, Item>) {
        return item;
    } else {
        return *item;
    }
}
// Activates a stripe object and gives it its size, colour and place.
void PlaceStripe(engine::GameObject* object, engine::SpriteRenderer* renderer, glm::vec2 size, engine::Color color,
                 glm::vec3 position);
}  // namespace highwaydetail

template <class List>
std::pair<int, int> BaseNoteRenderer::FindVisibleRange(const List* list, int& start) const {
    int first = -1, last = -1;
    if (list == nullptr) return {first, last};
    bool leading = true;
    for (int i = start; i < static_cast<int>(list->size()); ++i) {
        const ITimedEvent& item = highwaydetail::Timed((*list)[static_cast<std::size_t>(i)]);
        if (item.Time() > frontEdgeTime) break;
        if (item.Time() + item.Length() < backEdgeTime) {
            if (leading) start = i + 1;
            continue;
        }
        leading = false;
        if (first == -1) first = i;
        last = i;
    }
    return {first, last};
}

template <class List>
int BaseNoteRenderer::DrawLaneMarkers(const List* list, const std::vector<engine::GameObject*>& objects,
                                      const std::vector<engine::SpriteRenderer*>& renderers, int first, int last,
                                      int poolIndex) const {
    if (list == nullptr) return 0;
    const int poolLength = static_cast<int>(std::min(objects.size(), renderers.size()));
    for (int i = first; i <= last && i < static_cast<int>(list->size()) && poolIndex < poolLength; ++i) {
        const ITimedEvent& item = highwaydetail::Timed((*list)[static_cast<std::size_t>(i)]);
        for (std::uint32_t bits = item.Mask(); bits != 0 && poolIndex < poolLength; bits &= bits - 1) {
            const auto bit = static_cast<std::uint16_t>(bits & (~bits + 1));
            const int lane = GetLane(bit);
            engine::Color color = GetLaneColor(bit);
            color.a = 0.75f;
            const auto index = static_cast<std::size_t>(poolIndex);
            highwaydetail::PlaceStripe(objects[index], renderers[index],
                                       {GetLaneWidth(lane), item.Length() * noteSpeed + 0.25f}, color,
                                       GetLanePosition(lane, DepthOf(item.Time())));
            ++poolIndex;
        }
    }
    return poolIndex;
}

template <class DrawNote>
bool BaseNoteRenderer::ScanNotes(bool drawAtLookAheadEdge, bool endsWithLength, DrawNote&& drawNote) {
    if (notes == nullptr) return false;
    UpdateVisibleWindow();
    notesUsed = 0;
    const double t = NoteTime();
    const double lookAhead = lookAheadTime;
    for (std::size_t index = static_cast<std::size_t>(firstActiveIndex); index < notes->size() && notesUsed < poolSize; ++index) {
        Note& note = *(*notes)[index];
        const double ahead = static_cast<double>(note.time) - t;
        if (drawAtLookAheadEdge ? ahead > lookAhead : ahead >= lookAhead) break;
        const double end = endsWithLength ? static_cast<double>(note.time) + static_cast<double>(note.length) : note.time;
        if (static_cast<int>(index) == firstActiveIndex && end < static_cast<double>(backEdgeTime)) {
            ++firstActiveIndex;
            continue;
        }
        drawNote(note, DepthOf(note.time));
    }
    return true;
}

}  // namespace zanvel
