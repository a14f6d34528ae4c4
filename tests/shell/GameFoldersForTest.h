#pragma once
// Points the game's data and persistent folders at fresh temporary folders and the built-in files
// at the source tree's assets while the object lives, and counts engine log messages.
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Paths.h"
#include "tests/shell/EngineLogRecorder.h"
#include "tests/support/TestEnvironment.h"

class GameFoldersForTest {
public:
    GameFoldersForTest()
        : previousData(Get("ZANVEL_DATA_DIR")), previousPersistent(Get("ZANVEL_PERSISTENT_DIR")) {
        ::setenv("ZANVEL_DATA_DIR", data.path().c_str(), 1);
        ::setenv("ZANVEL_PERSISTENT_DIR", persistent.path().c_str(), 1);
        engine::Paths::OverrideAssetsFolder(ZANVEL_SOURCE_DIR "/assets");
    }
    ~GameFoldersForTest() {
        Restore("ZANVEL_DATA_DIR", previousData);
        Restore("ZANVEL_PERSISTENT_DIR", previousPersistent);
        engine::Paths::OverrideAssetsFolder({});
    }
    GameFoldersForTest(const GameFoldersForTest&) = delete;
    GameFoldersForTest& operator=(const GameFoldersForTest&) = delete;

    testsupport::TempDir data{"data"};
    testsupport::TempDir persistent{"persistent"};

private:
    static std::optional<std::string> Get(const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void Restore(const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }

    std::optional<std::string> previousData;
    std::optional<std::string> previousPersistent;
};

// How many recorded messages contain `part`.
inline std::size_t CountMessages(const EngineLogRecorder& log, std::string_view part) {
    std::size_t count = 0;
    for (const auto& [type, text] : log.messages())
        if (text.find(part) != std::string::npos) ++count;
    return count;
}
