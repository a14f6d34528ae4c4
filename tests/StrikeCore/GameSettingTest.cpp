#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <nlohmann/json.hpp>

#include "StrikeCore/BinaryReader.h"
#include "StrikeCore/BinaryWriter.h"
#include "StrikeCore/ColorGameSetting.h"
#include "StrikeCore/FloatGameSetting.h"
#include "StrikeCore/GameSetting.h"
#include "StrikeCore/INIParser.h"
#include "StrikeCore/Settings.h"
#include "StrikeCore/StringArrayGameSetting.h"
#include "StrikeCore/StringGameSetting.h"
#include "StrikeCore/TextFile.h"
#include "highway/Vector3Setting.h"
#include "tests/support/TestEnvironment.h"

using namespace StrikeCore;
namespace fs = std::filesystem;

namespace {

const SectionKey Memory = Settings::NoSection;

// Writes the setting alone into a new file and returns the file's text.
std::string WrittenText(IGameSetting& setting) {
    testsupport::TempDir dir("kinds");
    INIParser ini;
    ini.Open(dir / "kind.ini");
    setting.WriteIni(ini, "s");
    ini.Close();
    return TextFile::ReadAllBytes(dir / "kind.ini");
}

// Reads the setting from an INI text.
bool ReadFrom(IGameSetting& setting, const std::string& text) {
    INIParser ini;
    ini.OpenFromString(text);
    return setting.ReadIni(ini, "s");
}

struct KindCase {
    const char* kind;
    // A setting of the kind holding a value other than its preset.
    std::function<std::unique_ptr<IGameSetting>()> make;
    // A setting of the same kind at its preset, to read the forms back into.
    std::function<std::unique_ptr<IGameSetting>()> blank;
    std::string text;
    std::string json;
    std::vector<std::uint8_t> binary;  // empty for kinds without a binary form
};

template <class S, class... A>
std::function<std::unique_ptr<IGameSetting>()> Make(A... args) {
    return [=] { return std::make_unique<S>(Memory, args...); };
}
template <class S, class V, class... A>
std::function<std::unique_ptr<IGameSetting>()> MakeHolding(V value, A... args) {
    return [=] {
        auto setting = std::make_unique<S>(Memory, args...);
        setting->SetCurrentValue(value);
        return setting;
    };
}

}  // namespace

