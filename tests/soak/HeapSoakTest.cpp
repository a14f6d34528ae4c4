// Nothing grows per frame: the main menu and a song played by a bot run for thousands of frames in this
// process, rendered into a headless window, and the heap in use (the allocator's own count) must stay
// flat once the warm-up is over.
#include <gtest/gtest.h>

#include <cstddef>
#if defined(__SANITIZE_ADDRESS__)
#define ZANVEL_HEAP_FROM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZANVEL_HEAP_FROM_ASAN 1
#endif
#endif
#if defined(ZANVEL_HEAP_FROM_ASAN)
// The sanitizer allocator's own count of bytes in use (declared in <sanitizer/allocator_interface.h>,
// which not every compiler ships).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Song/SongScan.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/TestDriver.h"
#include "gameplay/CliGameLauncher.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameplayScenes.h"
#include "menus/FadeBehaviour.h"
#include "shell/AndroidStorage.h"
#include "shell/ColorManager.h"
#include "shell/GlobalVariables.h"
#include "tests/shell/GameStateForTest.h"
#include "shell/UnpackingScene.h"
#include "tests/shell/GameFoldersForTest.h"
#include "tests/support/AudioTestSupport.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace zanvel {
namespace {

namespace fs = std::filesystem;

std::size_t HeapInUse() {
#if defined(ZANVEL_HEAP_FROM_ASAN)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

constexpr int WarmUpFrames = 600;
constexpr int MeasuredFrames = 3000;
constexpr int Samples = 10;
// What a quiet run still moves: buffers that settle at their high-water mark, a log line here and there.
constexpr std::size_t AllowedGrowth = 512 * 1024;

// The heap after the warm-up and at even steps of the measured frames.
std::vector<std::size_t> HeapOverFrames(engine::TestDriver& driver) {
    driver.Step(WarmUpFrames);
    std::vector<std::size_t> samples{HeapInUse()};
    for (int i = 0; i < Samples; ++i) {
        driver.Step(MeasuredFrames / Samples);
        samples.push_back(HeapInUse());
    }
    return samples;
}

std::string Describe(const std::vector<std::size_t>& samples) {
    std::string text;
    for (std::size_t bytes : samples) text += std::to_string(bytes / 1024) + " KiB ";
    return text;
}

// Growth from the warm-up level to the end, and whether the heap grew at every step (a steady leak).
void ExpectFlat(const char* what, const std::vector<std::size_t>& samples) {
    const long long growth = static_cast<long long>(samples.back()) - static_cast<long long>(samples.front());
    std::printf("%s: heap after warm-up %zu KiB, after %d more frames %zu KiB (%+lld bytes)\n", what,
                samples.front() / 1024, MeasuredFrames, samples.back() / 1024, growth);
    const bool alwaysGrew = std::adjacent_find(samples.begin(), samples.end(), std::greater_equal<>()) == samples.end();
    EXPECT_LE(growth, static_cast<long long>(AllowedGrowth)) << what << ": " << Describe(samples);
    EXPECT_FALSE(alwaysGrew && growth > 64 * 1024) << what << " grows every step: " << Describe(samples);
}

// Fresh game folders with the built-in files current, so the game state stays in the scene it is made in.
class HeapSoak : public ::testing::Test {
protected:
    HeapSoak() {
        UnpackingScene::LoadSettings();
        AndroidStorage::WriteUnpackVersion();
    }
    GameFoldersForTest folders;
    engine::TestDriver driver{engine::TestDriverOptions{.window = true, .width = 640, .height = 360}};
};

// The fader on its canvas and the game state with its song scan, as the executable's main menu has them.
void BuildMainMenu() { CreateFaderAndGameState(); }

TEST_F(HeapSoak, TheMainMenuKeepsTheHeapFlat) {
    engine::SceneManager::RegisterScene(UnpackingScene::MainMenuScene, BuildMainMenu);
    engine::SceneManager::LoadScene(UnpackingScene::MainMenuScene);
    ExpectFlat("Main menu", HeapOverFrames(driver));
}

// Over a minute of a note on every beat at 120 BPM, with a silent stem: longer than the frames measured.
fs::path WriteLongSong(const fs::path& folder) {
    fs::create_directories(folder);
    std::ofstream(folder / "song.ini") << "[song]\nname = Soak\nartist = Tester\n";
    std::string chart = "[Song]\n{\n  Resolution = 192\n}\n[SyncTrack]\n{\n  0 = TS 4\n  0 = B 120000\n}\n[ExpertSingle]\n{\n";
    for (int beat = 4; beat < 136; ++beat) chart += "  " + std::to_string(beat * 192) + " = N " + std::to_string(beat % 5) + " 0\n";
    std::ofstream(folder / "notes.chart") << chart << "}\n";
    audiotest::WriteAudio(folder / "song.wav", audiotest::Format::Wav, 8000, 1, std::vector<float>(8000 * 70, 0.0f));
    return folder;
}

TEST_F(HeapSoak, ABotPlayedSongKeepsTheHeapFlat) {
    const fs::path song = WriteLongSong(folders.data / "Soak Song");
    GameplayScenes::Register();
    engine::GameObject* boot = engine::GameObject::Create("UnpackingScene");
    auto* launcher = boot->AddComponent<CliGameLauncher>();
    launcher->argumentOverride = {"-s", song.string(), "-p", "guitar,expert"};
    launcher->globalVariablesTemplate = [] {
        engine::GameObject* state = engine::GameObject::Create("GlobalVariables");
        state->AddComponent<ColorManager>();
        state->AddComponent<GlobalVariables>();
        return state;
    };
    boot->AddComponent<UnpackingScene>();
    ASSERT_TRUE(driver.StepUntil([] { return engine::Object::FindObjectOfType<GameManager>() != nullptr; }, 600));
    ExpectFlat("Bot-played song", HeapOverFrames(driver));
    const GameManager* manager = engine::Object::FindObjectOfType<GameManager>();
    ASSERT_NE(manager, nullptr) << "the song ended before the measurement did";
    EXPECT_GT(manager->Player(0)->Notes().size(), 100u);
}

}  // namespace
}  // namespace zanvel
