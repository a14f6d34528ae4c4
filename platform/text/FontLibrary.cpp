/*
 * Turns a family, style and character into a loaded font, letting fontconfig choose the file and
 * FreeType open it. Load owns the Font objects in loaded_, and the other maps hold plain pointers
 * into it, so an entry must not be erased while the library is in use. FontFor goes from cheap to
 * costly: the main font, fallbacks already found for the style, the remembered answer for the
 * character, and last a search through the installed fonts.
 */
#include "text/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

#include "text/Font.h"

namespace engine {
namespace {

FcPattern* StylePattern(const std::string& family, FontStyle style) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, style.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, style.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

// The path fontconfig returns belongs to the pattern, so it is copied into file before the caller
// destroys that pattern. A pattern without an index means face 0.
bool FileOf(FcPattern* font, std::string& file, int& index) {
    FcChar8* path = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch) return false;
    file = reinterpret_cast<const char*>(path);
    index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    return true;
}

}  // namespace

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    if (FT_Init_FreeType(&freetype_) != 0) throw std::runtime_error("FreeType failed to start");
    FcInit();
}

FontLibrary::~FontLibrary() {
    // Fonts go before FreeType, because FT_Done_FreeType also discards open faces and a Font
    // destroyed later would hold a dangling one.
    loaded_.clear();
    FT_Done_FreeType(freetype_);
}

Font& FontLibrary::Load(const std::filesystem::path& file, int faceIndex) {
    // If the Font constructor throws, the slot stays null and the next call tries again.
    auto& slot = loaded_[{file.string(), faceIndex}];
    if (!slot) slot = std::make_unique<Font>(file, faceIndex);
    return *slot;
}

Font& FontLibrary::MainFont(const std::string& family, FontStyle style) {
    Font*& font = mainFonts_[{family, style}];
    if (font) return *font;
    FcPattern* pattern = StylePattern(family, style);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    std::string file;
    int index = 0;
    const bool found = match && FileOf(match, file, index);
    if (match) FcPatternDestroy(match);
    if (!found) throw std::runtime_error("No font installed for " + family);
    font = &Load(file, index);
    return *font;
}

Font* FontLibrary::FontFor(const std::string& family, FontStyle style, char32_t codepoint) {
    Font& main = MainFont(family, style);
    if (main.HasCharacter(codepoint)) return &main;
    for (Font* fallback : fallbacks_[{family, style}]) {
        if (fallback->HasCharacter(codepoint)) return fallback;
    }
    auto key = std::make_tuple(family, style, codepoint);
    auto known = fallbackByCharacter_.find(key);
    if (known != fallbackByCharacter_.end()) return known->second;
    Font* found = FindFallback(family, style, codepoint);
    // A null result is stored too, so a character that no font has costs one search, not one per
    // use.
    fallbackByCharacter_[key] = found;
    // This cannot add a duplicate: a font already in the list would have been returned by the loop
    // above.
    if (found) fallbacks_[{family, style}].push_back(found);
    return found;
}

Font* FontLibrary::FindFallback(const std::string& family, FontStyle style, char32_t codepoint) {
    FcPattern* pattern = StylePattern(family, style);
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, codepoint);
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcResult result;
    // Untrimmed, the list keeps fonts that add no new characters; the best match for the style
    // comes first.
    FcFontSet* candidates = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    FcCharSetDestroy(wanted);
    Font* found = nullptr;
    for (int i = 0; candidates && i < candidates->nfont && !found; ++i) {
        FcCharSet* charset = nullptr;
        if (FcPatternGetCharSet(candidates->fonts[i], FC_CHARSET, 0, &charset) != FcResultMatch ||
            !FcCharSetHasChar(charset, codepoint)) {
            continue;
        }
        std::string file;
        int index = 0;
        if (!FileOf(candidates->fonts[i], file, index)) continue;
        try {
            Font& font = Load(file, index);
            // The opened face has the last word, since fontconfig's charset is a separate record.
            if (font.HasCharacter(codepoint)) found = &font;
        } catch (const std::runtime_error&) {
            // An unreadable font file is skipped; the next candidate may serve.
        }
    }
    if (candidates) FcFontSetDestroy(candidates);
    return found;
}

}  // namespace engine
