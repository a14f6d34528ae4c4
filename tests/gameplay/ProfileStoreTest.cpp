/*
 * Drives a ProfileStore over two temporary folders and checks both its lists and counts in memory
 * and the files it leaves on disk. A typical test puts files in place, calls Start(), works on the
 * store, then reads profiles.ini with a separate parser or calls Start() again to see what a new
 * run would load. The settings cache is shared by the whole process, so the fixture clears it
 * around each store. Later tests cover how older files are taken over and how damaged ones are
 * reported.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <memory>
#include <vector>

#include "StrikeCore/AtomicFile.h"
#include "StrikeCore/INIParser.h"
#include "StrikeCore/Settings.h"
#include "StrikeCore/TextFile.h"
#include "gameplay/ProfileStore.h"
#include "tests/gameplay/LegacyProfilesFile.h"
#include "tests/gameplay/ProfileServicesStub.h"
#include "tests/shell/EngineLogRecorder.h"
#include "tests/support/TestEnvironment.h"

using namespace zanvel;
namespace fs = std::filesystem;

namespace {

using legacyprofiles::LegacyFile;

// Parses the file on disk afresh, so the result shows what was really written and not what the
// store or the settings cache holds. Tests compare the list in order, so the position of a section
// counts too.
std::vector<std::string> SectionsOf(const fs::path& ini) {
    StrikeCore::INIParser parser;
    parser.OpenFromString(StrikeCore::TextFile::ReadAllText(ini));
    return parser.GetSections();
}

std::vector<std::string> Names(const std::vector<std::shared_ptr<PlayerProfile>>& profiles) {
    std::vector<std::string> names;
    for (const auto& profile : profiles) names.push_back(profile->playerName.CurrentValue());
    return names;
}

bool AnyContains(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

// Members are destroyed in reverse order of declaration, so the services outlive both folders and
// the store. TearDown has already reset the store by then, because the cache should be cleared
// only when no store is left.
class ProfileStoreTest : public ::testing::Test {
protected:
    void TearDown() override {
        store.reset();
        // Forget the sections of this test's profiles, as a new run of the game would.
        StrikeCore::Settings::DeleteFullFileCache(ProfileStore::ConfigName);
    }

    // A store over the test's folders, as the game makes it at start-up.
    ProfileStore& Start() {
        // The old store goes first, so two stores never work on the same folders. A ProfileStore&
        // from an earlier Start() dangles after this line; tests that restart must use the newly
        // returned reference.
        store.reset();
        // Without this, a second Start() in one test could take its values from memory, and the
        // check that they were saved would prove nothing.
        StrikeCore::Settings::DeleteFullFileCache(ProfileStore::ConfigName);
        store = std::make_unique<ProfileStore>(data.path(), persistent.path());
        store->Load();
        return *store;
    }

    void Write(const fs::path& path, const std::string& bytes) { StrikeCore::AtomicFile::WriteAllText(path, bytes); }
    fs::path Ini() const { return data / "profiles.ini"; }

    ScopedProfileServices services;
    testsupport::TempDir data{"data"};
    testsupport::TempDir persistent{"persistent"};
    std::unique_ptr<ProfileStore> store;
};

}  // namespace

TEST_F(ProfileStoreTest, LoadsEverySectionWithItsSettingsClamped) {
    fs::copy_file(testsupport::FixturesDir() / "profiles" / "profiles.ini", Ini());
    ProfileStore& s = Start();
    ASSERT_EQ(s.profiles().size(), 2u);
    EXPECT_EQ(s.freeCount(), 2);
    const PlayerProfile& zed = *s.profiles()[0];
    EXPECT_EQ(zed.Section, (StrikeCore::SectionKey{"profiles", "profile0"}));
    EXPECT_EQ(zed.playerName.CurrentValue(), "Zed");
    EXPECT_EQ(zed.controllerType.CurrentValue(), 2);
    EXPECT_EQ(zed.noteSpeed.CurrentValue(), 100);
    EXPECT_EQ(zed.tilt.CurrentValue(), 0);
    EXPECT_EQ(zed.midiDeviceId.CurrentValue(), 0);
    EXPECT_EQ(zed.dynamicsThreshold.CurrentValue(), 40);
    const PlayerProfile& ada = *s.profiles()[1];
    EXPECT_EQ(ada.Section.SectionName, "profile2");
    EXPECT_EQ(ada.highwayLength.CurrentValue(), 250);
    EXPECT_EQ(ada.tilt.CurrentValue(), 1);  // missing keys take their defaults
    // The fixture uses numbers 0 and 2, so the lowest free number is the gap at 1, not the one
    // after the last.
    EXPECT_EQ(s.FirstFreeNumber(), 1);
}

// Numbers 0 and 2 are taken by the file. The first new profile fills the gap at 1; the second must
// skip 1 although nothing has been saved for it yet, and so gets 3.
TEST_F(ProfileStoreTest, ProfilesCreatedBeforeASaveKeepDistinctNumbers) {
    fs::copy_file(testsupport::FixturesDir() / "profiles" / "profiles.ini", Ini());
    ProfileStore& s = Start();
    auto first = s.GetOrCreateProfile(false, false);
    auto second = s.GetOrCreateProfile(false, false);
    EXPECT_EQ(first->Section.SectionName, "profile1");
    EXPECT_EQ(second->Section.SectionName, "profile3");
    EXPECT_EQ(s.freeCount(), 4);
    ASSERT_TRUE(s.RenameProfile(*first, "First"));
    ASSERT_TRUE(s.RenameProfile(*second, "Second"));

    // New sections go after the ones already in the file.
    EXPECT_EQ(SectionsOf(Ini()), (std::vector<std::string>{"profile0", "profile2", "profile1", "profile3"}));
    ProfileStore& again = Start();
    // The list follows the order of sections in the file, not their numbers: profile2 comes before
    // profile1, so Ada comes before First.
    EXPECT_EQ(Names(again.profiles()), (std::vector<std::string>{"Zed", "<color=red>Ada</color>", "First", "Second"}));
}

TEST_F(ProfileStoreTest, RenamingWritesACleanNameThroughAWholeFileReplace) {
    ProfileStore& s = Start();
    auto profile = s.GetOrCreateProfile(false, false);
    // Written as it stands, this name would end its own line, open a second section and set is_bot
    // there. Dropping the line breaks leaves one harmless line of text, "Eve[profile1]is_bot = 1".
    ASSERT_TRUE(s.RenameProfile(*profile, "Eve\n[profile1]\nis_bot = 1"));
    // Nothing is left of this name once its line breaks are gone, so the rename is refused and the
    // earlier name stays.
    EXPECT_FALSE(s.RenameProfile(*profile, "\r\n"));
    EXPECT_EQ(profile->playerName.CurrentValue(), "Eve[profile1]is_bot = 1");

    EXPECT_EQ(SectionsOf(Ini()), (std::vector<std::string>{"profile0"}));
    // Any temporary file from the replace would show up here, since profiles.ini must be the sole
    // entry in the folder.
    for (const auto& entry : fs::directory_iterator(data.path()))
        EXPECT_EQ(entry.path().filename(), "profiles.ini") << "left behind: " << entry.path();
    ProfileStore& again = Start();
    ASSERT_EQ(again.profiles().size(), 1u);
    EXPECT_EQ(again.profiles()[0]->playerName.CurrentValue(), "Eve[profile1]is_bot = 1");
    EXPECT_EQ(again.profiles()[0]->isBot.CurrentValue(), 0);
}

// The first flag of GetOrCreateProfile asks for a guest, the second for a remote player. Neither
// kind enters the list or the free count, yet renaming a guest still succeeds and removing one
// does no harm.
TEST_F(ProfileStoreTest, GuestsAndRemotePlayersAreNeverStored) {
    ProfileStore& s = Start();
    auto guest = s.GetOrCreateProfile(true, false);
    auto remote = s.GetOrCreateProfile(false, true);
    EXPECT_TRUE(guest->isGuestProfile);
    EXPECT_TRUE(remote->isRemotePlayer);
    EXPECT_FALSE(remote->isGuestProfile);
    EXPECT_TRUE(s.profiles().empty());
    EXPECT_EQ(s.freeCount(), 0);
    EXPECT_TRUE(s.RenameProfile(*guest, "Visitor"));
    s.RemoveProfile(guest);
    // Flushes whatever settings are still pending, so a guest's value waiting to be written would
    // create the file and fail the next check.
    StrikeCore::Settings::Commit(false);
    EXPECT_FALSE(fs::exists(Ini()));
}

TEST_F(ProfileStoreTest, ClaimingHidesAProfileFromTheListAndCountsTheSeat) {
    Write(Ini(), "[profile0]\nplayer_name = <b>Mia</b>\n[profile1]\nplayer_name = Bo\n[profile2]\nplayer_name = lea\n");
    ProfileStore& s = Start();
    // Sorting ignores both markup and case. By plain character codes "<b>Mia</b>" would come first
    // because of its bracket, and even without the tags "Mia" would come before "lea".
    EXPECT_EQ(Names(s.GetSortedProfiles()), (std::vector<std::string>{"Bo", "lea", "<b>Mia</b>"}));

    // The index counts within the sorted list of unclaimed profiles, so it shifts with each claim:
    // 1 is lea here, and Mia once lea is claimed.
    auto lea = s.GetProfileAt(1);
    ASSERT_TRUE(lea);
    s.ClaimProfile(*lea);
    auto guest = s.GetOrCreateProfile(true, false);
    s.ClaimProfile(*guest);
    EXPECT_TRUE(lea->claimed);
    // A guest takes a seat without being marked as claimed. The claimed count therefore reaches 2,
    // while the free count drops only from 3 to 2, for lea.
    EXPECT_FALSE(guest->claimed);
    EXPECT_EQ(s.claimedCount(), 2);
    EXPECT_EQ(s.freeCount(), 2);
    EXPECT_EQ(Names(s.GetSortedProfiles()), (std::vector<std::string>{"Bo", "<b>Mia</b>"}));
    EXPECT_EQ(s.GetProfileAt(1)->playerName.CurrentValue(), "<b>Mia</b>");
    EXPECT_EQ(s.GetProfileAt(2), nullptr);
    EXPECT_EQ(s.GetProfileAt(-1), nullptr);

    // Set by hand to show that a release also clears the choice made for the session, so the next
    // player to claim the profile starts without it.
    lea->selectedInstrumentForSession = true;
    s.ReleaseProfile(*lea);
    s.ReleaseProfile(*guest);
    EXPECT_FALSE(lea->claimed);
    EXPECT_FALSE(lea->selectedInstrumentForSession);
    EXPECT_EQ(s.claimedCount(), 0);
    EXPECT_EQ(s.freeCount(), 3);
}

// Twelve profiles take the numbers to two digits, where sorting section names as text would put
// profile10 before profile2. Each note speed is the profile's number plus one, so a name and a
// setting that part ways during renumbering are noticed.
TEST_F(ProfileStoreTest, RemovingNumbersTheRestAgainEachKeepingItsSettings) {
    std::string ini;
    for (int i = 0; i < 12; ++i) ini += fmt::format("[profile{0}]\nplayer_name = P{0}\nnote_speed = {1}\n\n", i, i + 1);
    Write(Ini(), ini);
    ProfileStore& s = Start();
    auto removed = s.profiles()[1];
    // Claimed before it is removed, so the removal also has to give the seat back; otherwise the
    // claimed count would stay at 1.
    s.ClaimProfile(*removed);
    s.RemoveProfile(removed);
    EXPECT_EQ(s.claimedCount(), 0);
    EXPECT_EQ(s.freeCount(), 11);

    std::vector<std::string> expectedSections;
    for (int i = 0; i < 11; ++i) expectedSections.push_back(fmt::format("profile{}", i));
    EXPECT_EQ(SectionsOf(Ini()), expectedSections);
    ProfileStore& again = Start();
    ASSERT_EQ(again.profiles().size(), 11u);
    for (int i = 0; i < 11; ++i) {
        // Maps a new number to the old one after profile1 is gone: 0 stays 0, new 1 was P2 with
        // speed 3, and new 10 was P11 with speed 12.
        const int original = i == 0 ? 0 : i + 1;
        SCOPED_TRACE(i);
        EXPECT_EQ(again.profiles()[i]->Section.SectionName, fmt::format("profile{}", i));
        EXPECT_EQ(again.profiles()[i]->playerName.CurrentValue(), fmt::format("P{}", original));
        EXPECT_EQ(again.profiles()[i]->noteSpeed.CurrentValue(), original + 1);
    }

    // An unclaimed profile leaves the free count too; one the store does not hold changes nothing.
    auto last = again.profiles().back();
    // The test's own shared pointer keeps the profile alive for the second call. The free count
    // drops once, from 11 to 10, and profile0 to profile9 remain, which makes 10 the next number.
    again.RemoveProfile(last);
    again.RemoveProfile(last);
    EXPECT_EQ(again.freeCount(), 10);
    EXPECT_EQ(again.FirstFreeNumber(), 10);
}

TEST_F(ProfileStoreTest, OlderPersistentFilesAreCopiedIntoTheDataFolder) {
    // With both older files present the INI wins and nothing is imported.
    fs::copy_file(testsupport::FixturesDir() / "profiles" / "profiles.ini", persistent / "profiles.ini");
    Write(persistent / "profiles.bin", LegacyFile({{"Imported"}}));
    ProfileStore& s = Start();
    EXPECT_EQ(Names(s.profiles()), (std::vector<std::string>{"Zed", "<color=red>Ada</color>"}));
    EXPECT_TRUE(fs::exists(Ini()));
    EXPECT_FALSE(fs::exists(data / "profiles.bin"));
}

TEST_F(ProfileStoreTest, TheLegacyFileIsImportedOnceWithEveryValue) {
    // As the checks on Ann show, the values after the name are note speed, tilt, bot flag and
    // controller type. Bea's name carries line breaks to show that imported names are cleaned like
    // typed ones.
    Write(persistent / "profiles.bin",
          LegacyFile({{"Ann", 12, 0, 1, 2}, {"Bea\n[profile0]\nis_bot = 1", 5, 1, 0, 1}, {"Cy", 99, 1, 0, 3}}));
    ProfileStore& s = Start();
    ASSERT_EQ(s.profiles().size(), 3u);
    EXPECT_EQ(SectionsOf(Ini()), (std::vector<std::string>{"profile0", "profile1", "profile2"}));
    EXPECT_TRUE(fs::exists(data / "profiles.bin"));

    // The first start writes the INI but leaves the legacy file in the data folder; this one
    // removes it and still finds three profiles, now read from the INI.
    ProfileStore& again = Start();
    EXPECT_FALSE(fs::exists(data / "profiles.bin"));
    ASSERT_EQ(again.profiles().size(), 3u);
    const PlayerProfile& ann = *again.profiles()[0];
    EXPECT_EQ(ann.playerName.CurrentValue(), "Ann");
    EXPECT_EQ(ann.noteSpeed.CurrentValue(), 12);
    EXPECT_EQ(ann.tilt.CurrentValue(), 0);  // a zero that differs from the default survives the save
    EXPECT_EQ(ann.isBot.CurrentValue(), 1);
    EXPECT_EQ(ann.controllerType.CurrentValue(), 2);
    EXPECT_EQ(again.profiles()[1]->playerName.CurrentValue(), "Bea[profile0]is_bot = 1");
    EXPECT_EQ(again.profiles()[1]->isBot.CurrentValue(), 0);
    EXPECT_EQ(again.profiles()[2]->controllerType.CurrentValue(), 3);
}

TEST_F(ProfileStoreTest, ALegacyFileOfAnotherVersionImportsNothing) {
    // The second argument replaces the version LegacyFile writes by default. The file is then
    // neither imported nor removed, and no INI is created.
    Write(data / "profiles.bin", LegacyFile({{"Ann"}}, 20180101));
    ProfileStore& s = Start();
    EXPECT_TRUE(s.profiles().empty());
    EXPECT_FALSE(fs::exists(Ini()));
    EXPECT_TRUE(fs::exists(data / "profiles.bin"));
}

TEST_F(ProfileStoreTest, ADamagedLegacyFileKeepsTheProfilesBeforeTheDamage) {
    std::string bytes = LegacyFile({{"Ann"}, {"Bea"}, {"Cy"}});
    // Cutting four bytes off the end damages only the last record, so Ann and Bea can still be
    // read in full and Cy is lost.
    bytes.resize(bytes.size() - 4);
    Write(data / "profiles.bin", bytes);
    EngineLogRecorder log;
    ProfileStore& s = Start();
    EXPECT_EQ(Names(s.profiles()), (std::vector<std::string>{"Ann", "Bea"}));
    EXPECT_EQ(s.freeCount(), 2);
    const auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr("profiles.bin is damaged"));
    EXPECT_THAT(errors[0], ::testing::HasSubstr("imported 2 of 3 profiles"));
    // Kept aside rather than deleted on the next start, and the readable profiles are stored.
    EXPECT_FALSE(fs::exists(data / "profiles.bin"));
    EXPECT_EQ(StrikeCore::TextFile::ReadAllBytes(data / "profiles_damaged.bin"), bytes);
    EXPECT_EQ(Names(Start().profiles()), (std::vector<std::string>{"Ann", "Bea"}));

    // Both pieces are too short to yield a profile, so each start logs one error and writes no
    // INI.
    for (const std::string& cut : {std::string("\x28\x5A"), LegacyFile({{"Ann"}}).substr(0, 6)}) {
        // An INI left from the start before would be loaded in place of the legacy file, and the
        // short file would go untested.
        fs::remove(Ini());
        Write(data / "profiles.bin", cut);
        EngineLogRecorder shortLog;
        EXPECT_TRUE(Start().profiles().empty());
        EXPECT_EQ(shortLog.Errors().size(), 1u);
        EXPECT_FALSE(fs::exists(Ini()));
    }
}

TEST_F(ProfileStoreTest, SectionsThatNameNoProfileAreLoggedAndLeftInTheFile) {
    fs::copy_file(testsupport::FixturesDir() / "profiles" / "damaged.ini", Ini());
    EngineLogRecorder log;
    ProfileStore& s = Start();
    ASSERT_EQ(s.profiles().size(), 1u);
    const PlayerProfile& kept = *s.profiles()[0];
    EXPECT_EQ(kept.playerName.CurrentValue(), "Kept");
    EXPECT_EQ(kept.noteSpeed.CurrentValue(), 7);
    EXPECT_EQ(kept.isBot.CurrentValue(), 1);
    std::vector<std::string> warnings;
    for (const auto& [type, text] : log.messages())
        if (type == engine::LogType::Warning) warnings.push_back(text);
    EXPECT_EQ(warnings.size(), 5u);
    // One warning for each: no profile prefix, a leading zero, a negative number, no number at
    // all, and a number too large for a 32-bit int, which ends at 2147483647.
    for (const char* section : {"[general]", "[profile01]", "[profile-3]", "[profilex]", "[profile99999999999]"})
        EXPECT_TRUE(AnyContains(warnings, section)) << section;

    // A new profile takes the lowest number no profile section uses; removing keeps the others.
    auto created = s.GetOrCreateProfile(false, false);
    EXPECT_EQ(created->Section.SectionName, "profile0");
    s.RemoveProfile(s.profiles()[0]);
    const auto sections = SectionsOf(Ini());
    for (const char* section : {"general", "profile01", "profile-3", "profilex", "profile99999999999"})
        EXPECT_NE(std::find(sections.begin(), sections.end(), section), sections.end()) << section;
}

TEST_F(ProfileStoreTest, AnUnreadableIniIsLoggedAndStartsEmpty) {
    // A folder passes a plain existence check and fails only when it is read as a file, so the
    // failure has to be handled at the read.
    fs::create_directory(Ini());  // a folder where the file should be
    EngineLogRecorder log;
    EXPECT_TRUE(Start().profiles().empty());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(log.Errors()[0], ::testing::HasSubstr("profiles.ini"));
}
