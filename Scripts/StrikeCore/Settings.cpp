/*
 * Keeps the process-wide registry of configs, sections and settings, and moves setting values
 * between it and INI files. Config names map to a path or to in-memory text; sections hold
 * borrowed pointers to settings, which read and write themselves through an INIParser. Load and
 * Commit work on a snapshot of the sections, open the file, visit the settings and close the
 * parser, which flushes the changes. Settings whose flush failed are remembered and written by a
 * later commit. Configs must be registered before they are loaded, and settings before the load
 * that should fill them.
 */
#include "StrikeCore/Settings.h"

#include <unicode/coll.h>

#include <algorithm>
#include <iostream>
#include <list>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace StrikeCore {

namespace {

// The pointers are borrowed: the registry neither creates nor deletes settings.
struct Section {
    SectionKey key;
    std::vector<IGameSetting*> settings;  // in registration order
};

// Where both mutexes are needed, operation is locked before structure. The structure mutex is not
// recursive, so code holding it must not call Report, PathOf, OpenIni or anything else that locks
// it. The operation mutex is recursive because file operations nest, as when RenameSection calls
// SaveSection.
struct Registry {
    // Guards the maps below; held only for short lookups and changes.
    std::mutex structure;
    // Held by every file operation, so loads, commits and section operations run one at a time and
    // a setting cannot leave the registry while one of them uses it.
    std::recursive_mutex operation;

    // A list, because sectionIndex stores iterators into it, and these stay valid while other
    // sections are added or removed.
    std::list<Section> sections;  // in registration order
    std::unordered_map<SectionKey, std::list<Section>::iterator> sectionIndex;
    // The way back from a setting to its section, which lets UnregisterSetting work from an
    // address alone.
    std::unordered_map<const IGameSetting*, SectionKey> sectionOf;
    // Settings whose last commit went into a file that could not be written. They count as saved
    // by their own reckoning, so the registry remembers to write them again.
    std::unordered_set<const IGameSetting*> unsaved;
    // A config held in memory has InternalPath as its path, and its text is in the map below.
    std::unordered_map<std::string, std::string> fileNameToPath;
    std::unordered_map<std::string, std::string> fileNameToInternalData;
    std::vector<std::function<void()>> hooks;
    bool isInit = false;
    std::optional<std::string> gameVersion;
    Settings::MessageHandler messageHandler;

