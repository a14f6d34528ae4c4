// Packs a song folder (song.ini, notes.mid or notes.chart, album art, background, audio stems)
// into one song package.
#include <cstdio>
#include <exception>

#include "tools/SongPackageWriter.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <song folder> <package.sng>\n", argv[0]);
        return 2;
    }
    try {
        const auto writer = zanvel::tools::SongPackageWriter::FromSongFolder(argv[1]);
        writer.Write(argv[2]);
        std::printf("%s: %zu audio entries%s%s\n", argv[2], writer.entries.size(),
                    writer.albumArt.empty() ? "" : ", album art", writer.background.empty() ? "" : ", background");
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
