#pragma once
// One font file opened with FreeType, with a HarfBuzz font over the same face for shaping.
#include <cstdint>
#include <filesystem>
#include <memory>

typedef struct FT_FaceRec_* FT_Face;
typedef struct hb_font_t hb_font_t;

namespace engine {

class Font {
public:
    // Throws std::runtime_error when the file cannot be opened as a font.
    Font(const std::filesystem::path& file, int faceIndex);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::filesystem::path& file() const { return file_; }
    bool HasCharacter(char32_t codepoint) const;
    // Sets the pixel size used by shaping and rasterising until the next call.
    void SetPixelSize(int pixels);
    int pixelSize() const { return pixelSize_; }
    // Metrics at the current pixel size, in pixels.
    float Ascender() const;
    float Descender() const;  // negative below the baseline
    float LineHeight() const;

    FT_Face face() const { return face_; }
    hb_font_t* shaper() const { return shaper_; }

private:
    std::filesystem::path file_;
    FT_Face face_ = nullptr;
    hb_font_t* shaper_ = nullptr;
    int pixelSize_ = 0;
};

}  // namespace engine
