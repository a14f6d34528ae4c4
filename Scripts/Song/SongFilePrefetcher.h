#pragma once
// The scan's read-ahead cache: while a full scan runs, the "FSCache Scan" thread reads the song.ini
// and chart files of the folders ahead of the scanner, and the "FSCache Clear Thread" drops the
// files the scanner has finished with. The scanner and the song entries read through ReadAllBytes,
// which serves a cached copy or reads the disk. The cache is emptied at the start and the end of
// every scan, so a rescan in the same run reads files as they are now.
#include <array>
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zanvel {

class SongFilePrefetcher {
public:
    static constexpr std::array<std::string_view, 3> FileNames{"song.ini", "notes.mid", "notes.chart"};
    // How far the read-ahead jumps when it finds the scanner ahead of it.
    static constexpr std::size_t JumpAhead = 100;

    // While true the two threads keep going; cleared when the scan ends or is stopped.
    static inline std::atomic<bool> runFlag{false};

    // Makes song entries and chart readers read song files through this cache.
    static void Install();

    // The cached bytes when present (they stay cached), else the file read from disk, and cached
    // while a full scan runs. Throws when the file cannot be read.
    static std::string ReadAllBytes(const std::filesystem::path& path);
    // Drops a path later (by the clear thread) or now.
    static void QueueRelease(const std::filesystem::path& path);
    static void Release(const std::filesystem::path& path);
    // Drops every cached file and queued release.
    static void Clear();
    static std::size_t CachedCount();

    // The folders the read-ahead walks: its own copy, as the scanner empties its list.
    static void SetFolders(std::vector<std::string> folders);
    // Reads ahead over the folders; ends after the last one or when runFlag drops.
    static void RunPrefetch();
    // Removes released files every 10 ms while runFlag is set.
    static void RunClear();
};

}  // namespace zanvel