TEST(GameSetting, EveryKindWritesReadsAndDescribesItself) {
    const std::vector<KindCase> cases = {
        {"int", MakeHolding<GameSetting>(-40, "offset", 0, -2000, 2000, 10), Make<GameSetting>("offset", 0, -2000, 2000, 10),
         "[s]\noffset = -40\n\n", R"({"type":"int","default":0,"min":-2000,"max":2000,"increment":10})", {}},
        {"bool", MakeHolding<GameSetting>(1, "vsync", false), Make<GameSetting>("vsync", false), "[s]\nvsync = 1\n\n",
         R"({"type":"int","default":0,"min":0,"max":1,"increment":1})", {}},
        {"float", MakeHolding<FloatGameSetting>(0.1f, "speed", 1.0f, 0.1f, 100.0f, 0.1f),
         Make<FloatGameSetting>("speed", 1.0f, 0.1f, 100.0f, 0.1f), "[s]\nspeed = 0.100000001490116\n\n",
         R"({"type":"float","default":1.0,"min":0.1,"max":100.0,"increment":0.1})", {}},
        {"string", MakeHolding<StringGameSetting>(std::string("Zoë"), "player_name", std::string("Guest")),
         Make<StringGameSetting>("player_name", std::string("Guest")), "[s]\nplayer_name = Zoë\n\n",
         R"({"type":"string","default":"Guest"})", {4, 'Z', 'o', 0xC3, 0xAB}},
        {"string-array",
         MakeHolding<StringArrayGameSetting>(std::vector<std::string>{"a", "b"}, "server", std::vector<std::string>{"x"}),
         Make<StringArrayGameSetting>("server", std::vector<std::string>{"x"}), "[s]\nserver0 = a\nserver1 = b\n\n",
         R"({"type":"string-array","default":["x"]})", {}},
        {"hexcolor", MakeHolding<ColorGameSetting>(HexColor{0xFF, 0x80, 0x00}, "note_orange", HexColor{1, 2, 3}),
         Make<ColorGameSetting>("note_orange", HexColor{1, 2, 3}), "[s]\nnote_orange = #FF8000\n\n",
         R"({"type":"hexcolor","default":"#010203"})", {0xFF, 0x80, 0x00}},
        {"vector3", MakeHolding<zanvel::Vector3Setting>(glm::vec3(0.5f, -2.0f, 1e-7f), "hud_position", glm::vec3(0.08f, -1.38f, 0.0f)),
         Make<zanvel::Vector3Setting>("hud_position", glm::vec3(0.08f, -1.38f, 0.0f)),
         "[s]\nhud_position_x = 0.5\nhud_position_y = -2\nhud_position_z = 1E-07\n\n",
         R"({"type":"vector3","segmentNames":["hud_position_x","hud_position_y","hud_position_z"],"default":[0.08,-1.38,0.0]})", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto setting = c.make();
        EXPECT_TRUE(setting->IsChanged());
        EXPECT_EQ(WrittenText(*setting), c.text);
        EXPECT_FALSE(setting->IsChanged());

        auto copy = c.blank();
        EXPECT_TRUE(ReadFrom(*copy, c.text));
        EXPECT_FALSE(copy->IsChanged());
        EXPECT_EQ(WrittenText(*copy), c.text);  // read back, it writes the same text

        nlohmann::ordered_json json = nlohmann::ordered_json::object();
        setting->SerializeToJson(json);
        EXPECT_EQ(json.dump(), c.json);

        if (c.binary.empty()) continue;
        BinaryWriter writer;
        auto binaryCopy = c.blank();
        if (auto* text = dynamic_cast<StringGameSetting*>(setting.get())) {
            text->WriteBinary(writer);
            BinaryReader reader(writer.Data());
            dynamic_cast<StringGameSetting&>(*binaryCopy).ReadBinary(reader);
            EXPECT_EQ(dynamic_cast<StringGameSetting&>(*binaryCopy).CurrentValue(), text->CurrentValue());
        } else {
            auto& color = dynamic_cast<ColorGameSetting&>(*setting);
            color.WriteBinary(writer);
            BinaryReader reader(writer.Data());
            dynamic_cast<ColorGameSetting&>(*binaryCopy).ReadBinary(reader);
            EXPECT_EQ(dynamic_cast<ColorGameSetting&>(*binaryCopy).CurrentValue(), color.CurrentValue());
        }
        EXPECT_EQ(writer.Data(), c.binary);
        EXPECT_TRUE(binaryCopy->IsChanged());  // a binary read is not a save
    }
}

TEST(GameSetting, ConstructionClampsThePresetAndStepsStopAtTheEnds) {
    IntGameSetting high{Memory, "high", 150, 0, 100, 1};
    EXPECT_EQ(high.CurrentValue(), 100);
    EXPECT_EQ(high.DefaultValue(), 100);
    high.Increment();
    EXPECT_EQ(high.CurrentValue(), 100);

    // A negative maximum is kept: "none" = -2 of a background setting with no files to choose from.
    IntGameSetting none{Memory, "none", -2, -2, -2, 1};
    EXPECT_EQ(none.MaxValue(), -2);
    none.Increment();
    EXPECT_EQ(none.CurrentValue(), -2);
    // A maximum below the minimum (an empty list) becomes the minimum, so the range is never inverted.
    IntGameSetting empty{Memory, "empty", 0, 0, -1, 1};
    EXPECT_EQ(empty.MaxValue(), 0);
    EXPECT_EQ(empty.CurrentValue(), 0);
    empty.SetMaxValue(-5);  // a later maximum is stored as given
    EXPECT_EQ(empty.MaxValue(), -5);

    IntGameSetting extreme{Memory, "extreme", INT32_MAX, INT32_MIN, INT32_MAX, INT32_MAX};
    extreme.Increment();  // no wrap-around past the end of the integer range
    EXPECT_EQ(extreme.CurrentValue(), INT32_MAX);

    FloatGameSetting speed{Memory, "speed", 1.0f, 0.1f, 100.0f, 0.5f};
    speed.SetCurrentValue(0.3f);
    speed.Decrement();
    EXPECT_EQ(speed.CurrentValue(), 0.1f);
    speed.SetMinValue(0.5f);  // a new range clamps the value at once
    EXPECT_EQ(speed.CurrentValue(), 0.5f);
}

TEST(GameSetting, FileValuesAreReadPermissivelyAndClamped) {
    struct Case {
        std::string text;
        std::int32_t expected;
        bool present;
    };
    const std::vector<Case> cases = {
        {"v = abc", 7, true}, {"v = 1e3", 200, true}, {"v = 12.0", 12, true}, {"v = -3", 0, true}, {"", 7, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        IntGameSetting setting{Memory, "v", 7, 0, 200, 1};
        EXPECT_EQ(ReadFrom(setting, "[s]\n" + c.text + "\n"), c.present);
        EXPECT_EQ(setting.CurrentValue(), c.expected);
        EXPECT_FALSE(setting.IsChanged());
    }
    GameSetting flag{Memory, "flag", false};
    ReadFrom(flag, "[s]\nflag = 2\n");
    EXPECT_EQ(flag.CurrentValue(), 1);

    FloatGameSetting huge{Memory, "f", 1.0f, 0.0f, 5.0f, 1.0f};
    ReadFrom(huge, "[s]\nf = 1e300\n");  // beyond the float range: the maximum, not undefined
    EXPECT_EQ(huge.CurrentValue(), 5.0f);
}

TEST(GameSetting, ViewsOfTheIntegerValue) {
    GameSetting wide{Memory, "wide", 2, 0, 8, 1};
    EXPECT_TRUE(static_cast<bool>(wide));
    EXPECT_FALSE(wide.GetBoolValue());
    EXPECT_FALSE(wide.OperatorTrue());
    EXPECT_FALSE(wide.OperatorFalse());

    GameSetting volume{Memory, "volume", 50, 0, 100, 5};
    EXPECT_NEAR(volume.GetFloatVolume(), 0.346f, 0.001f);
    EXPECT_EQ(volume.GetCurrentVolume(), 34);
    EXPECT_EQ(volume.GetFloatPercent(), 0.5f);
    EXPECT_EQ(volume.GetPercentString(), "50%");
    volume.SetCurrentValue(100);
    EXPECT_EQ(volume.GetFloatVolume(), 1.0f);
    volume.SetCurrentValue(0);
    EXPECT_EQ(volume.GetFloatVolume(), 0.0f);

    GameSetting delay{Memory, "delay", 1500, -2000, 2000, 1};
    EXPECT_EQ(delay.GetFloatSecond(), 1.5f);
    EXPECT_EQ(delay.GetIntMSString(), "1500ms");
    GameSetting controller{Memory, "controller", 0x102, 0, 0x1000, 1};
    EXPECT_EQ(controller.GetControllerType(), ControllerType::Drums);
}

TEST(GameSetting, WhatCountsAsChanged) {
    IntGameSetting zero{Memory, "zero", 0, 0, 9, 1};
    IntGameSetting five{Memory, "five", 5, 0, 9, 1};
    EXPECT_FALSE(zero.IsChanged());  // nothing is saved yet, which reads as 0
    EXPECT_TRUE(five.IsChanged());

    StringGameSetting empty{Memory, "text", ""};
    EXPECT_TRUE(empty.IsChanged());  // no text is saved yet, not even an empty one
    ReadFrom(empty, "");
    EXPECT_FALSE(empty.IsChanged());

    ColorGameSetting black{Memory, "black", HexColor{0, 0, 0}};
    ColorGameSetting white{Memory, "white", HexColor{255, 255, 255}};
    EXPECT_FALSE(black.IsChanged());
    EXPECT_TRUE(white.IsChanged());
}

TEST(GameSetting, TextKeepsItsDisplayCopies) {
    StringGameSetting name{Memory, "name", "<b>Ann</b>"};
    EXPECT_EQ(name.CurrentValueNoTags(), "Ann");
    name.SetCurrentValue("<color=red>Bob</color>");
    EXPECT_EQ(name.CurrentValueNoTags(), "Bob");
    EXPECT_EQ(name.CurrentValueDisplay(), "<color=#ff0000>Bob</color>");
    name.Reset();
    EXPECT_EQ(name.CurrentValue(), "<b>Ann</b>");
}

TEST(StringArrayGameSetting, ReadingRenumbersTheKeysInTheFile) {
    testsupport::TempDir dir("kinds");
    const fs::path path = dir / "list.ini";
    {
        std::ofstream(path) << "[s]\npath2 = c\npath0 = a\npathX = b\npath5 = d\npa = short\n";
    }
    StringArrayGameSetting paths{Memory, "path", {}};
    INIParser ini;
    ini.Open(path);
    EXPECT_TRUE(paths.ReadIni(ini, "s"));
    ini.Close();
    EXPECT_EQ(paths.CurrentValue(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_FALSE(paths.IsChanged());
    EXPECT_EQ(TextFile::ReadAllBytes(path), "[s]\npath2 = c\npath0 = a\npa = short\npath3 = d\n\n");

    // Two elements after four: the keys 2 and 3 go.
    paths.SetCurrentValue({"x", "y"});
    ini.Open(path);
    paths.WriteIni(ini, "s");
    ini.Close();
    EXPECT_EQ(TextFile::ReadAllBytes(path), "[s]\npath0 = x\npa = short\npath1 = y\n\n");

    // A key renumbered onto one that is still to be read must not take that key's value.
    {
        std::ofstream(path) << "[s]\npath0 = a\npath00 = b\npath1 = c\n";
    }
    ini.Open(path);
    paths.ReadIni(ini, "s");
    ini.Close();
    EXPECT_EQ(paths.CurrentValue(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(TextFile::ReadAllBytes(path), "[s]\npath0 = a\npath1 = b\npath2 = c\n\n");
}

TEST(StringArrayGameSetting, MissingSectionKeepsThePresetAndAddsAnEmptyFirstKey) {
    StringArrayGameSetting servers{Memory, "server", {"a"}};
    INIParser ini;
    ini.OpenFromString("[other]\nx = 1\n");
    EXPECT_TRUE(servers.ReadIni(ini, "servers"));
    EXPECT_EQ(servers.CurrentValue(), std::vector<std::string>{"a"});
    EXPECT_TRUE(ini.IsKeyExists("servers", "server0"));
    EXPECT_EQ(ini.ReadValue("servers", "server0", "?"), "");
}

TEST(StringArrayGameSetting, ListsChangeByReplacement) {
    StringArrayGameSetting list{Memory, "item", {"a"}};
    ReadFrom(list, "[s]\nitem0 = a\n");
    list.AddValue("a");  // already there: nothing happens
    EXPECT_FALSE(list.IsChanged());
    list.AddValue("b");
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_TRUE(list.IsChanged());
    WrittenText(list);
    list.SetCurrentValue(list.CurrentValue());  // an equal list still replaces the old one
    EXPECT_TRUE(list.IsChanged());
    list.Reset();
    EXPECT_TRUE(list.IsPresetValue());
}
