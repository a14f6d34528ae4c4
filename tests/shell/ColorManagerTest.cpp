/*
 * Runs the colour manager against a temporary Custom folder with real .ini files. Each test writes
 * profile files, calls LoadProfiles and then looks at the list of names, the profile objects and
 * what is on disk afterwards. The load also writes files, so several checks read the folder back.
 */
#include "shell/ColorManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "tests/shell/FileTextForTest.h"
#include "tests/shell/GameFoldersForTest.h"

namespace zanvel {
namespace {

namespace fs = std::filesystem;

struct ColorsFixture : ::testing::Test {
    GameFoldersForTest folders;
    // Members are built in order of declaration: the folders and the driver must be there before
    // the manager's game object is created.
    engine::TestDriver driver;
    ColorManager* manager = engine::GameObject::Create("colors")->AddComponent<ColorManager>();
    fs::path custom = folders.data / "Custom";
    fs::path colors = custom / "Colors";
};

TEST_F(ColorsFixture, DefaultProfileIsRewrittenWithTheDefaultColoursAndSubfolderFilesAreListed) {
    WriteText(colors / "DefaultColors.ini", "[guitar]\nedited = #123456\n");
    WriteText(colors / "Sets" / "Neon.ini", "[guitar]\n");
    manager->LoadProfiles(custom);
    // The file in the subfolder is listed by its bare name, and the default profile comes after
    // it.
    ASSERT_EQ(manager->ProfileNames, (std::vector<std::string>{"Neon", "DefaultColors"}));
    EXPECT_EQ(ReadText(colors / "DefaultColors.ini").find("edited"), std::string::npos);
    EXPECT_TRUE(fs::exists(colors / "DefaultColors.ini"));
    EXPECT_EQ(manager->IndexOfProfile("Neon"), 0);
    // Names are compared with their case.
    EXPECT_EQ(manager->IndexOfProfile("neon"), -1);
}

TEST_F(ColorsFixture, LookupsByName) {
    WriteText(colors / "Neon.ini", "");
    manager->LoadProfiles(custom);
    const auto defaults = manager->GetProfile("DefaultColors");
    ASSERT_NE(defaults, nullptr);
    // "Random" gets no profile here, while an unknown name falls back to the defaults. The editor
    // lookup differs: there "Random" gives the defaults and the empty name gives null.
    EXPECT_EQ(manager->GetProfile("Random"), nullptr);
    EXPECT_EQ(manager->GetProfile("Nobody"), defaults);
    EXPECT_EQ(manager->GetProfileForEditor(""), nullptr);
    EXPECT_EQ(manager->GetProfileForEditor("Random"), defaults);
    EXPECT_NE(manager->GetProfile("Neon"), defaults);
}

TEST_F(ColorsFixture, ASecondLoadAppendsNewFilesAndKeepsTheSameProfileObjects) {
    WriteText(colors / "Neon.ini", "");
    manager->LoadProfiles(custom);
    const auto neon = manager->GetProfile("Neon");
    WriteText(colors / "Later.ini", "");
    // The profile is already in memory, so losing its file must neither drop it nor replace the
    // object that others may hold.
    fs::remove(colors / "Neon.ini");
    manager->LoadProfiles(custom);
    EXPECT_EQ(manager->ProfileNames.back(), "Later");
    EXPECT_EQ(manager->GetProfile("Neon"), neon);
    EXPECT_TRUE(fs::exists(colors / "Neon.ini"));  // written again from its colours
}

TEST_F(ColorsFixture, AnUnreadableProfileIsLoggedAndTheOthersStillLoad) {
    // The explicit length is needed because the text contains a zero byte, where a plain C string
    // would end.
    WriteText(colors / "Broken.ini", std::string("\xff\xfe[\x00\x01 = =\n[[[", 14));
    manager->LoadProfiles(custom);
    EXPECT_GE(manager->IndexOfProfile("DefaultColors"), 0);
    EXPECT_NE(manager->GetProfile("Broken"), nullptr);
}

}  // namespace
}  // namespace zanvel
