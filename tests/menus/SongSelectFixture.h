/*
 * Fills the library with thirty songs, installs a recording host and shows song select, so that
 * derived tests can press buttons and read the outcome. A test calls Open first, since Title and
 * Select use the screen it builds, then moves with Select or Hold and looks at the screen, at
 * SongLibrary or at what the host has recorded. The library, the set-list store, the remembered
 * song and the installed host are shared by the whole process, so the constructor clears what an
 * earlier test may have left and the destructor takes its own contents away again.
 */
#pragma once
// Song select on a fixture library: five groups of six songs ("Alpha 0" ... "Echo 5"), sorted by
// name, so group k (A to E) has its header on row 7k and its songs on the six rows after it. The
// host that song select asks for audio, settings and the hand-over is a recording stand-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "Song/SetlistStore.h"
#include "Song/SongEntry.h"
#include "Song/SongLibrary.h"
#include "engine/GameObject.h"
#include "menus/MenuSkin.h"
#include "render/Camera.h"
#include "menus/SongSelect.h"
#include "menus/SongSelectHost.h"
#include "menus/SongSelectScreen.h"
#include "tests/Song/SongLibraryTestSongs.h"
#include "tests/menus/MenuFixture.h"
#include "tests/support/GameSettingsForTest.h"
#include "ui/Canvas.h"
#include "ui/Text.h"

namespace menustest {

using zanvel::SongLibrary;
using zanvel::SongSelect;

// Preview audio and hand-over recorded; the playback position is whatever the test says.
class FakeHost : public zanvel::SongSelectHost {
public:
    // Each recorded call appends one entry to calls, so a test can check the order as well as the
    // fact, such as "FadeOut" before "Load Alpha 1".
    void PreviewFadeOut() override { calls.push_back("FadeOut"); }
    void PreviewFadeOutAndStop() override { calls.push_back("FadeOutAndStop"); }
    void LoadPreview(const std::shared_ptr<zanvel::SongEntry>& song) override {
        calls.push_back("Load " + song->Name_StrippedTags());
    }
    double PreviewPosition() const override { return position; }
    double PreviewLength() const override { return length; }
    int PreviewVolume() const override { return volume; }
    bool PauseOnFocusLost() const override { return true; }
    bool HasFocus() const override { return focus; }
    // A setting, when the test supplies one, wins over the fixed speed, so edits made in a menu
    // show up here at once.
    int SongSpeed() const override { return speedSetting ? speedSetting->CurrentValue() : speed; }
    StrikeCore::GameSetting* SongSpeedSetting() const override { return speedSetting; }
    std::vector<std::string> SongFolders() const override { return songFolders; }
    void UnloadAudio() override { calls.push_back("Unload"); }
    bool IsPractice() const override { return practice; }
    StrikeCore::Instrument CommonInstrument() const override { return StrikeCore::Instrument::Guitar; }
    // Nothing is started; played stays null until a song is handed over, which is how tests tell
    // whether a press chose one.
    void PlayChosen(const std::shared_ptr<zanvel::SongEntry>& song, bool setlist) override {
        played = song;
        playedSetlist = setlist;
    }

    std::vector<std::string> calls;
    double position = 10, length = 120;
    int volume = 50, speed = 100;
    StrikeCore::GameSetting* speedSetting = nullptr;
    std::vector<std::string> songFolders;
    bool practice = false;
    bool focus = true;
    std::shared_ptr<zanvel::SongEntry> played;
    bool playedSetlist = false;
};

inline std::string Upper(std::string text) {
    // The parameter is unsigned char because std::toupper is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

inline std::string Plain(std::string text) {
    for (const char* tag : {"<uppercase>", "</uppercase>", "<b>", "</b>", "<noparse>", "</noparse>"}) {
        // Searches from the start again after every removal, until the tag is gone: "<b>Alpha</b>
        // <b>0</b>" becomes "Alpha 0". No tag in the list is empty, so each round shortens the
        // text and the loop ends.
        for (std::size_t at; (at = text.find(tag)) != std::string::npos;) text.erase(at, std::string(tag).size());
    }
    return text;
}

class SongSelectFixture : public MenuFixture {
protected:
    // A frame of 1/64 second is exact in binary, so adding up frames brings no rounding error. A
    // derived fixture that passes its own options replaces this default as a whole, frame length
    // included.
    explicit SongSelectFixture(engine::TestDriverOptions options = {.frameDelta = 1.0 / 64.0}) : MenuFixture(options) {
        // The settings and the English texts, as the game has them when song select opens.
        testsupport::RegisterGameSettingsOnce();
        zanvel::SongSelectHost::Install(host);
        SongLibrary::Clear();
        zanvel::SetlistStore::Reset();
        // This is static, so a song remembered in an earlier test would otherwise still be set
        // here.
        SongSelect::rememberedSong.reset();
        const char* const words[] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo"};
        for (int group = 0; group < 5; ++group) {
            for (int i = 0; i < 6; ++i) {
                testsongs::SongSpec spec;
                spec.name = std::string(words[group]) + " " + std::to_string(i);
                // One artist per group: group 2, the Charlie songs, gets "Artist C".
                spec.artist = std::string("Artist ") + static_cast<char>('A' + group);
                // Gives every song a distinct value from 0 to 29; "Delta 2" gets 3 * 6 + 2 = 20.
                spec.hashByte = static_cast<std::uint8_t>(group * 6 + i);
                testsongs::Add(spec);
            }
        }
    }
    ~SongSelectFixture() override {
        // The host belongs to this test, so it is uninstalled before the next one runs.
        zanvel::SongSelectHost::Install(nullptr);
        SongLibrary::Clear();
        zanvel::SetlistStore::Reset();
    }

    // Song select shown; with `onCamera`, drawn through an orthographic camera for screenshots.
    SongSelect& Open(bool onCamera = false) {
        // Without onCamera the canvas is created with a null camera.
        engine::Camera* camera = nullptr;
        if (onCamera) {
            camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
            camera->orthographic = true;
            camera->backgroundColor = {0.10f, 0.12f, 0.18f, 1};
        }
        // Sorting by name gives the row numbers that the tests count on, so it comes before the
        // screen is built.
        SongLibrary::Sort("Song", true);
        Join(0);
        canvas = zanvel::CreateMenuCanvas("Canvas", camera);
        screen = zanvel::BuildSongSelect(canvas->transform());
        screen->gameObject()->SetActive(true);
        driver.Step(2);
        return *screen;
    }

    // The index counts the screen's own row widgets; stripping the markup lets tests compare bare
    // words.
    std::string Title(int row) const { return Plain(screen->rows[static_cast<std::size_t>(row)].title->text); }
    // At the default frame length, 0.7 seconds is about 45 frames, a long press compared with a
    // tap. The two frames after the release let the screen respond to it.
    void Hold(int action, double seconds = 0.7) {
        Down(action);
        driver.StepSeconds(seconds);
        Up(action);
        driver.Step(2);
    }
    void Select(int row) {
        screen->SetSelection(row, true);
        driver.Step();
    }

    std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>();
    engine::ui::Canvas* canvas = nullptr;
    // Null until Open has run; some helpers in derived fixtures test it to see whether they still
    // have to open the screen.
    SongSelect* screen = nullptr;
};

}  // namespace menustest
