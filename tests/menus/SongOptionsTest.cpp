// The song options menu over song select on the fixture library (five groups of six songs,
// "Alpha 0" ... "Echo 5"; group k's header on row 7k), with set lists and songs in temporary folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Song/SetlistStore.h"
#include "Song/SongLibrary.h"
#include "Song/SongLibraryContext.h"
#include "engine/GameObject.h"
#include "menus/ConfirmationMenu.h"
#include "menus/SetlistMenu.h"
#include "menus/SongFolderDeletion.h"
#include "menus/SongOptions.h"
#include "shell/GameSettings.h"
#include "tests/menus/SongSelectFixture.h"
#include "ui/Text.h"

namespace menustest {
namespace {

namespace A = engine::InputAction;
namespace fs = std::filesystem;
using zanvel::SetlistStore;
using zanvel::SongOptions;

// Drives the options menu that song select owns and checks it through its public state, the static
// SongLibrary and SetlistStore, and the files it leaves in the temporary folder. OpenOptions comes
// first, because Choose and Answer both go through screen, which is null until song select has
// been opened.
class SongOptionsTest : public SongSelectFixture {
protected:
    // The store gets a callback rather than a path, and the callback captures this, so it must not
    // outlive the fixture; the destructor's Reset drops it.
    SongOptionsTest() {
        zanvel::SongLibraryContext::Current().dataFolder = [this] { return userFolder; };
    }
    ~SongOptionsTest() override { zanvel::SongLibraryContext::Reset(); }

    SongOptions& OpenOptions() {
        // Opens song select only if the test has not done so, so a test may call Open and Select
        // first to choose which song the menu acts on.
        if (!screen) Open();
        Tap(A::StarPower);
        EXPECT_TRUE(screen->songOptions->gameObject()->activeSelf());
        return *screen->songOptions;
    }
    // An ASSERT here returns from the helper only: a missing option is reported and not confirmed,
    // but the calling test runs on. ASSERT also requires the helper to return void.
    void Choose(const std::string& option) {
        SongOptions& o = *screen->songOptions;
        o.SelectOptionByText(option);
        ASSERT_EQ(o.SelectedOption().value_or(""), option);
        o.Confirm();
    }
    // The dialog's first (or only) answer.
    void Answer() {
        ASSERT_TRUE(screen->confirmMenu->gameObject()->activeSelf());
        screen->confirmMenu->Confirm();
        // Runs one frame after the answer, so that the test looks at the menu after it has had a
        // chance to react.
        driver.Step();
    }
    // An inactive dialog gives an empty title, so a title left from an earlier question cannot
    // pass for a new one.
    std::string DialogTitle() const {
        return screen->confirmMenu->gameObject()->activeSelf() ? screen->confirmMenu->shownTitle() : "";
    }
    std::vector<std::string> SetlistNames() const {
        std::vector<std::string> names;
        for (const auto& song : SongLibrary::SetlistSongs) names.push_back(song->Name_StrippedTags());
        return names;
    }

