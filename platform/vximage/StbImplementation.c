// The one translation unit that compiles stb_image and stb_image_resize. The size limit keeps a
// forged header from asking for a huge allocation. The game's pictures (album art, backgrounds,
// highways, icons, screenshots) are PNG or JPEG, so the decoders of other formats, which outside
// files could reach too, are left out.
#define STBI_MAX_DIMENSIONS 16384
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmisleading-indentation"
#pragma GCC diagnostic ignored "-Wtype-limits"
#include <stb_image.h>
#include <stb_image_resize.h>
#pragma GCC diagnostic pop
