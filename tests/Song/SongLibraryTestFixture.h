#pragma once
// A fresh library for each test: empty tables and filters, English collation and dates in UTC, Guitar as the players' instrument, keys
// shown untranslated and the saved sort mode taken from `savedMode`.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Song/LibraryCulture.h"
#include "Song/SetlistStore.h"
#include "Song/SongEnvironment.h"
#include "Song/SongLibrary.h"
#include "Song/SongLibraryContext.h"
#include "tests/Song/SongLibraryTestSongs.h"

class SongLibraryTestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        zanvel::SongLibrary::Clear();
        zanvel::SongLibrary::ForgetSources();
        zanvel::SetlistStore::Reset();
        auto& context = zanvel::SongLibraryContext::Current();
        context.translate = [](std::string_view key) { return std::string(key); };
        context.commonInstrument = [] { return StrikeCore::Instrument::Guitar; };
        context.savedSortMode = [this] { return savedMode; };
        context.fullPlaylist = [this] { return fullPlaylist; };
        zanvel::LibraryCulture::Set("en_US", "UTC");
    }

    void TearDown() override {
        zanvel::SongLibrary::Clear();
        zanvel::SongLibrary::ForgetSources();
        zanvel::SetlistStore::Reset();
        zanvel::SongLibraryContext::Reset();
        zanvel::SongEnvironment::Reset();
        zanvel::LibraryCulture::UseDefault();
    }

    // Each group's title with the names of its songs, in order.
    static std::vector<std::pair<std::string, std::vector<std::string>>> Shown() {
        std::vector<std::pair<std::string, std::vector<std::string>>> shown;
        if (!zanvel::SongLibrary::CurrentGroups) return shown;
        for (const zanvel::SongGroup& group : *zanvel::SongLibrary::CurrentGroups) {
            std::vector<std::string> names;
            for (const auto& song : group.Songs) names.push_back(song->Name()->text);
            shown.emplace_back(group.Title, names);
        }
        return shown;
    }

    int savedMode = 0;
    bool fullPlaylist = false;
};
