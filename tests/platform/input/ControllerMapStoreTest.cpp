/*
 * Checks how controller maps are written to disk and read back. A store turns a device id into a
 * file name in its folder, and that one file holds the device's maps by layout. Load gives nothing
 * when the file or the layout is absent or the content is refused, and LoadOrDefault then supplies
 * a default map. The failure tests also look at the log and at the bytes on disk, since a player's
 * file must survive whatever the store cannot read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "input/ControllerMapStore.h"
#include "input/DefaultMaps.h"
#include "input/InputActions.h"
#include "tests/shell/EngineLogRecorder.h"
#include "tests/support/TestEnvironment.h"

namespace {

using namespace engine;

// Reads in binary so that the bytes can be compared exactly. A file that cannot be opened gives an
// empty string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Makes the parent folders first and replaces an existing file. The stream is a temporary, so it
// is closed, and the text written out, by the end of its statement.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

TEST(ControllerMapStore, SavesEachLayoutOfADeviceInItsOwnFileAndReadsThemBack) {
    testsupport::TempDir dir("store");
    ControllerMapStore store(dir / "Controller Maps");
    Controller guitar(DeviceKind::Guitar, "guitar-0300abcd", "Some Guitar");
    ControllerMap guitarMap;
    guitarMap.Add({InputAction::Whammy, {ElementType::Axis, 3}, AxisPole::Negative, 0.25f});
    guitarMap.Add({InputAction::StrumDown, {ElementType::Hat, 0}});
    ControllerMap drumsMap;
    drumsMap.Add({InputAction::Kick, {ElementType::Button, 9}});
    ASSERT_TRUE(store.Save(guitar, MapLayout::Guitar, guitarMap));
    // This second save has to keep what the first one wrote: both layouts share the device's file,
    // and the guitar map must still load below.
    ASSERT_TRUE(store.Save(guitar, MapLayout::Drums, drumsMap));

    EXPECT_EQ(store.Load("guitar-0300abcd", MapLayout::Guitar), guitarMap);
    EXPECT_EQ(store.Load("guitar-0300abcd", MapLayout::Drums), drumsMap);
    EXPECT_FALSE(store.Load("guitar-0300abcd", MapLayout::GHLGuitar));
    // The device has a file by now, but without this layout, so the default for its kind of device
    // and the asked layout is used.
    EXPECT_EQ(store.LoadOrDefault(guitar, MapLayout::GHLGuitar), DefaultMaps::For(DeviceKind::Guitar, MapLayout::GHLGuitar));
    EXPECT_FALSE(store.Load("another", MapLayout::Guitar));
    // Nothing but the file itself is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(store.folder()), {}), 1);
}

TEST(ControllerMapStore, DeviceIdsCannotLeaveTheFolder) {
    ControllerMapStore store("/maps");
    // Dots and slashes each become an underscore: the six characters of "../../" give six, and the
    // slash after "etc" gives one more. With no separator left, the path stays directly under
    // /maps.
    EXPECT_EQ(store.FileFor("../../etc/passwd"), std::filesystem::path("/maps/______etc_passwd.json"));
    EXPECT_EQ(store.FileFor(""), std::filesystem::path("/maps/_.json"));
}

TEST(ControllerMapStore, ADamagedFileGivesTheDefaultAndIsKept) {
    testsupport::TempDir dir("store");
    ControllerMapStore store(dir.path());
    Controller pad(DeviceKind::Gamepad, "gamepad-1", "Pad");
    // The cases run from broken syntax through another version, wrong shapes, unknown names and
    // numbers out of range to 2 MiB of blanks (2 << 20 bytes). Values such as 1e300 and
    // 18446744073709551615 fit no int, so they have to be refused before any conversion to one.
    const std::string cases[] = {
        "not json",
        R"({"version":2,"maps":{"guitar":[]}})",
        R"({"version":1,"maps":[]})",
        R"({"version":1,"maps":{"guitar":{"action":0}}})",
        R"({"version":1,"maps":{"guitar":[{"action":64,"element":"button","index":0}]}})",
        R"({"version":1,"maps":{"guitar":[{"action":-1,"element":"button","index":0}]}})",
        R"({"version":1,"maps":{"guitar":[{"action":0,"element":"pedal","index":0}]}})",
        R"({"version":1,"maps":{"guitar":[{"action":0,"element":"button","index":256}]}})",
        R"({"version":1,"maps":{"guitar":[{"action":0,"element":"key","index":512}]}})",
        R"({"version":1,"maps":{"guitar":[{"action":0,"element":"axis","index":0,"threshold":7}]}})",
        R"({"version":1,"maps":{"guitar":[{"action":"0","element":"button","index":0}]}})",
        R"({"version":1,"maps":{"guitar":[{"action":1.5,"element":"button","index":0}]}})",
        R"({"version":1,"maps":{"guitar":[{"action":1e300,"element":"button","index":0}]}})",
        R"({"version":1,"maps":{"guitar":[{"action":18446744073709551615,"element":"button","index":0}]}})",
        R"({"version":1,"maps":{"guitar":[{"action":0,"element":"axis","index":0,"threshold":1e300}]}})",
        std::string(2 << 20, ' '),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 80));
        WriteFile(store.FileFor(pad.deviceId()), text);
        EngineLogRecorder log;
        EXPECT_FALSE(store.Load(pad.deviceId(), MapLayout::Guitar));
        // The recorder is new for each case and the count is taken before LoadOrDefault runs, so
        // the one message belongs to the Load above.
        ASSERT_EQ(log.messages().size(), 1u);  // in the game's log, where a player can find it
        EXPECT_EQ(log.messages()[0].first, LogType::Warning);
        EXPECT_NE(log.messages()[0].second.find(store.FileFor(pad.deviceId()).string()), std::string::npos);
        EXPECT_EQ(store.LoadOrDefault(pad, MapLayout::Guitar), DefaultMaps::For(DeviceKind::Gamepad, MapLayout::Guitar));
        // Reading must not repair, move or empty the file: after both loads it still holds the
        // same bytes.
        EXPECT_EQ(ReadFile(store.FileFor(pad.deviceId())), text);
    }
}

TEST(ControllerMapStore, SavingOverAnUnreadableFileSetsItAside) {
    testsupport::TempDir dir("store");
    ControllerMapStore store(dir.path());
    Controller pad(DeviceKind::Gamepad, "gamepad-1", "Pad");
    const std::string later = R"({"version":2,"maps":{"guitar":[]}})";
    WriteFile(store.FileFor(pad.deviceId()), later);
    ControllerMap map;
    map.Add({InputAction::Green, {ElementType::Button, 3}});
    ASSERT_TRUE(store.Save(pad, MapLayout::Guitar, map));
    EXPECT_EQ(store.Load(pad.deviceId(), MapLayout::Guitar), map);
    // The old content is moved, not dropped: it sits byte for byte beside the new file, under the
    // same name with ".bad" added.
    EXPECT_EQ(ReadFile(std::filesystem::path(store.FileFor(pad.deviceId())).concat(".bad")), later);
}

TEST(ControllerMapStore, AFolderThatCannotBeMadeFailsTheSave) {
    testsupport::TempDir dir("store");
    WriteFile(dir / "taken", "a file, not a folder");
    // The store's folder path is already taken by a plain file, so no folder can be made there and
    // Save has to report false.
    ControllerMapStore store(dir / "taken");
    Controller keyboard(DeviceKind::Keyboard, "keyboard", "Keyboard");
    EngineLogRecorder log;
    EXPECT_FALSE(store.Save(keyboard, MapLayout::Guitar, DefaultMaps::For(DeviceKind::Keyboard, MapLayout::Guitar)));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("could not be saved"), std::string::npos);
}

// A file that can be neither read nor set aside (a folder holds the name it would take) is not
// overwritten.
TEST(ControllerMapStore, AnUnreadableFileThatCannotBeSetAsideIsNotOverwritten) {
    testsupport::TempDir dir("store");
    ControllerMapStore store(dir.path());
    Controller pad(DeviceKind::Gamepad, "gamepad-1", "Pad");
    const std::string later = R"({"version":2,"maps":{"guitar":[]}})";
    WriteFile(store.FileFor(pad.deviceId()), later);
    // Writing a file below the ".bad" path makes that path a folder with something in it, so the
    // unreadable file cannot be renamed to it.
    WriteFile(std::filesystem::path(store.FileFor(pad.deviceId())).concat(".bad") / "kept", "x");
    EngineLogRecorder log;
    EXPECT_FALSE(store.Save(pad, MapLayout::Guitar, DefaultMaps::For(DeviceKind::Gamepad, MapLayout::Guitar)));
    // With no place for the old content, the save gives up and leaves it as it was; the new map is
    // not stored.
    EXPECT_EQ(ReadFile(store.FileFor(pad.deviceId())), later);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(ControllerMapStore, CustomControllersFallBackToTheirOwnDefault) {
    testsupport::TempDir dir("store");
    ControllerMapStore store(dir.path());
    Controller kit(DeviceKind::Custom, "custom-kit", "Kit", -1, DefaultMaps::DrumKitElementNames());
    // A custom controller carries its own default map. Nothing was saved in this folder, so
    // LoadOrDefault has to return that one.
    kit.SetDefaultMap(DefaultMaps::DrumKit());
    EXPECT_EQ(store.LoadOrDefault(kit, MapLayout::Drums), DefaultMaps::DrumKit());
}

}  // namespace
