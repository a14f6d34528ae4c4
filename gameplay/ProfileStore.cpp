#include "gameplay/ProfileStore.h"

#include <unicode/coll.h>

#include <algorithm>
#include <fmt/format.h>
#include <optional>
#include <set>
#include <system_error>

#include "StrikeCore/AtomicFile.h"
#include "StrikeCore/BinaryReader.h"
#include "StrikeCore/INIParser.h"
#include "StrikeCore/InvariantNumbers.h"
#include "StrikeCore/Settings.h"
#include "StrikeCore/StringUtils.h"
#include "StrikeCore/TextFile.h"
#include "engine/Debug.h"
#include "engine/Paths.h"

namespace zanvel {

namespace fs = std::filesystem;
using StrikeCore::Settings;

namespace {

constexpr std::string_view kSectionPrefix = "profile";
// Far beyond any real file (a record is about 25 bytes, a file holds at most 32767 of them), so a
// forged size is refused before it is read.
constexpr std::uintmax_t kMaxLegacyFileSize = 4u << 20;

std::string SectionName(std::int32_t number) { return fmt::format("{}{}", kSectionPrefix, number); }

bool Exists(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(path, ignored);
}

// Through a temporary file, so an interrupted copy leaves no half file that would count as present.
void CopyFile(const fs::path& from, const fs::path& to) {
    const std::string bytes = StrikeCore::TextFile::ReadAllBytes(from);
    StrikeCore::AtomicFile::WriteAllText(to, bytes);
}

// Player names in linguistic order (case and accents weigh less than the letters), the same on
// every machine whatever its locale variables say.
class NameOrder {
public:
    NameOrder() {
        UErrorCode status = U_ZERO_ERROR;
        collator_.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) collator_.reset();
    }
    bool operator()(const std::string& a, const std::string& b) const {
        if (!collator_) return a < b;
        UErrorCode status = U_ZERO_ERROR;
        const auto order = collator_->compareUTF8(a, b, status);
        return U_SUCCESS(status) ? order == UCOL_LESS : a < b;
    }

private:
    std::unique_ptr<icu::Collator> collator_;
};

std::string SortName(const PlayerProfile& profile) {
    return StrikeCore::StringUtils::StripTags(profile.playerName.CurrentValue());
}

}  // namespace

ProfileStore::ProfileStore() : ProfileStore(engine::Paths::DataFolder(), engine::Paths::PersistentFolder()) {}

ProfileStore::ProfileStore(fs::path dataFolder, fs::path persistentFolder)
    : persistentFolder_(std::move(persistentFolder)),
      binPath_(dataFolder / "profiles.bin"),
      iniPath_(dataFolder / "profiles.ini") {
    Settings::RegisterConfigFileName(ConfigName, iniPath_);
}

std::optional<std::int32_t> ProfileStore::SectionNumber(std::string_view section) {
    if (!section.starts_with(kSectionPrefix)) return std::nullopt;
    const std::string_view digits = section.substr(kSectionPrefix.size());
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    const auto number = StrikeCore::InvariantNumbers::ParseInt32(digits);
    // "profile01" would load into "profile1", a section that is not in the file.
    if (!number || SectionName(*number) != section) return std::nullopt;
    return number;
}

bool ProfileStore::HoldsProfiles(const fs::path& iniPath) {
    if (!Exists(iniPath)) return false;
    try {
        StrikeCore::INIParser ini;
        ini.OpenFromString(StrikeCore::TextFile::ReadAllText(iniPath));
        const auto sections = ini.GetSections();
        return std::any_of(sections.begin(), sections.end(), [](const auto& s) { return SectionNumber(s).has_value(); });
    } catch (const std::exception&) {
        return false;  // the load that reads the file reports why it cannot
    }
}

void ProfileStore::Load() {
    profiles_.clear();
    freeCount_ = 0;
    CopyOlderFiles();
    // An import that was cut short (a crash or a full disk while profiles.ini was first written)
    // leaves profiles.ini empty and profiles.bin in place; it is run again.
    if (!Exists(iniPath_) || (Exists(binPath_) && !HoldsProfiles(iniPath_))) {
        ImportLegacyFile();
        return;
    }
    LoadIniSections();
}

