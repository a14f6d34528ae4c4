/*
 * Opens a font file as a FreeType face and a HarfBuzz font over that same face, so a size change
 * has to reach both.
 */
#include "text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>

#include <stdexcept>

#include "text/FontLibrary.h"

namespace engine {

Font::Font(const std::filesystem::path& file, int faceIndex) : file_(file) {
    if (FT_New_Face(FontLibrary::Instance().freetype(), file.c_str(), faceIndex, &face_) != 0) {
        face_ = nullptr;
        throw std::runtime_error("Cannot open font " + file.string());
    }
    // Sized before the shaper exists, so HarfBuzz picks up a face that already has a size.
    SetPixelSize(32);
    shaper_ = hb_ft_font_create_referenced(face_);
}

Font::~Font() {
    if (shaper_) hb_font_destroy(shaper_);
    if (face_) FT_Done_Face(face_);
}

bool Font::HasCharacter(char32_t codepoint) const { return FT_Get_Char_Index(face_, codepoint) != 0; }

void Font::SetPixelSize(int pixels) {
    if (pixels == pixelSize_) return;
    pixelSize_ = pixels;
    if (FT_IS_SCALABLE(face_)) {
        FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixels));
    } else if (face_->num_fixed_sizes > 0) {
        FT_Select_Size(face_, 0);  // bitmap-only fonts offer fixed strikes
    }
    // HarfBuzz keeps its own scale taken from the face, which would stay at the old size without
    // this.
    if (shaper_) hb_ft_font_changed(shaper_);
}

// FreeType gives these in 1/64 pixel: 1856 is 29.0.
float Font::Ascender() const { return static_cast<float>(face_->size->metrics.ascender) / 64.0f; }
float Font::Descender() const { return static_cast<float>(face_->size->metrics.descender) / 64.0f; }
float Font::LineHeight() const { return static_cast<float>(face_->size->metrics.height) / 64.0f; }

}  // namespace engine
