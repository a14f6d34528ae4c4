#pragma once
// Every stored player profile: the INI file "profiles.ini" in the data folder (config "profiles",
// one section "profile<N>" per profile, numbered 0, 1, 2, ... without gaps), the one-time import of
// the older binary "profiles.bin", and which stored profiles the seated players hold during this run.
// Guests and remote players get profiles the store does not keep.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "gameplay/PlayerProfile.h"

namespace zanvel {

class ProfileStore {
public:
    static constexpr const char* ConfigName = "profiles";
    static constexpr std::int32_t LegacyVersion = 20190928;

    // Both files in the data folder; registers the config for the INI file.
    ProfileStore();
    // The files in `dataFolder`; `persistentFolder` is where older installs kept them.
    ProfileStore(std::filesystem::path dataFolder, std::filesystem::path persistentFolder);

    // Reads every stored profile, first copying the files over from the persistent folder and
    // importing "profiles.bin" when there is no "profiles.ini". A damaged file is logged and
    // loses only what cannot be read: profiles before a broken legacy record are kept, and
    // sections that do not name a profile are left alone in the file.
    void Load();

    // A stored profile (appended, one more free) for a number other than -1, else an unstored one.
    std::shared_ptr<PlayerProfile> AddProfile(std::int32_t number, bool guest, bool remote);
    std::shared_ptr<PlayerProfile> GetOrCreateProfile(bool guest, bool remote);
    // The smallest number that neither a section of "profiles.ini" nor a stored profile uses yet.
    std::int32_t FirstFreeNumber() const;

    // Sorts the stored profiles by name without markup, then lists the unclaimed ones.
    std::vector<std::shared_ptr<PlayerProfile>> GetSortedProfiles();
    // The profile at that position among the unclaimed ones, none past the end.
    std::shared_ptr<PlayerProfile> GetProfileAt(std::int32_t position) const;

    void ClaimProfile(PlayerProfile& profile);
    void ReleaseProfile(PlayerProfile& profile);
    // Gives the profile a new (cleaned) name and writes it; false when the name is empty.
    bool RenameProfile(PlayerProfile& profile, std::string_view name);
    // Deletes a stored profile's section and numbers the others again from 0.
    void RemoveProfile(const std::shared_ptr<PlayerProfile>& profile);

    const std::vector<std::shared_ptr<PlayerProfile>>& profiles() const { return profiles_; }
    void SetProfiles(std::vector<std::shared_ptr<PlayerProfile>> profiles) { profiles_ = std::move(profiles); }
    std::int32_t freeCount() const { return freeCount_; }
    std::int32_t claimedCount() const { return claimedCount_; }
    void SetClaimedCount(std::int32_t count) { claimedCount_ = count; }

    const std::filesystem::path& binPath() const { return binPath_; }
    const std::filesystem::path& iniPath() const { return iniPath_; }

private:
    void CopyOlderFiles();
    void ImportLegacyFile();
    void LoadIniSections();
    // The number a section of "profiles.ini" names, none for anything but "profile<N>" with N >= 0
    // written as the store writes it.
    static std::optional<std::int32_t> SectionNumber(std::string_view section);
    // Whether the file exists and holds at least one profile section.
    static bool HoldsProfiles(const std::filesystem::path& iniPath);
    void MoveDamagedLegacyFileAside();

    std::filesystem::path persistentFolder_;
    std::filesystem::path binPath_;
    std::filesystem::path iniPath_;
    std::vector<std::shared_ptr<PlayerProfile>> profiles_;
    std::int32_t freeCount_ = 0;
    std::int32_t claimedCount_ = 0;
};

}  // namespace zanvel
