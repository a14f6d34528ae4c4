/*
 * Keeps named values in one JSON object shared by the whole process and guarded by one mutex. The
 * typed getters and setters go through Store::Get and Store::Set, and the remaining calls work on
 * the store directly. Each access takes the lock, then runs EnsureLoaded, and only then touches
 * the values. A change rewrites the whole file before the lock is released.
 */
#include "engine/PlayerPrefs.h"

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Debug.h"
#include "engine/Paths.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Values keep their kind: {"key": {"int": 3}}, {"key": {"float": 0.5}}, {"key": {"string": "x"}}.
struct Store {
    // Not recursive: EnsureLoaded and Write expect the caller to hold it and must not lock it
    // themselves.
    std::mutex mutex;
    // The path the values were loaded from. It starts empty, so the first EnsureLoaded never
    // matches it and always loads.
    fs::path file;
    nlohmann::json values = nlohmann::json::object();

    // The store of the current persistent folder (tests point it elsewhere between runs).
    void EnsureLoaded() {
        const fs::path wanted = Paths::PersistentFolder() / "prefs.json";
        // Only the path is compared, so edits made to the same file by another program are not
        // picked up while this one runs.
        if (wanted == file) return;
        file = wanted;
        values = nlohmann::json::object();
        std::ifstream in(file, std::ios::binary);
        if (!in) return;
        std::ostringstream text;
        text << in.rdbuf();
        try {
            auto parsed = nlohmann::json::parse(text.str());
            // Well-formed JSON such as [1] is handled like a parse error, because the lookups by
            // key need an object.
            if (!parsed.is_object()) throw std::runtime_error("not an object");
            values = std::move(parsed);
        } catch (const std::exception& e) {
            // Keep the unreadable file for the user instead of writing over it.
            std::error_code ignored;
            fs::rename(file, fs::path(file).concat(".bad"), ignored);
            Debug::LogWarning(fmt::format("Preferences file {} could not be read ({}); it was set aside as .bad",
                                          file.string(), e.what()));
        }
    }

    // A failure, including dump throwing on text that is not valid UTF-8, is logged and not passed
    // on. The change stays in memory, so the next write carries it too.
    void Write() {
        try {
            WriteFileAtomically(file, values.dump(1, '\t'));
        } catch (const std::exception& e) {
            Debug::LogError(fmt::format("Preferences could not be saved: {}", e.what()));
        }
    }

    template <class T>
    T Get(std::string_view key, const char* kind, T defaultValue) {
        std::lock_guard lock(mutex);
        EnsureLoaded();
        auto it = values.find(key);
        if (it == values.end() || !it->is_object() || !it->contains(kind)) return defaultValue;
        try {
            // Throws when the file holds another type under the kind, as in {"int": "x"}; the
            // caller then gets the default.
            return (*it)[kind].get<T>();
        } catch (const nlohmann::json::exception&) {
            return defaultValue;
        }
    }

    template <class T>
    void Set(std::string_view key, const char* kind, T value) {
        std::lock_guard lock(mutex);
        EnsureLoaded();
        // Replaces the whole entry, so a key has one kind at a time: SetInt("a", 3) and then
        // SetFloat("a", 0.5f) leaves {"a": {"float": 0.5}}.
        values[std::string(key)] = nlohmann::json{{kind, std::move(value)}};
        Write();
    }
};

Store& store() {
    static Store s;
    return s;
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return store().Get(key, "int", defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return store().Get(key, "float", defaultValue);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return store().Get(key, "string", std::string(defaultValue));
}
void PlayerPrefs::SetInt(std::string_view key, int value) { store().Set(key, "int", value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { store().Set(key, "float", value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    store().Set(key, "string", std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    s.EnsureLoaded();
    // True for a value of any kind, so GetInt can still give its default for a key that exists.
    return s.values.contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    s.EnsureLoaded();
    // Deleting an unknown key does not touch the file.
    if (s.values.erase(std::string(key)) > 0) s.Write();
}

void PlayerPrefs::DeleteAll() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    // Needed although the values are dropped next: it sets the path that Write uses.
    s.EnsureLoaded();
    s.values = nlohmann::json::object();
    s.Write();
}

void PlayerPrefs::Save() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    // Without this, a Save made as the first call would have no path and no values to write.
    s.EnsureLoaded();
    s.Write();
}

}  // namespace engine
