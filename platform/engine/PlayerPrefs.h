#pragma once
// A small store of named int, float and string values, kept in "prefs.json" in the persistent folder. Every
// change is written at once (atomically), so nothing is lost when the game stops without a clean quit.
// Reading a key as another type than it was stored with gives the default. Safe from any thread.
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the store now; changes are written as they are made, so this only retries a failed write.
    static void Save();
};

}  // namespace engine
