#pragma once
// Finds and keeps the fonts text is drawn with: a main family per style and, for characters it lacks,
// fallback fonts that fontconfig finds among the installed ones.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;

namespace engine {

class Font;

struct FontStyle {
    bool bold = false;
    bool italic = false;
    auto operator<=>(const FontStyle&) const = default;
};

class FontLibrary {
public:
    static FontLibrary& Instance();

    // The family every label uses unless it names its own.
    static constexpr const char* kDefaultFamily = "DejaVu Sans";

    // The font fontconfig picks for a family and style; never null (fontconfig always answers with
    // some installed font). Throws std::runtime_error when no font is installed at all.
    Font& MainFont(const std::string& family, FontStyle style);
    // A font of the same style that has the character: the main font when it has it, else a
    // fallback; null when no installed font has it.
    Font* FontFor(const std::string& family, FontStyle style, char32_t codepoint);
    // Loads a font file by path (kept for the life of the process).
    Font& Load(const std::filesystem::path& file, int faceIndex = 0);

    FT_Library freetype() const { return freetype_; }

private:
    FontLibrary();
    ~FontLibrary();
    Font* FindFallback(const std::string& family, FontStyle style, char32_t codepoint);

    FT_Library freetype_ = nullptr;
    std::map<std::pair<std::string, int>, std::unique_ptr<Font>> loaded_;
    std::map<std::pair<std::string, FontStyle>, Font*> mainFonts_;
    std::map<std::pair<std::string, FontStyle>, std::vector<Font*>> fallbacks_;
    std::map<std::tuple<std::string, FontStyle, char32_t>, Font*> fallbackByCharacter_;
};

}  // namespace engine