    // The base class is built first, so data is ready here. Nothing in the fixture creates the
    // folder itself; it has to come from the menu's own saving.
    fs::path userFolder = data.path() / "user";
};

TEST_F(SongOptionsTest, SpeedIsEditedInPlaceWithinItsRange) {
    // From here the fake host reports this setting's value as the song speed instead of its fixed
    // 100. The setting is static and shared with other tests, so it is reset both before use and
    // at the end.
    host->speedSetting = zanvel::GameSettings::songSpeed;
    host->speedSetting->Reset();
    SongOptions& o = OpenOptions();
    EXPECT_EQ(o.menuStrings, o.mainOptions);
    Choose("Song Speed");
    // While editedSetting is set, up and down change the value and the cursor's row shows that
    // value in place of the option's name.
    ASSERT_EQ(o.editedSetting, host->speedSetting);
    EXPECT_EQ(o.textObjects[static_cast<std::size_t>(o.cursorRow)]->text, "100%");

    Tap(A::MenuUp);
    EXPECT_EQ(host->speedSetting->CurrentValue(), 105);
    EXPECT_EQ(screen->speedText->text, "Song Speed: 105%") << "song select's label follows";
    Tap(A::Yellow);
    EXPECT_EQ(host->speedSetting->CurrentValue(), 100) << "yellow puts the default back";
    // At five a tap, 18 taps lead from 100 to 10; the other seven press against the lower limit
    // and must change nothing.
    for (int i = 0; i < 25; ++i) Tap(A::MenuDown);
    EXPECT_EQ(host->speedSetting->CurrentValue(), 10) << "down stops at 10";
    EXPECT_EQ(screen->speedText->text, "Song Speed: 10%");

    Tap(A::Green);
    EXPECT_EQ(o.editedSetting, nullptr);
    EXPECT_EQ(o.textObjects[static_cast<std::size_t>(o.cursorRow)]->text, "Song Speed");
    host->speedSetting->Reset();

    Tap(A::Red);
    EXPECT_FALSE(o.gameObject()->activeSelf()) << "red on the main list closes the menu";
    EXPECT_TRUE(screen->gameObject()->activeSelf());
}

TEST_F(SongOptionsTest, HiddenSequenceRevealsTheExtrasAndRestartsOnAnyMistake) {
    SongOptions& o = OpenOptions();
    const auto& sequence = SongOptions::hiddenSequence;
    for (int i = 0; i < 4; ++i) o.SequenceStep(sequence[static_cast<std::size_t>(i)]);
    // The fifth press has to differ from the sequence whatever the sequence holds, so Orange
    // stands in when Blue would be right. The mistake comes one press short of the first reveal.
    const int wrong = sequence[4] == A::Blue ? A::Orange : A::Blue;
    o.SequenceStep(wrong);
    EXPECT_EQ(o.sequenceStep, 0) << "a wrong button starts over";
    // Three correct presses first, so that the zero after the move is a restart and not merely the
    // value left by the wrong button.
    for (int i = 0; i < 3; ++i) o.SequenceStep(sequence[static_cast<std::size_t>(i)]);
    o.MoveDown();
    EXPECT_EQ(o.sequenceStep, 0) << "so does a move";

    // The counts are totals from the start of the sequence. Since step is declared outside the
    // loop, the second round enters only presses 6 to 10 and the third 11 to 23. The lists are
    // compared by address, so equal contents in another list would not do.
    const std::pair<int, const std::vector<std::string>*> reveals[] = {{5, &o.extraOptions}, {10, &o.extraOptions2}, {23, &o.extraOptions3}};
    std::size_t step = 0;
    for (const auto& [count, list] : reveals) {
        for (; step < static_cast<std::size_t>(count); ++step) o.SequenceStep(sequence[step]);
        EXPECT_EQ(o.shownList(), list) << count << " presses";
    }
    Choose("Ultra Greatness Mode");
    EXPECT_EQ(DialogTitle(), "This mode is so secret, no one knows what it does!");
    // The dialog is answered before red is pressed, so that red acts on the list beneath it.
    Answer();
    Tap(A::Red);
    EXPECT_EQ(o.shownList(), &o.mainOptions) << "red leaves the hidden list for the main one";
}

TEST_F(SongOptionsTest, SetlistNamesKeepFifteenPrintableCharactersAndNoSlashes) {
    SongOptions& o = OpenOptions();
    // Slashes and control characters are dropped, as is everything outside ASCII and a leading
    // space, and the length stops at 15. Backspace and DEL both erase: "abc" loses c, then b, and
    // the d typed next gives "ad". That literal is split because d is a hex digit and would
    // otherwise become part of the \x7F escape.
    const struct {
        const char32_t* typed;
        const char* kept;
    } cases[] = {
        {U"Sixteen chars!!!", "Sixteen chars!!"},
        {U" lead", "lead"},
        {U"../../etc/x", "....etcx"},
        {U"a\\b", "ab"},
        {U"tab\there", "tabhere"},
        {U"caf\u00E9\U0001F3B8", "caf"},
        {U"abc\b\x7F" U"d", "ad"},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty store, so no name carries over from the one before.
        SetlistStore::Reset();
        o.StartNameEntry(false);
        o.TypeName(c.typed, false, false);
        EXPECT_EQ(o.typedName(), c.kept);
        // The noparse tags make the row show typed markup as plain characters; the underscore
        // after them marks the typing position.
        EXPECT_EQ(o.textObjects[0]->text, "<noparse>" + std::string(c.kept) + "</noparse>_");
        // The last flag cancels and the one before it submits. Cancelling ends the entry, so the
        // next case can start its own.
        o.TypeName(U"", false, true);
        EXPECT_FALSE(o.enteringName);
    }
    // Submitting an empty name does nothing; only dots is refused and writes nothing.
    o.StartNameEntry(false);
    // Leading spaces and the carriage return are dropped, so the submitted name is empty and the
    // entry stays open for more typing.
    o.TypeName(U"  \r", true, false);
    EXPECT_TRUE(o.enteringName);
    o.TypeName(U"..", true, false);
    EXPECT_EQ(DialogTitle(), "Problem saving setlist");
    // The name would be ".." followed by ".setlist", hence the three dots in a row.
    EXPECT_FALSE(fs::exists(userFolder / "Setlists" / "...setlist"));
}

TEST_F(SongOptionsTest, SetlistFilesRoundTripUnderHostileNames) {
    Open();
    Select(2);  // "Alpha 1"
    OpenOptions();
    Choose("Setlist Options");
    Choose("Create Setlist");
    EXPECT_FALSE(screen->songOptions->gameObject()->activeSelf());
    // Group B has its header on row 7 and "Bravo 0" on row 8, so row 10 is "Bravo 2".
    Select(10);
    Tap(A::Green);  // with the set list shown, green adds "Bravo 2"
    ASSERT_EQ(SetlistNames(), (std::vector<std::string>{"Alpha 1", "Bravo 2"}));

    SongOptions& o = OpenOptions();
    Choose("Setlist Options");
    // With a set list in progress the entry leads to a different list of options, the one that
    // offers Rename and Save.
    EXPECT_EQ(o.shownList(), &o.setlistOptionsActive);
    Choose("Rename Setlist");
    ASSERT_TRUE(o.enteringName);
    EXPECT_EQ(o.typedName(), "New Setlist") << "renaming starts from the current name";
    EXPECT_FALSE(engine::Input::IsKeyboardEnabled());
    // Eleven backspaces remove "New Setlist" exactly; both kinds of slash are then dropped from
    // the rest, which leaves "....evil". Typing and submitting happen in the same call.
    o.TypeName(std::u32string(11, U'\b') + U"../..\\evil/", true, false);
    EXPECT_FALSE(o.enteringName);
    EXPECT_EQ(SetlistStore::currentName.value_or(""), "....evil");
    EXPECT_EQ(o.SelectedOption().value_or(""), "Rename Setlist");
    Choose("Save Setlist");
    EXPECT_EQ(DialogTitle(), "Setlist was saved");
    Answer();
    EXPECT_TRUE(fs::exists(userFolder / "Setlists" / "....evil.setlist"));
    std::vector<std::string> written;
    // Lists the whole temporary folder, so a file written outside Setlists would show up too. Each
    // level holds a single entry, so the comparison does not depend on the order in which the
    // directory is read.
    for (const auto& entry : fs::recursive_directory_iterator(data.path())) written.push_back(entry.path().lexically_relative(data.path()).string());
    EXPECT_EQ(written, (std::vector<std::string>{"user", "user/Setlists", "user/Setlists/....evil.setlist"}));

    // Clearing empties the list in memory only; the saved file stays, and Load Setlist offers it
    // next under its name without the extension.
    Choose("Clear Setlist");
    EXPECT_TRUE(SongLibrary::SetlistSongs.empty());
    EXPECT_EQ(o.shownList(), &o.setlistOptions);
    Choose("Load Setlist");
    ASSERT_EQ(o.listMode, SongOptions::LoadChoice);
    EXPECT_EQ(o.menuStrings, std::vector<std::string>{"....evil"});
    o.Confirm();
    EXPECT_EQ(SetlistNames(), (std::vector<std::string>{"Alpha 1", "Bravo 2"}));

    Choose("Delete Setlist");
    ASSERT_EQ(o.listMode, SongOptions::DeleteChoice);
    o.Cancel();
    EXPECT_EQ(o.listMode, SongOptions::DeleteChoice) << "red does nothing while choosing what to delete";
    o.Confirm();
    EXPECT_EQ(DialogTitle(), "Delete this setlist?");
    Answer();
    EXPECT_FALSE(fs::exists(userFolder / "Setlists" / "....evil.setlist"));
    // With the last file gone, Load Setlist answers with a dialog instead of switching to an empty
    // choice list.
    Choose("Load Setlist");
    EXPECT_EQ(DialogTitle(), "There are no saved setlists");
    Answer();

    o.Cancel();
    EXPECT_EQ(o.listMode, SongOptions::MainList);
    EXPECT_EQ(o.SelectedOption().value_or(""), "Setlist Options") << "red on a set-list list goes back to its entry";
}

// The guard: a song's own folder inside a song folder may go; a song folder itself, anything
// outside them, and a folder that holds other songs may not.
TEST_F(SongOptionsTest, DeleteSongTakesOnlyTheSongsOwnFolder) {
    const fs::path songs = data.path() / "Songs";
    const fs::path elsewhere = data.path() / "Elsewhere";
    for (const fs::path& folder : {songs / "pack" / "one", songs / "pack" / "two", songs / "lone", elsewhere / "x"}) {
        fs::create_directories(folder);
        std::ofstream(folder / "notes.chart") << "chart";
    }
    // The song folder is given with a trailing slash while the songs' paths have none, so the
    // guard has to match them as paths and not as equal strings.
    host->songFolders = {songs.string() + "/"};
    const auto place = [](int index, const fs::path& folder) { SongLibrary::Songs[static_cast<std::size_t>(index)]->folderPath = folder.string(); };
    place(0, songs / "pack" / "one");  // "Alpha 0"
    place(1, songs / "pack" / "two");
    place(2, songs / "lone");
    place(3, elsewhere / "x");

    const struct {
        fs::path folder;
        bool allowed;
    } cases[] = {
        {songs / "solo", true},
        {songs / "solo" / ".." / "solo", true},
        {songs / "lone", false},  // another song lives there
        {songs, false},
        {songs / "pack", false},  // holds two songs
        {elsewhere / "x", false},
        {songs / ".." / "Elsewhere" / "x", false},
        {"/", false},
        {"", false},
    };
    // The last of the thirty songs is moved through the cases. Refusal returns a reason, or an
    // empty text when deletion is allowed. It judges the path after resolving "..", so
    // "solo/../solo" is still the song's own folder while "Songs/../Elsewhere/x" lies outside. The
    // folder "solo" is never created, so allowing it does not depend on its being on disk.
    zanvel::SongEntry& probe = *SongLibrary::Songs[29];
    for (const auto& c : cases) {
        probe.folderPath = c.folder.string();
        EXPECT_EQ(zanvel::SongFolderDeletion::Refusal(probe, host->songFolders).empty(), c.allowed) << c.folder;
    }
    // The guard also looks at where other songs live, so the probe gets a path away from all the
    // folders used below.
    probe.folderPath = (data.path() / "nowhere").string();

    // Through the menu: two questions, then the folder and the song are gone and the rest stay.
    Open();
    Select(3);  // "Alpha 2", in songs/lone
    OpenOptions();
    Choose("Delete Song");
    EXPECT_EQ(DialogTitle(), "Are you sure you want to delete this song?");
    Answer();
    EXPECT_EQ(DialogTitle(), "This is permanent! Are you still sure?");
    Answer();
    EXPECT_FALSE(fs::exists(songs / "lone"));
    EXPECT_TRUE(fs::exists(songs / "pack" / "one" / "notes.chart"));
    // Thirty songs less one. "Alpha 3" moves up to row 3, where the cursor stayed, and its folder
    // lies in Elsewhere.
    EXPECT_EQ(SongLibrary::SongCount(), 29);
    EXPECT_EQ(screen->SelectedIndex(), 3) << "the cursor stays on its row";
    EXPECT_EQ(SongLibrary::GetRow(3).song->Name_StrippedTags(), "Alpha 3");

    // A song outside the song folders is refused and stays in the list; a header deletes nothing.
    Select(3);  // now "Alpha 3", outside
    OpenOptions();
    Choose("Delete Song");
    Answer();
    Answer();
    EXPECT_EQ(DialogTitle(), "There was an error deleting the file");
    Answer();
    EXPECT_TRUE(fs::exists(elsewhere / "x" / "notes.chart"));
    EXPECT_EQ(SongLibrary::SongCount(), 29);
    Select(7);
    OpenOptions();
    Choose("Delete Song");
    Answer();
    Answer();
    EXPECT_EQ(SongLibrary::SongCount(), 29);
    EXPECT_TRUE(fs::exists(songs / "pack" / "two"));
}

}  // namespace
}  // namespace menustest
