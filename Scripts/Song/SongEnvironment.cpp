/*
 * Keeps one process-wide set of hooks; the file calls use a hook when it is set, else read the
 * disk or do nothing.
 */
#include "Song/SongEnvironment.h"

#include <memory>

#include "StrikeCore/TextFile.h"

namespace zanvel {

namespace {
std::unique_ptr<SongEnvironment>& Instance() {
    static std::unique_ptr<SongEnvironment> instance = std::make_unique<SongEnvironment>();
    return instance;
}
}  // namespace

SongEnvironment& SongEnvironment::Current() { return *Instance(); }
// Destroys the old object, so references kept from Current() end here.
void SongEnvironment::Reset() { Instance() = std::make_unique<SongEnvironment>(); }

std::string SongEnvironment::ReadAllBytes(const std::filesystem::path& path) const {
    return readAllBytes ? readAllBytes(path) : StrikeCore::TextFile::ReadAllBytes(path);
}

void SongEnvironment::ReleaseFile(const std::filesystem::path& path) const {
    if (releaseFile) releaseFile(path);
}

}  // namespace zanvel
