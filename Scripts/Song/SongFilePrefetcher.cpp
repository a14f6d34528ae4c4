/*
 * Shares song file bytes between the scanner and two helper loops through one map keyed by path
 * text. RunPrefetch fills the map, song code reads through ReadAllBytes, and paths queued with
 * QueueRelease are erased by RunClear. The map, queue and folder list are touched only under one
 * mutex. SetFolders must be called and runFlag set before RunPrefetch starts, or it ends at once.
 */
#include "Song/SongFilePrefetcher.h"

#include <chrono>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "Song/SongEnvironment.h"
#include "StrikeCore/TextFile.h"

namespace zanvel {

namespace fs = std::filesystem;

namespace {

struct Shared {
    std::mutex lock;
    std::unordered_map<std::string, std::string> files;
    std::deque<std::string> releases;
    std::vector<std::string> folders;
};

Shared& State() {
    static Shared shared;
    return shared;
}

bool IsCached(const std::string& key) {
    Shared& state = State();
    std::lock_guard guard(state.lock);
    return state.files.contains(key);
}

// The first copy added wins; a file read by both threads at once is kept once.
std::string Add(const std::string& key, std::string bytes) {
    Shared& state = State();
    std::lock_guard guard(state.lock);
    return state.files.try_emplace(key, std::move(bytes)).first->second;
}

}  // namespace

void SongFilePrefetcher::Install() {
    SongEnvironment& env = SongEnvironment::Current();
    env.readAllBytes = [](const fs::path& path) { return ReadAllBytes(path); };
    // Unlike QueueRelease, this drops the copy at once instead of waiting for RunClear.
    env.releaseFile = [](const fs::path& path) { Release(path); };
}

std::string SongFilePrefetcher::ReadAllBytes(const fs::path& path) {
    const std::string key = path.string();
    {
        Shared& state = State();
        std::lock_guard guard(state.lock);
        if (auto it = state.files.find(key); it != state.files.end()) return it->second;
    }
    // Outside a full scan nothing would release the copy, so the disk is read as it is.
    if (!runFlag) return StrikeCore::TextFile::ReadAllBytes(path);
    // The file is read without the lock held, so two threads may both read it; Add then gives both
    // the same bytes.
    return Add(key, StrikeCore::TextFile::ReadAllBytes(path));
}

void SongFilePrefetcher::QueueRelease(const fs::path& path) {
    Shared& state = State();
    std::lock_guard guard(state.lock);
    state.releases.push_back(path.string());
}

void SongFilePrefetcher::Release(const fs::path& path) {
    Shared& state = State();
    std::lock_guard guard(state.lock);
    state.files.erase(path.string());
}

void SongFilePrefetcher::Clear() {
    Shared& state = State();
    std::lock_guard guard(state.lock);
    state.files.clear();
    state.releases.clear();
}

std::size_t SongFilePrefetcher::CachedCount() {
    Shared& state = State();
    std::lock_guard guard(state.lock);
    return state.files.size();
}

void SongFilePrefetcher::SetFolders(std::vector<std::string> folders) {
    Shared& state = State();
    std::lock_guard guard(state.lock);
    state.folders = std::move(folders);
}

void SongFilePrefetcher::RunPrefetch() {
    std::vector<std::string> folders;
    {
        // Works on a copy so the lock is not held during the disk reads.
        Shared& state = State();
        std::lock_guard guard(state.lock);
        folders = state.folders;
    }
    for (std::size_t index = 0; index < folders.size() && runFlag; ++index) {
        for (std::string_view name : FileNames) {
            const fs::path file = fs::path(folders[index]) / name;
            std::error_code error;
            // The error-code form gives false for a missing folder instead of throwing out of the
            // loop.
            if (!fs::is_regular_file(file, error)) continue;
            if (!IsCached(file.string())) {
                try {
                    ReadAllBytes(file);
                } catch (const std::exception&) {
                    // The scanner reads it again and reports what is wrong.
                }
            } else if (index + JumpAhead < folders.size()) {
                // A copy already present means another reader got to this folder first. At index 5
                // of 300 folders the index becomes 105 and the loop makes it 106. With fewer than
                // 100 folders after this one there is no jump, and the walk goes on file by file.
                index += JumpAhead;  // the loop adds the last step
                break;
            }
        }
    }
}

void SongFilePrefetcher::RunClear() {
    while (runFlag) {
        {
            // The inner scope frees the lock before the sleep, so readers do not wait out the 10
            // ms.
            Shared& state = State();
            std::lock_guard guard(state.lock);
            for (const std::string& path : state.releases) state.files.erase(path);
            state.releases.clear();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace zanvel
