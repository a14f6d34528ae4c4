// Opens arbitrary bytes as a song package and reads everything it offers: every entry in uneven
// pieces with seeks, and both images. Errors are fine; crashes, hangs and huge allocations are not.
//
// Input whose first byte is odd is taken as [u16 header length][inflated header][rest of the
// file]: the harness compresses the header and writes the header words itself, so the fuzzer
// reaches the header fields and tables instead of stopping at the deflate layer.
#include <unistd.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "Song/CompressionUtil.h"
#include "Song/SongPackage.h"
#include "Song/SongPackageFormat.h"
#include "StrikeCore/BinaryWriter.h"

namespace {

std::vector<std::uint8_t> FileFromInput(std::span<const std::uint8_t> input) {
    if (input.empty() || (input[0] & 1) == 0) return {input.begin() + (input.empty() ? 0 : 1), input.end()};
    input = input.subspan(1);
    if (input.size() < 2) return {};
    const std::size_t headerLength = std::min<std::size_t>(input[0] | input[1] << 8, input.size() - 2);
    const auto header = zanvel::CompressionUtil::Deflate(input.subspan(2, headerLength));
    StrikeCore::BinaryWriter file;
    const std::uint64_t wordA = 0x5A41'4E56'454C'0001ull;
    file.WriteUInt64(wordA);
    file.WriteUInt64(zanvel::SongPackageFormat::HeaderWordB(static_cast<std::uint32_t>(header.size()), wordA));
    file.WriteBytes(header);
    file.WriteBytes(input.subspan(2 + headerLength));
    return file.Take();
}

void ReadEverything(zanvel::SongPackage& package) {
    std::uint8_t buffer[4099];
    for (auto& entry : package.entries) {
        std::int64_t piece = 1;
        while (entry->Read(buffer, piece) > 0) piece = piece * 3 % static_cast<std::int64_t>(sizeof buffer) + 1;
        entry->Seek(entry->Length() / 3 + 5);
        entry->Read(buffer, 40);
        entry->Seek(entry->Length());
        entry->Read(buffer, 1);
    }
    for (const auto kind : {zanvel::PackageImageKind::ALBUM_ART, zanvel::PackageImageKind::BACKGROUND}) {
        try {
            package.LoadImageBytes(kind);
        } catch (const zanvel::SongPackageError&) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("zanvel-fuzz-sng-" + std::to_string(::getpid()) + ".sng");
    const auto file = FileFromInput({data, size});
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    }
    try {
        zanvel::SongPackage package(path);
        ReadEverything(package);
    } catch (const zanvel::SongPackageError&) {
    }
    return 0;
}
