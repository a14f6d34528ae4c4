// The art generator: draws every registered atlas into the given folder as "<atlas>.png" and
// "<atlas>.sprites", every registered picture beside that folder as "<path>.png" (with
// "Highways/highways.json", the list of the built-in highway pictures, and "icons.json", the built-in
// icon list of the pictures under "Game Icons/" with their SHA-1), then writes
// "<folder>/.stamp" so the build knows the set is complete.
// The drawing depends on nothing but the code, so every run writes the same files.
//
//   artgen <output folder> [--preview]   (--preview also writes each atlas over a dark background)
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <openssl/sha.h>

#include "AtlasRegistry.h"
#include "SpriteSheet.h"

namespace artgen {
std::vector<AtlasPart>& RegisteredAtlasParts() {
    static std::vector<AtlasPart> parts;
    return parts;
}
std::vector<Picture>& RegisteredPictures() {
    static std::vector<Picture> pictures;
    return pictures;
}
std::vector<std::pair<std::string, AtlasLayout>>& RegisteredAtlasLayouts() {
    static std::vector<std::pair<std::string, AtlasLayout>> layouts;
    return layouts;
}
}  // namespace artgen

namespace {
// The hex SHA-1 of a file's bytes, as the icon list names each icon file.
std::string Sha1Of(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    std::string hex;
    for (unsigned char byte : digest) {
        constexpr char digits[] = "0123456789abcdef";
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

// The pictures in path order, the list of those under "Highways/" and the icon list of those under
// "Game Icons/".
void WritePictures(const std::filesystem::path& root) {
    auto pictures = artgen::RegisteredPictures();
    std::sort(pictures.begin(), pictures.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    std::string highways, icons;
    for (const artgen::Picture& picture : pictures) {
        artgen::Canvas canvas(picture.width, picture.height);
        picture.draw(canvas);
        const std::filesystem::path file = root / (picture.path + ".png");
        std::filesystem::create_directories(file.parent_path());
        artgen::WritePng(file, picture.width, picture.height, canvas.ToRgba8());
        if (picture.path.starts_with("Highways/"))
            highways += (highways.empty() ? "\"" : ", \"") + picture.path.substr(9) + "\"";
        if (picture.path.starts_with("Game Icons/"))
            icons += std::string(icons.empty() ? "" : ",\n ") + "{\"name\": \"" + picture.path.substr(11) + ".png\", \"sha1\": \"" +
                     Sha1Of(file) + "\"}";
    }
    std::ofstream(root / "icons.json", std::ios::trunc) << "[" << icons << "]\n";
    std::filesystem::create_directories(root / "Highways");
    std::ofstream(root / "Highways" / "highways.json", std::ios::trunc) << "{\"highways\": [" << highways << "]}\n";
}

artgen::AtlasLayout LayoutOf(const std::string& atlas) {
    for (const auto& [name, layout] : artgen::RegisteredAtlasLayouts()) {
        if (name == atlas) return layout;
    }
    return {};
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || (argc == 3 && std::string(argv[2]) != "--preview")) {
        std::fprintf(stderr, "usage: artgen <output folder> [--preview]\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const bool preview = argc == 3;
    const artgen::Rgba background{0.09f, 0.09f, 0.11f, 1};
    auto parts = artgen::RegisteredAtlasParts();
    std::sort(parts.begin(), parts.end(),
              [](const auto& a, const auto& b) { return a.atlas != b.atlas ? a.atlas < b.atlas : a.part < b.part; });
    int atlases = 0;
    try {
        std::filesystem::create_directories(folder);
        for (std::size_t first = 0; first < parts.size();) {
            const std::string& atlas = parts[first].atlas;
            const artgen::AtlasLayout layout = LayoutOf(atlas);
            artgen::SpriteSheet sheet(atlas, layout.width, layout.padding);
            std::size_t next = first;
            for (; next < parts.size() && parts[next].atlas == atlas; ++next) parts[next].draw(sheet);
            sheet.Write(folder, preview ? &background : nullptr);
            ++atlases;
            first = next;
        }
        WritePictures(folder.parent_path());
        std::ofstream(folder / ".stamp", std::ios::trunc) << atlases << " atlases\n";
    } catch (const std::exception& error) {
        std::fprintf(stderr, "artgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
