// CPU time of one highway frame: four Expert five-fret highways during the densest second of a real
// chart, each placing its notes from the note renderer's pool (one gem of three sprites per fret)
// and building its camera's sorted draw list; nothing is submitted to GL. The yardstick walks the
// same visible notes and writes their positions into a flat array.
#include <benchmark/benchmark.h>

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "StrikeCore/ColorSettings.h"
#include "StrikeCore/Settings.h"
#include "charts/NoteTrackBuilder.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/TestDriver.h"
#include "engine/Transform.h"
#include "highway/BaseNoteRenderer.h"
#include "highway/HighwaySprites.h"
#include "highway/HighwayTuning.h"
#include "highway/NoteAnimator.h"
#include "highway/NoteColorPalette.h"
#include "highway/TrackFadeManager.h"
#include "render/DrawList.h"
#include "render/SpriteRenderer.h"
#include "shell/GameSettings.h"
#include "shell/Localizer.h"
#include "shell/SpriteAtlas.h"

namespace {

namespace tuning = zanvel::HighwayTuning;
namespace sprites = zanvel::HighwaySprites;

// LoadSong reads the chart from this folder, and both benchmarks take their notes from that one
// load.
const std::filesystem::path kSong =
    std::filesystem::path(ZANVEL_TESTDATA_DIR) / "real-songs/claualarcon94-herald-of-darkness";
constexpr int kPlayers = 4;
constexpr double kFrame = 1.0 / 60.0;
// Highway units per second, used by the renderers and the yardstick alike so that both turn time
// into depth at the same rate. At 7, a note 2 seconds away lies 14 units off.
constexpr float kNoteSpeed = 7.0f;

// The lambda initialises a function-local static, so repeated calls do the work a single time per
// process. The data directories and the assets folder are redirected before the settings are
// initialised, which keeps that order fixed for whichever caller comes first.
void RegisterSettingsOnce() {
    static const bool done = [] {
        const auto dir = std::filesystem::temp_directory_path() / "zanvel-bench-highway";
        std::filesystem::create_directories(dir);
        ::setenv("ZANVEL_DATA_DIR", dir.c_str(), 1);
        ::setenv("ZANVEL_PERSISTENT_DIR", dir.c_str(), 1);
        engine::Paths::OverrideAssetsFolder(ZANVEL_SOURCE_DIR "/assets");
        zanvel::Localizer::Instance().SetEngine(nullptr);
        // The hook has to be in place before InitSettings runs, or the game's own settings would
        // miss the initialisation.
        StrikeCore::Settings::AddInitHook(&zanvel::GameSettings::RegisterAll);
        StrikeCore::Settings::InitSettings();
        return true;
    }();
    (void)done;
}

struct Song {
    zanvel::NoteList notes;
    // Start of the busiest one-second window, in song time; it stays 0 when the chart has no
    // notes.
    double densestSecond = 0;
};

// Parsed on the first call and kept for the life of the process, so the renderers may hold a
// pointer to the notes.
const Song& LoadSong() {
    static const Song song = [] {
        Song loaded;
        auto chart = zanvel::Chart::ChartFromFolder(kSong, false);
        loaded.notes = zanvel::NoteTrackBuilder::BuildPlayerTracks({}, *chart, true).notes;
        std::size_t best = 0;
        // Two-index sliding window over notes in time order: last never moves back, so the search
        // is linear. The window is half open, and a chord counts as one note. With notes at 0.0,
        // 0.5, 0.9 and 1.2, the first window holds three; the window from 0.5 also holds three,
        // which isn't more, so the earliest start, 0.0, is kept.
        for (std::size_t first = 0, last = 0; first < loaded.notes.size(); ++first) {
            while (last < loaded.notes.size() && loaded.notes[last]->time < loaded.notes[first]->time + 1.0f) ++last;
            if (last - first > best) {
                best = last - first;
                loaded.densestSecond = loaded.notes[first]->time;
            }
        }
        return loaded;
    }();
    return song;
}

// A five-fret gem as the highway draws it: body, highlight and cap in the player's colours.
class GemObject final : public engine::Component, public zanvel::INoteObject, public zanvel::INotePaletteHolder {
public:
    void Reset() override {}
    // Needs the palette set and the sprites filled in by MakeGem. The lane indexes the colour
    // arrays directly, so it must not be negative; Frame passes 0 to 4. The body's sprite is fixed
    // at creation, and only its colour changes here.
    void Show(const glm::vec3& position, int lane, const zanvel::Note& note, bool, bool) override {
        transform()->SetLocalPosition(position);
        const auto index = static_cast<std::size_t>(lane);
        body->color = palette->guitarNoteColors[index];
        // The frame index is shared by all gems, so they animate in step. It must stay below
        // noteFrameCount, the number of frames MakeGem loads.
        anim->sprite = animFrames[static_cast<std::size_t>(zanvel::NoteAnimator::noteFrame)];
        anim->color = palette->guitarNoteAnimColors[index];
        head->sprite = note.IsHopo() ? *hopoHead : *strumHead;
    }
    glm::vec3 BaseScale() const override { return baseScale; }
    void SetBaseScale(const glm::vec3& scale) override { baseScale = scale; }
    zanvel::NoteColorPalette* Palette() const override { return palette; }
    void SetPalette(zanvel::NoteColorPalette* value) override { palette = value; }