void ProfileStore::CopyOlderFiles() {
    const fs::path olderIni = persistentFolder_ / "profiles.ini";
    const fs::path olderBin = persistentFolder_ / "profiles.bin";
    try {
        if (!HoldsProfiles(iniPath_)) {
            fs::create_directories(iniPath_.parent_path());
            if (HoldsProfiles(olderIni)) CopyFile(olderIni, iniPath_);
            if (!HoldsProfiles(iniPath_) && !Exists(binPath_) && Exists(olderBin)) CopyFile(olderBin, binPath_);
        } else if (Exists(binPath_)) {
            // Imported on an earlier start: profiles.ini was written whole and holds the profiles.
            fs::remove(binPath_);
        }
    } catch (const std::exception& error) {
        engine::Debug::LogError(fmt::format("Could not copy the older profile files into {}: {}",
                                            iniPath_.parent_path().string(), error.what()));
    }
}

void ProfileStore::ImportLegacyFile() {
    if (!Exists(binPath_)) return;
    std::int32_t count = 0;
    try {
        std::error_code error;
        const std::uintmax_t size = fs::file_size(binPath_, error);
        if (error) throw fs::filesystem_error("cannot read its size", binPath_, error);
        if (size > kMaxLegacyFileSize) throw StrikeCore::BinaryFormatError(fmt::format("{} bytes is too large", size));
        const std::string bytes = StrikeCore::TextFile::ReadAllBytes(binPath_);
        StrikeCore::BinaryReader reader(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        const std::int32_t version = reader.ReadInt32();
        if (version != LegacyVersion) {
            engine::Debug::Log(fmt::format("{} has version {}, not {}; no profiles imported", binPath_.string(),
                                           version, LegacyVersion));
            return;
        }
        count = reader.ReadInt16();
        for (std::int32_t i = 0; i < count; ++i) {
            auto profile = AddProfile(i, false, false);
            try {
                profile->ReadLegacyBinary(reader);
            } catch (...) {
                profiles_.pop_back();
                --freeCount_;
                throw;
            }
        }
    } catch (const std::exception& error) {
        engine::Debug::LogError(fmt::format("{} is damaged ({}); imported {} of {} profiles", binPath_.string(),
                                            error.what(), profiles_.size(), std::max(count, 0)));
        MoveDamagedLegacyFileAside();
    }
    if (profiles_.empty()) return;
    // Every key of the imported sections is written: a changed-only commit would skip values that
    // happen to equal a never-saved setting's zero (a tilt switched off) and they would load back as
    // their defaults.
    // profiles.bin stays until a later start finds the imported profiles in profiles.ini.
    try {
        auto ini = Settings::OpenIni(ConfigName);
        for (const auto& profile : profiles_) Settings::SaveSection(*ini, profile->Section);
        ini->Close();
        if (!HoldsProfiles(iniPath_)) throw std::runtime_error("the written file holds no profile");
    } catch (const std::exception& error) {
        engine::Debug::LogError(fmt::format("Could not write the imported profiles to {}: {}; {} is imported again at "
                                            "the next start",
                                            iniPath_.string(), error.what(), binPath_.filename().string()));
    }
}

void ProfileStore::MoveDamagedLegacyFileAside() {
    // The next start would delete it once profiles.ini exists; kept aside, nothing of it is lost.
    std::error_code error;
    fs::path aside = binPath_;
    aside.replace_filename("profiles_damaged.bin");
    fs::rename(binPath_, aside, error);
    if (error) {
        engine::Debug::LogError(fmt::format("Could not move {} aside: {}", binPath_.string(), error.message()));
    } else {
        engine::Debug::LogWarning(fmt::format("{} was moved to {}", binPath_.string(), aside.string()));
    }
}

void ProfileStore::LoadIniSections() {
    try {
        for (const std::string& section : Settings::QueryConfigSections(ConfigName)) {
            const auto number = SectionNumber(section);
            if (!number) {
                engine::Debug::LogWarning(fmt::format("{}: the section [{}] names no profile and is left as it is",
                                                      iniPath_.string(), section));
                continue;
            }
            AddProfile(*number, false, false);
        }
        Settings::Load(ConfigName);
    } catch (const std::exception& error) {
        engine::Debug::LogError(fmt::format("Could not read the profiles in {}: {}", iniPath_.string(), error.what()));
    }
}

std::shared_ptr<PlayerProfile> ProfileStore::AddProfile(std::int32_t number, bool guest, bool remote) {
    auto profile = std::make_shared<PlayerProfile>(number, number == -1 ? std::string() : std::string(ConfigName));
    if (guest) {
        profile->isGuestProfile = true;
    } else if (remote) {
        profile->isRemotePlayer = true;
    }
    if (number != -1) {
        profiles_.push_back(profile);
        ++freeCount_;
    }
    return profile;
}

std::shared_ptr<PlayerProfile> ProfileStore::GetOrCreateProfile(bool guest, bool remote) {
    return AddProfile(guest || remote ? -1 : FirstFreeNumber(), guest, remote);
}

std::int32_t ProfileStore::FirstFreeNumber() const {
    std::set<std::int32_t> used;
    // Profiles created since the last save have no section in the file yet but own their number.
    for (const auto& profile : profiles_)
        if (auto number = SectionNumber(profile->Section.SectionName)) used.insert(*number);
    if (Exists(iniPath_)) {
        for (const std::string& section : Settings::QueryConfigSections(ConfigName))
            if (auto number = SectionNumber(section)) used.insert(*number);
    }
    std::int32_t number = 0;
    while (used.contains(number)) ++number;
    return number;
}

std::vector<std::shared_ptr<PlayerProfile>> ProfileStore::GetSortedProfiles() {
    const NameOrder less;
    std::stable_sort(profiles_.begin(), profiles_.end(),
                     [&](const auto& a, const auto& b) { return less(SortName(*a), SortName(*b)); });
    std::vector<std::shared_ptr<PlayerProfile>> unclaimed;
    for (const auto& profile : profiles_)
        if (!profile->claimed) unclaimed.push_back(profile);
    return unclaimed;
}

std::shared_ptr<PlayerProfile> ProfileStore::GetProfileAt(std::int32_t position) const {
    if (position < 0) return nullptr;
    for (const auto& profile : profiles_) {
        if (profile->claimed) continue;
        if (position-- == 0) return profile;
    }
    return nullptr;
}

void ProfileStore::ClaimProfile(PlayerProfile& profile) {
    ++claimedCount_;
    if (profile.isGuestProfile) return;
    profile.claimed = true;
    --freeCount_;
}

void ProfileStore::ReleaseProfile(PlayerProfile& profile) {
    --claimedCount_;
    if (profile.isGuestProfile) return;
    ++freeCount_;
    profile.claimed = false;
    profile.selectedInstrumentForSession = false;
}

bool ProfileStore::RenameProfile(PlayerProfile& profile, std::string_view name) {
    if (!profile.SetPlayerName(name)) return false;
    if (!profile.isGuestProfile && !profile.isRemotePlayer) Settings::Commit(false);
    return true;
}

void ProfileStore::RemoveProfile(const std::shared_ptr<PlayerProfile>& profile) {
    if (!profile || profile->isGuestProfile) return;
    const auto found = std::find(profiles_.begin(), profiles_.end(), profile);
    if (found == profiles_.end()) return;
    if (profile->claimed) {
        --claimedCount_;
    } else {
        // It was counted among the free profiles, which the profile menu sizes its list by.
        --freeCount_;
    }

    Settings::Commit(false);
    profiles_.erase(found);
    Settings::DeleteSection(profile->Section);

    // Moving up from the lowest number, every profile moves down into a number already vacated.
    const auto numberOf = [](const auto& p) { return SectionNumber(p->Section.SectionName).value_or(-1); };
    std::stable_sort(profiles_.begin(), profiles_.end(),
                     [&](const auto& a, const auto& b) { return numberOf(a) < numberOf(b); });
    for (std::size_t i = 0; i < profiles_.size(); ++i) {
        PlayerProfile& moved = *profiles_[i];
        const StrikeCore::SectionKey target{ConfigName, SectionName(static_cast<std::int32_t>(i))};
        if (moved.Section == target) continue;
        Settings::RenameSection(moved.Section, target);
        moved.Section = target;
    }
    Settings::Commit(false);
}

}  // namespace zanvel