    Section* Find(const SectionKey& key) {
        auto found = sectionIndex.find(key);
        return found == sectionIndex.end() ? nullptr : &*found->second;
    }
    Section& GetOrAdd(const SectionKey& key) {
        if (Section* found = Find(key)) return *found;
        // The list entry comes first, since the index needs an iterator to it.
        sections.push_back(Section{key, {}});
        sectionIndex.emplace(key, std::prev(sections.end()));
        return sections.back();
    }
    // Removes the section and returns its settings, which then belong to no section.
    std::vector<IGameSetting*> Remove(const SectionKey& key) {
        auto found = sectionIndex.find(key);
        if (found == sectionIndex.end()) return {};
        // The pointers are moved out before the erase destroys the section that holds them.
        std::vector<IGameSetting*> settings = std::move(found->second->settings);
        sections.erase(found->second);
        sectionIndex.erase(found);
        for (IGameSetting* setting : settings) sectionOf.erase(setting);
        return settings;
    }
};

// Never destroyed: settings with static storage may unregister after main returns.
Registry& State() {
    // The initialisation of a function-local static runs once even with several threads, and on
    // first use, so settings constructed before main can already register.
    static Registry* registry = new Registry;
    return *registry;
}

void Report(Settings::MessageLevel level, const std::string& message) {
    // The handler is copied under the lock and called after its release, so it may itself call
    // functions that lock structure.
    Settings::MessageHandler handler;
    {
        std::lock_guard lock(State().structure);
        handler = State().messageHandler;
    }
    if (handler) {
        handler(level, message);
    } else {
        std::cerr << (level == Settings::MessageLevel::Error ? "[Error] " : "[Info] ") << message << '\n';
    }
}

// Culture-aware comparison of config names, the same on every machine (root locale).
bool CultureLess(const std::string& a, const std::string& b) {
    // Collation differs from byte order: "alpha" sorts before "Zeta" here, while a plain string
    // comparison puts the capital first. If the collator cannot be created or a comparison fails,
    // byte order is used instead.
    static const std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> made(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    if (!collator) return a < b;
    UErrorCode status = U_ZERO_ERROR;
    const auto order = collator->compareUTF8(a, b, status);
    return U_SUCCESS(status) ? order == UCOL_LESS : a < b;
}

}  // namespace

// A copy of one section's key and setting pointers, so that an operation can walk them without
// holding structure. Code that follows the pointers holds the operation mutex, which makes
// UnregisterSetting wait.
struct Settings::Visit {
    SectionKey key;
    std::vector<IGameSetting*> newestFirst;
};

// Setting an empty handler sends messages to standard error again.
void Settings::SetMessageHandler(MessageHandler handler) {
    std::lock_guard lock(State().structure);
    State().messageHandler = std::move(handler);
}

std::string Settings::RegisterConfigFileName(const std::string& fileName, const std::filesystem::path& filePath) {
    std::lock_guard lock(State().structure);
    State().fileNameToPath[fileName] = filePath.string();
    // A name registered earlier with in-memory text now refers to a file, so the old text is
    // dropped.
    State().fileNameToInternalData.erase(fileName);
    return fileName;
}

std::string Settings::RegisterInternalConfigFileName(const std::string& fileName, const std::string& configFileData) {
    std::lock_guard lock(State().structure);
    // The marker path is what OpenIni and Load test to tell in-memory text from a file.
    State().fileNameToPath[fileName] = InternalPath;
    State().fileNameToInternalData[fileName] = configFileData;
    return fileName;
}

// Registering the same section again changes nothing and returns an equal key.
SectionKey Settings::RegisterSection(const std::string& fileName, const std::string& section) {
    SectionKey key{fileName, section};
    std::lock_guard lock(State().structure);
    State().GetOrAdd(key);
    return key;
}

// Adds the section if needed. Only structure is locked, so registering does not wait for a running
// file operation; a commit that has already taken its snapshot does not visit the new setting.
void Settings::RegisterSetting(const SectionKey& key, IGameSetting& setting) {
    std::lock_guard lock(State().structure);
    State().GetOrAdd(key).settings.push_back(&setting);
    State().sectionOf.insert_or_assign(&setting, key);
}

void Settings::UnregisterSetting(const IGameSetting& setting) {
    // Waits for a running file operation to end, since that operation may hold this pointer in its
    // snapshot.
    std::lock_guard operation(State().operation);
    std::lock_guard lock(State().structure);
    auto owner = State().sectionOf.find(&setting);
    // A setting whose section was removed has no owner entry any more, so there is no section to
    // take it from.
    if (owner == State().sectionOf.end()) return;
    if (Section* section = State().Find(owner->second)) std::erase(section->settings, &setting);
    State().sectionOf.erase(owner);
    State().unsaved.erase(&setting);
}

// Returns null for an unregistered name, which callers have to check. Path and text are copied
// under the lock, and the parsing happens after its release.
std::unique_ptr<INIParser> Settings::OpenIni(const std::string& fileName) {
    std::string path, internalData;
    {
        std::lock_guard lock(State().structure);
        auto found = State().fileNameToPath.find(fileName);
        if (found == State().fileNameToPath.end()) return nullptr;
        path = found->second;
        if (path == InternalPath) internalData = State().fileNameToInternalData[fileName];
    }
    auto ini = std::make_unique<INIParser>();
    if (path == InternalPath) {
        ini->OpenFromString(internalData);
    } else {
        ini->Open(path);
    }
    return ini;
}

std::vector<std::string> Settings::QueryConfigSections(const std::string& fileName) {
    std::lock_guard operation(State().operation);
    auto ini = OpenIni(fileName);
    if (!ini) return {};
    auto sections = ini->GetSections();
    ini->Close();
    return sections;
}

// Hooks must be added before InitSettings runs: it works on a copy of the list and does nothing
// once initialised.
void Settings::AddInitHook(std::function<void()> hook) {
    std::lock_guard lock(State().structure);
    State().hooks.push_back(std::move(hook));
}

void Settings::InitSettings() {
    std::lock_guard operation(State().operation);
    std::vector<std::function<void()>> hooks;
    {
        std::lock_guard lock(State().structure);
        if (State().isInit) return;
        hooks = State().hooks;
    }
    // The hooks run without the structure lock, so they can register configs, sections and
    // settings. IsInit stays false until the last one has returned.
    for (const auto& hook : hooks) hook();
    std::lock_guard lock(State().structure);
    State().isInit = true;
}

bool Settings::IsInit() {
    std::lock_guard lock(State().structure);
    return State().isInit;
}

std::vector<Settings::Visit> Settings::SnapshotSections() {
    std::lock_guard lock(State().structure);
    std::vector<Visit> visits;
    visits.reserve(State().sections.size());
    // Reverse iterators turn registration order A, B, C into the visiting order C, B, A.
    for (const auto& section : State().sections)
        visits.push_back({section.key, {section.settings.rbegin(), section.settings.rend()}});
    return visits;
}

// Turns an exception from the flush into a logged error and a false result, so the caller can note
// which settings did not reach the file.
bool Settings::CloseReporting(INIParser& ini) {
    try {
        ini.Close();
        return true;
    } catch (const std::exception& e) {
        const auto path = ini.FileName();
        Report(MessageLevel::Error, "Error flushing ini file to disk skipping write back. " +
                                        (path ? path->string() : std::string("(no file)")) + ": " + e.what());
        return false;
    }
}

void Settings::CloseRemembering(INIParser& ini, const std::vector<const IGameSetting*>& written) {
    const bool flushed = CloseReporting(ini);
    // Locked only after the close, because a failed close calls Report, which takes the same
    // mutex.
    std::lock_guard lock(State().structure);
    for (const IGameSetting* setting : written) {
        if (flushed) State().unsaved.erase(setting);
        else State().unsaved.insert(setting);
    }
}

void Settings::Load(const std::string& fileName) {
    std::lock_guard operation(State().operation);
    std::string path;
    {
        std::lock_guard lock(State().structure);
        auto found = State().fileNameToPath.find(fileName);
        if (found == State().fileNameToPath.end())
            throw std::out_of_range("config '" + fileName + "' is not registered");
        path = found->second;
    }
    // An empty file is what a first write cut short by a crash or a full disk leaves: it counts as
    // missing and is written whole.
    std::error_code sizeError;
    // With an error code, file_size reports a missing file through sizeError instead of throwing.
    // The path test comes first because an in-memory config has no file to measure.
    if (path != InternalPath && (std::filesystem::file_size(path, sizeError) == 0 || sizeError)) {
        Report(MessageLevel::Information, "Writing default config " + path);
        // Only this config is written: a forced commit of every config would overwrite files
        // whose settings were not loaded yet with their defaults.
        CommitSettings(true, &fileName);
        return;
    }

    auto ini = OpenIni(fileName);
    if (!ini) return;
    std::vector<const IGameSetting*> defaultsWritten;
    for (const Visit& visit : SortedSnapshot()) {
        if (visit.key.FileName != fileName) continue;
        for (IGameSetting* setting : visit.newestFirst) {
            // A setting that reads its value is done; one that returns false is written into the
            // same open parser, so the file gains the missing entry at the close below.
            if (setting->ReadIni(*ini, visit.key.SectionName)) continue;
            setting->WriteIni(*ini, visit.key.SectionName);
            defaultsWritten.push_back(setting);
        }
    }
    // Defaults that did not reach the file are written again by the next commit.
    CloseRemembering(*ini, defaultsWritten);
}

void Settings::Commit(bool forceAll) { CommitSettings(forceAll, nullptr); }

void Settings::CommitSettings(bool forceAll, const std::string* onlyFile) {
    std::lock_guard operation(State().operation);
    // The sections of each file are visited together, so one commit replaces a file at most once
    // and a crash during it leaves every file either as it was or with the whole commit in it.
    std::vector<std::pair<std::string, std::vector<Visit>>> files;
    for (Visit& visit : SnapshotSections()) {
        const std::string& fileName = visit.key.FileName;
        // A config with an empty name is skipped even by a forced commit.
        if (fileName.empty() || (onlyFile && fileName != *onlyFile)) continue;
        auto file = std::find_if(files.begin(), files.end(), [&](const auto& f) { return f.first == fileName; });
        if (file == files.end()) file = files.insert(files.end(), {fileName, {}});
        // The move comes last because fileName refers into visit and must stay intact for the
        // search and the insert.
        file->second.push_back(std::move(visit));
    }
    auto isUnsaved = [](const IGameSetting* setting) {
        std::lock_guard lock(State().structure);
        return State().unsaved.contains(setting);
    };
    // Each file is saved or fails on its own: one that cannot be opened (its folder is gone) is
    // logged and the others are still written.
    for (const auto& [fileName, visits] : files) {
        std::unique_ptr<INIParser> ini;  // opened for the first setting to write
        std::vector<const IGameSetting*> written;
        try {
            for (const Visit& visit : visits) {
                for (IGameSetting* setting : visit.newestFirst) {
                    // Without force, a setting is written when its value differs from the last one
                    // saved or when an earlier flush of it failed.
                    if (!forceAll && !setting->IsChanged() && !isUnsaved(setting)) continue;
                    if (!ini) ini = OpenIni(fileName);
                    // Leaves only the inner loop; for the remaining sections OpenIni returns null
                    // again, so nothing is written and the close below is skipped.
                    if (!ini) break;  // not registered (any more)
                    setting->WriteIni(*ini, visit.key.SectionName);
                    written.push_back(setting);
                }
            }
        } catch (const std::exception& e) {
            Report(MessageLevel::Error, "Error saving the settings of " + PathOf(fileName) + ": " + e.what());
            // Taken after the report, since both Report and PathOf lock structure themselves. The
            // settings already written went into a parser that is now abandoned, so they are
            // marked for the next commit.
            std::lock_guard lock(State().structure);
            State().unsaved.insert(written.begin(), written.end());
            continue;
        }
        // Without a setting to write no parser was opened, and the file is left untouched.
        if (ini) CloseRemembering(*ini, written);
    }
}

// Falls back to the config name, so an error message can name a config that is no longer
// registered.
std::string Settings::PathOf(const std::string& fileName) {
    std::lock_guard lock(State().structure);
    const auto found = State().fileNameToPath.find(fileName);
    return found == State().fileNameToPath.end() ? fileName : found->second;
}

// Writes every setting of the section, changed or not, into a parser the caller has opened; the
// caller also closes it.
void Settings::SaveSection(INIParser& ini, const SectionKey& key) {
    std::lock_guard operation(State().operation);
    std::vector<IGameSetting*> settings;
    {
        std::lock_guard lock(State().structure);
        Section* section = State().Find(key);
        if (!section) throw std::out_of_range("section '" + key.ToString() + "' is not registered");
        settings.assign(section->settings.rbegin(), section->settings.rend());
    }
    for (IGameSetting* setting : settings) setting->WriteIni(ini, key.SectionName);
}

void Settings::DeleteSection(const SectionKey& key) {
    std::lock_guard operation(State().operation);
    {
        std::lock_guard lock(State().structure);
        State().Remove(key);
    }
    // The registry entry is already gone here, so a config without a registered path loses only
    // that. An exception from the close reaches the caller, unlike in Commit.
    if (auto ini = OpenIni(key.FileName)) {
        ini->SectionDelete(key.SectionName);
        ini->Close();
    }
}

void Settings::RenameSection(const SectionKey& oldKey, const SectionKey& newKey) {
    std::lock_guard operation(State().operation);
    {
        std::lock_guard lock(State().structure);
        // Checked before anything changes, because Remove returns an empty list both for an
        // unknown section and for one without settings.
        if (!State().Find(oldKey)) throw std::out_of_range("section '" + oldKey.ToString() + "' is not registered");
        std::vector<IGameSetting*> moved = State().Remove(oldKey);
        if (!State().Find(newKey)) {
            // Remove dropped these owner entries. Without new ones UnregisterSetting would find no
            // owner and leave the pointer in the renamed section.
            for (IGameSetting* setting : moved) State().sectionOf.insert_or_assign(setting, newKey);
            State().GetOrAdd(newKey).settings = std::move(moved);
        }
    }
    if (auto ini = OpenIni(newKey.FileName)) {
        ini->SectionDelete(oldKey.SectionName);
        // The old section has just been deleted from the parser, so all settings are written again
        // under the new name.
        SaveSection(*ini, newKey);
        ini->Close();
    }
}

std::filesystem::path Settings::DeleteFile(const std::string& fileName) {
    std::lock_guard operation(State().operation);
    std::filesystem::path path;
    {
        std::lock_guard lock(State().structure);
        auto found = State().fileNameToPath.find(fileName);
        if (found == State().fileNameToPath.end())
            throw std::out_of_range("config '" + fileName + "' is not registered");
        path = found->second;
    }
    std::error_code ignored;
    // A missing file is no error, but a failed removal throws. The registration stays, so a later
    // Load of this name finds no file and writes it anew.
    if (std::filesystem::is_regular_file(path, ignored)) std::filesystem::remove(path);
    return path;
}

// Forgets the config's sections in memory only; the file on disk is not touched.
void Settings::DeleteFullFileCache(const std::string& fileName) {
    std::lock_guard operation(State().operation);
    std::lock_guard lock(State().structure);
    // Keys are collected first, since Remove erases list entries and would invalidate the iterator
    // of the loop.
    std::vector<SectionKey> keys;
    for (const auto& section : State().sections)
        if (section.key.FileName == fileName) keys.push_back(section.key);
    for (const auto& key : keys) State().Remove(key);
    if (!keys.empty()) {
        State().fileNameToPath.erase(fileName);
        State().fileNameToInternalData.erase(fileName);
    }
}

std::vector<Settings::Visit> Settings::SortedSnapshot() {
    std::vector<Visit> visits = SnapshotSections();
    // The stable sort keeps sections of the same config in registration order.
    std::stable_sort(visits.begin(), visits.end(),
                     [](const Visit& a, const Visit& b) { return CultureLess(a.key.FileName, b.key.FileName); });
    return visits;
}

std::vector<SectionKey> Settings::SortedSectionKeys() {
    std::vector<SectionKey> keys;
    for (auto& visit : SortedSnapshot()) keys.push_back(std::move(visit.key));
    return keys;
}

std::string Settings::SerializeToJson() {
    std::lock_guard operation(State().operation);
    nlohmann::ordered_json settings = nlohmann::ordered_json::array();
    for (const Visit& visit : SortedSnapshot()) {
        if (visit.key.FileName != "settings") continue;
        for (IGameSetting* setting : visit.newestFirst) {
            nlohmann::ordered_json entry = nlohmann::ordered_json::object();
            entry["name"] = setting->Name();
            entry["section"] = visit.key.SectionName;
            // The setting adds its own fields after name and section; ordered_json keeps them in
            // that order.
            setting->SerializeToJson(entry);
            settings.push_back(std::move(entry));
        }
    }
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    const auto version = GameVersion();
    // An unset version appears as an explicit null, so the key is present either way.
    root["version"] = version ? nlohmann::ordered_json(*version) : nlohmann::ordered_json(nullptr);
    root["settings"] = std::move(settings);
    // Indents by two spaces; dump throws if a string is not valid UTF-8.
    return root.dump(2);
}

std::optional<std::string> Settings::GameVersion() {
    std::lock_guard lock(State().structure);
    return State().gameVersion;
}

void Settings::SetGameVersion(std::optional<std::string> version) {
    std::lock_guard lock(State().structure);
    State().gameVersion = std::move(version);
}

// The derived part is already destroyed when this runs, so UnregisterSetting may use only the
// address and must not call the setting's virtual methods.
IGameSetting::~IGameSetting() { Settings::UnregisterSetting(*this); }

}  // namespace StrikeCore