    engine::SpriteRenderer *body = nullptr, *anim = nullptr, *head = nullptr;
    const engine::Sprite *strumHead = nullptr, *hopoHead = nullptr;
    std::vector<engine::Sprite> animFrames;
    glm::vec3 baseScale{1.0f};
    zanvel::NoteColorPalette* palette = nullptr;
};

class GemRenderer final : public zanvel::BaseNoteRenderer {
public:
    // The lowest set bit is the lane: mask 0b00110 gives 1. An empty mask needs its own case,
    // because countr_zero would return 16 for it.
    int GetLane(std::uint16_t mask) const override { return mask == 0 ? -1 : std::countr_zero(mask); }
    engine::Color GetLaneColor(std::uint16_t mask) const override {
        // An empty mask's -1 is raised to 0, and the remainder keeps the index within 0 to 5, so
        // lane 6 takes colour 0.
        return palette->guitarNoteColors[static_cast<std::size_t>(std::max(GetLane(mask), 0) % 6)];
    }
    void Frame() {
        ScanNotes(false, true, [this](zanvel::Note& note, float depth) {
            // Only the five lowest bits are frets. Each round takes the lowest set bit and then
            // clears it, so mask 0b10010 places gems in lanes 1 and 4.
            for (std::uint32_t bits = note.mask & 31u; bits != 0; bits &= bits - 1) {
                const int lane = std::countr_zero(bits);
                // This return leaves the lambda, not Frame, so HideUnusedNotes still runs when no
                // further object can be shown.
                if (!ShowNextNote(GetLanePosition(lane, depth), lane, note, false, false)) return;
            }
        });
        // Objects left over from a busier frame must go inactive here, since the collecting loop
        // stops at the first inactive one.
        HideUnusedNotes();
    }
};

// Builds one pool object: a parent carrying the GemObject and three children with a sprite
// renderer each. The sorting orders -2, -1 and 0 draw body, highlight and cap from back to front.
// Highlight and cap have no sprite until the first Show.
engine::GameObject* MakeGem(const zanvel::SpriteAtlas& atlas, int layer) {
    engine::GameObject* object = engine::GameObject::Create("Note");
    object->SetLayer(layer);
    object->transform()->SetLocalEulerAngles({tuning::noteTemplatePitch, 0, 0});
    auto* gem = object->AddComponent<GemObject>();
    auto layerSprite = [&](const char* name, int order) {
        engine::GameObject* child = engine::GameObject::Create(name, object->transform());
        child->SetLayer(layer);
        auto* renderer = child->AddComponent<engine::SpriteRenderer>();
        renderer->sortingOrder = order;
        return renderer;
    };
    gem->body = layerSprite("Body", -2);
    gem->body->sprite = atlas.Get("body");
    gem->anim = layerSprite("Anim", -1);
    gem->head = layerSprite("Head", 0);
    // The head sprites are kept as pointers into the atlas, so the atlas must outlive the gem.
    gem->strumHead = &atlas.Get("strumHead");
    gem->hopoHead = &atlas.Get("hopoHead");
    // The frames are fetched once by name, so Show needs only an index.
    for (int frame = 0; frame < tuning::noteFrameCount; ++frame) gem->animFrames.push_back(atlas.Get(sprites::FrameName("animFrames", frame)));
    return object;
}

// The renderers hold a pointer to the palette and a clock that captures this, so an instance must
// stay at its address while they live. The driver is declared first and is therefore destroyed
// last.
struct Highways {
    engine::TestDriver driver;
    zanvel::NoteColorPalette palette;
    std::vector<GemRenderer*> renderers;
    // Per player, the sprites of each pooled note object in pool order.
    std::vector<std::vector<std::vector<engine::SpriteRenderer*>>> sprites;
    std::vector<engine::DrawList> lists = std::vector<engine::DrawList>(kPlayers);
    double now = 0;

