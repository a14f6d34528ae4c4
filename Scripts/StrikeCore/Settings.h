#pragma once
// The registry behind every option: which configurations exist (by config name), which sections of
// which file hold which settings. It loads whole files into their settings, writes changed settings
// back, saves, deletes and renames sections, runs the registration hooks once and describes the
// options of the "settings" file as JSON.
//
// Threads: registration may happen on any thread. Load, Commit and the section and file operations
// run one at a time (a commit on a background thread and a load on the main thread never overlap),
// and a setting that is destroyed while one of them runs waits for it to finish.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "StrikeCore/IGameSetting.h"
#include "StrikeCore/INIParser.h"
#include "StrikeCore/SectionKey.h"

namespace StrikeCore {

class Settings {
public:
    // The path registered for a config held as text in memory.
    static constexpr const char* InternalPath = "%internal%";
    // Settings under this key live in memory only: no config has an empty name.
    static inline const SectionKey NoSection{"", "tmp"};

    // Levels as the log numbers them.
    enum class MessageLevel { Error = 0, Information = 2 };
    using MessageHandler = std::function<void(MessageLevel, const std::string&)>;
    // Where the registry's own messages go (standard error until set).
    static void SetMessageHandler(MessageHandler handler);

    // Maps the config name to a file (replacing an earlier mapping) and drops any in-memory text.
    static std::string RegisterConfigFileName(const std::string& fileName, const std::filesystem::path& filePath);
    // A config held as INI text in memory; it is read but never written.
    static std::string RegisterInternalConfigFileName(const std::string& fileName, const std::string& configFileData);
    static SectionKey RegisterSection(const std::string& fileName, const std::string& section);
    static void RegisterSetting(const SectionKey& key, IGameSetting& setting);
    // Removes the setting from whatever section holds it; nothing when it is not registered.
    static void UnregisterSetting(const IGameSetting& setting);

    // None for an unregistered name; a parser over the kept text for an in-memory config; else a
    // parser opened on the path (which creates an empty file if none exists).
    static std::unique_ptr<INIParser> OpenIni(const std::string& fileName);
    // The section names of the file as parsed (lower-case); nothing for an unregistered name.
    static std::vector<std::string> QueryConfigSections(const std::string& fileName);

    // Registration hooks: functions that declare settings. InitSettings runs them once, in the order
    // they were added; an error in a hook reaches the caller and leaves IsInit false.
    static void AddInitHook(std::function<void()> hook);
    static void InitSettings();
    static bool IsInit();

    // Reads every registered setting of the config; keys missing from the file are written back
    // with their defaults (again by the next commit when that write fails). A disk file that does
    // not exist is created with all the config's settings. Throws std::out_of_range for an
    // unregistered name.
    static void Load(const std::string& fileName);
    // Writes the settings that changed since they were last read or written (all, when forced) of
    // every registered config, replacing each file at most once. Flush failures are reported and the
    // commit goes on; the settings whose values that flush lost are written again by every later
    // commit until one lands.
    static void Commit(bool forceAll);
    // Writes every setting of the section through the parser. Throws std::out_of_range for an
    // unregistered key.
    static void SaveSection(INIParser& ini, const SectionKey& key);
    static void DeleteSection(const SectionKey& key);
    // Moves the old key's settings to the new key (a new key that is already registered keeps its
    // own) and moves the section in the file. Throws std::out_of_range for an unregistered old key.
    static void RenameSection(const SectionKey& oldKey, const SectionKey& newKey);
    // Deletes the registered file if it exists and returns its path.
    static std::filesystem::path DeleteFile(const std::string& fileName);
    // Forgets every section of the config; once one is removed the config's registration goes too.
    static void DeleteFullFileCache(const std::string& fileName);
    // Every registered key ordered by FileName (culture-aware); keys of one file keep the order in
    // which they were registered.
    static std::vector<SectionKey> SortedSectionKeys();
    // Indented JSON: {"version": ..., "settings": [{"name", "section", kind members...}, ...]} for
    // the settings of the config "settings".
    static std::string SerializeToJson();

    static std::optional<std::string> GameVersion();
    static void SetGameVersion(std::optional<std::string> version);

private:
    struct Visit;
    static std::vector<Visit> SnapshotSections();
    static std::vector<Visit> SortedSnapshot();
    static void CommitSettings(bool forceAll, const std::string* onlyFile);
    // False (after reporting it, with the file and the reason) when the parser's file could not be written.
    static bool CloseReporting(INIParser& ini);
    // The registered path of a config name, or the name when it has none.
    static std::string PathOf(const std::string& fileName);
    // Closes, and remembers the written settings as unsaved when the file could not be written (so
    // every later commit writes them again until one lands), or as saved when it could.
    static void CloseRemembering(INIParser& ini, const std::vector<const IGameSetting*>& written);
};

}  // namespace StrikeCore
