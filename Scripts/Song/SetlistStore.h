#pragma once
// Saves the running set list of the song library under a name as Setlists/<name>.setlist in the
// user data folder, loads a named file back into it, and lists, tests, deletes and renames the
// files. File: int32 version 20180202, int32 count, then per song its checksum as 32 upper-case
// hex digits (a length-prefixed string) and its speed in percent as int16.
//
// Names must stay inside the Setlists folder: an empty name, "." or "..", or one holding "/", "\"
// or a control character (NUL among them) is refused with a logged message. A file of another version is kept as it is.
#include <filesystem>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zanvel {

struct SetlistEntry {
    std::string checksum;  // 32 upper-case hex digits
    std::int16_t speed = 100;
};

class SetlistStore {
public:
    static constexpr std::int32_t Version = 20180202;
    static constexpr std::string_view Extension = ".setlist";
    static constexpr const char* FolderName = "Setlists";

    static inline std::optional<std::string> currentName;
    // Older names of the current set list whose files go once it is next saved under its name.
    static inline std::vector<std::string> pendingDelete;
    static inline bool fileBacked = false;

    // The "Setlists" folder of the user data folder.
    static std::filesystem::path Folder();
    // Why a name cannot be used, or empty when it can.
    static std::string NameProblem(std::string_view name);

    static bool EnsureFolder();
    static bool Exists(std::string_view name);
    // Null when the folder cannot be made.
    static std::optional<std::vector<std::string>> ListNames();
    static bool Delete(std::string_view name);
    // The current set list takes a new name; its file under the old one goes after the next save.
    static void SetCurrent(std::string_view name);
    static bool Save(std::string_view name);
    // True when at least one song of the file is in the library.
    static bool Load(std::string_view name);
    // The entries of a set-list file; none for a file of another version. Throws
    // StrikeCore::BinaryFormatError for a file cut short.
    static std::optional<std::vector<SetlistEntry>> Parse(std::span<const std::uint8_t> bytes);
    // Forgets the current set list (tests, a new run).
    static void Reset();

private:
    static std::filesystem::path FileOf(std::string_view name);
    static bool RefuseName(std::string_view name);
};

}  // namespace zanvel