    Highways() {
        RegisterSettingsOnce();
        StrikeCore::ColorSettings colors;
        colors.SetupSettings("");
        palette.LoadColorSettings(colors);
        const zanvel::SpriteAtlas& atlas = zanvel::SpriteAtlas::Shared(sprites::Atlas);
        for (int player = 0; player < kPlayers; ++player) {
            engine::GameObject* highway = engine::GameObject::Create("Highway");
            // Highways stand 10 units apart, and the benchmark shifts each viewer by the same
            // amount: player 2 sits at x 20 and is seen from 20 further right.
            highway->transform()->SetLocalPosition({10.0f * static_cast<float>(player), 0, 0});
            auto* fades = highway->AddComponent<zanvel::TrackFadeManager>();
            fades->near = tuning::nearLimit;
            fades->far = tuning::farLimit;
            fades->fadeDistance = tuning::fadeDistance;
            auto* renderer = highway->AddComponent<GemRenderer>();
            renderer->laneCount = tuning::FiveFretLanes.laneCount;
            renderer->firstNoteXPos = tuning::FiveFretLanes.firstNoteXPos;
            renderer->notes = &LoadSong().notes;
            renderer->noteSpeed = kNoteSpeed;
            // All four renderers read this one clock, so changing now moves every highway
            // together.
            renderer->noteTime = [this] { return now; };
            renderer->SetPalette(&palette);
            const int layer = player + 1;
            renderer->noteTemplate = [&atlas, layer] { return MakeGem(atlas, layer); };
            renderers.push_back(renderer);
        }
        driver.Step();  // starts the fade managers and renderers: pools built, limits pushed
        // Must follow the Step, as the pools don't exist before it. Gathering the sprite renderers
        // here keeps the component search out of the timed loop.
        for (GemRenderer* renderer : renderers) {
            std::vector<std::vector<engine::SpriteRenderer*>> own;
            for (engine::GameObject* object : renderer->poolObjects) {
                own.push_back(object->GetComponentsInChildren<engine::SpriteRenderer>(true));
            }
            sprites.push_back(std::move(own));
        }
    }

    // Walks through the densest second and back, one frame at a time.
    void Advance() {
        now += kFrame;
        if (now > LoadSong().densestSecond + 1.0) {
            now = LoadSong().densestSecond;
            // The clock has jumped backwards, so the renderers start over with it, as the
            // yardstick rewinds its own index.
            for (GemRenderer* renderer : renderers) renderer->Reset();
        }
    }
};

void BM_HighwayFrame(benchmark::State& state) {
    Highways highways;
    // Without this the clock would start at 0 and play through the song up to the dense part.
    highways.now = LoadSong().densestSecond;
    const glm::vec3 eye = tuning::cameraPosition;
    int drawn = 0;
    for (auto _ : state) {
        highways.Advance();
        // Cleared every frame, so the reported counter is the last frame's total over four
        // highways, not an average.
        drawn = 0;
        for (std::size_t player = 0; player < highways.renderers.size(); ++player) {
            highways.renderers[player]->Frame();
            engine::DrawList& list = highways.lists[player];
            list.Clear();
            list.SetViewer(eye + glm::vec3(10.0f * static_cast<float>(player), 0, 0), {0, -0.53f, 0.85f}, true);
            // The pool is used from its first object on without gaps, so the drawn objects end at
            // the first inactive one.
            const auto& pool = highways.renderers[player]->poolObjects;
            for (std::size_t i = 0; i < pool.size() && pool[i]->activeSelf(); ++i) {
                for (engine::SpriteRenderer* sprite : highways.sprites[player][i]) {
                    if (sprite->enabled() && sprite->sprite) sprite->Collect(list);
                }
            }
            list.Sort();
            drawn += static_cast<int>(list.items().size());
        }
        benchmark::DoNotOptimize(drawn);
    }
    state.counters["sprites"] = drawn;
}
BENCHMARK(BM_HighwayFrame)->Unit(benchmark::kMicrosecond);

void BM_HighwayFrame_Baseline(benchmark::State& state) {
    const Song& song = LoadSong();
    // Distance divided by speed gives seconds: 14 units at speed 7 make a look-ahead of 2 seconds.
    const double lookAhead = (tuning::farLimit - tuning::strikeLinePosition) / kNoteSpeed;
    const double behind = (tuning::nearLimit - tuning::strikeLinePosition) / kNoteSpeed;
    // Room for the worst case, every note visible with all five frets for every player, so the
    // loop needs no bounds check or growth. A chart of 1,000 notes gets 20,000 slots.
    std::vector<glm::vec3> positions(song.notes.size() * 5 * kPlayers);
    double now = song.densestSecond;
    std::size_t first = 0;
    int written = 0;
    for (auto _ : state) {
        now += kFrame;
        if (now > song.densestSecond + 1.0) {
            now = song.densestSecond;
            first = 0;
        }
        written = 0;
        for (int player = 0; player < kPlayers; ++player) {
            std::size_t index = first;
            while (index < song.notes.size() && song.notes[index]->GetEndTime() < now + behind) ++index;
            // The start index moves on only after the last player, so all four repeat the same
            // walk, including the skipping of finished notes.
            if (player == kPlayers - 1) first = index;
            for (; index < song.notes.size() && song.notes[index]->time - now < lookAhead; ++index) {
                const zanvel::Note& note = *song.notes[index];
                const float depth = static_cast<float>((note.time - now) * kNoteSpeed);
                for (std::uint32_t bits = note.mask & 31u; bits != 0; bits &= bits - 1) {
                    // Lanes 0 to 4 land at x -1, -0.5, 0, 0.5 and 1.
                    positions[static_cast<std::size_t>(written++)] = {-1.0f + 0.5f * static_cast<float>(std::countr_zero(bits)), 0, depth};
                }
            }
        }
        benchmark::DoNotOptimize(positions.data());
    }
    state.counters["positions"] = written;
}
BENCHMARK(BM_HighwayFrame_Baseline)->Unit(benchmark::kMicrosecond);

}  // namespace
