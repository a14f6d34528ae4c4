#include <gtest/gtest.h>

#include "gameplay/PlayerSlot.h"
#include "input/Input.h"
#include "menus/settings/ProfileNameEntry.h"

namespace {

using zanvel::ProfileNameEntry;
using Outcome = ProfileNameEntry::Outcome;

TEST(ProfileNameEntryTest, TypedTextKeepsOnlyValidNameCharacters) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {"Sixteen chars!!!", "Sixteen chars!!"},   // the 16th character is ignored
        {" Alex", "Alex"},                         // no leading space
        {"  ", ""},
        {"Zo\xC3\xAB K\xE2\x82\xAC", "Zo K"},      // non-ASCII characters vanish
        {"a\tb\x01" "c\x7F", "abc"},                // control characters too
        {"abc\b\bd", "ad"},                         // backspace removes the last character
        {"\b\bx", "x"},                             // backspace on an empty name does nothing
        {"../../etc", "../../etc"},                 // kept as text: a name is never used as a path
        {"\xF0\x9F\x8E\xB8ok\xC3", "ok"},           // a four-byte and a broken sequence are dropped
    };
    for (const Case& c : cases) {
        ProfileNameEntry entry;
        EXPECT_EQ(entry.Type(c.typed), Outcome::Typing) << c.typed;
        EXPECT_EQ(entry.text(), c.kept) << c.typed;
    }
}

TEST(ProfileNameEntryTest, ReturnConfirmsATrimmedNameAndEmptyNamesAreNotConfirmed) {
    ProfileNameEntry entry;
    EXPECT_EQ(entry.Type("\n"), Outcome::Typing) << "an empty name cannot be confirmed";
    EXPECT_EQ(entry.Type("Sam   \r"), Outcome::Confirmed);
    EXPECT_EQ(entry.ConfirmedName(), "Sam");

    ProfileNameEntry cancelled("Old name");
    EXPECT_EQ(cancelled.text(), "Old name") << "renaming starts from the current name";
    EXPECT_EQ(cancelled.Type("x\x1B"), Outcome::Cancelled);
}

TEST(ProfileNameEntryTest, OnlyTheLowestFreeSeatListensForAJoin) {
    auto seats = zanvel::PlayerSlot::CreateSeats();
    seats[1]->inputPlayer = &engine::Input::GetPlayer(1);
    seats[3]->inputPlayer = &engine::Input::GetPlayer(3);
    EXPECT_EQ(zanvel::JoinSeatIndex(seats), 0) << "seats 0 and 2 free: start joins seat 0";
    seats[0]->inputPlayer = &engine::Input::GetPlayer(0);
    EXPECT_EQ(zanvel::JoinSeatIndex(seats), 2) << "the next press joins seat 2";
    seats[2]->inputPlayer = &engine::Input::GetPlayer(2);
    EXPECT_EQ(zanvel::JoinSeatIndex(seats), 0) << "all seats taken";
}

}  // namespace
