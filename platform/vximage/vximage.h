#pragma once
// Image decoding library with a plain C interface: decode from memory, resize into caller memory,
// convert to RGBA. Pixel rows are always top row first.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef enum VximagePixelLayout {
    VXIMAGE_RGBA = 0,
    VXIMAGE_RGB = 1,
    VXIMAGE_GREY = 2,
    VXIMAGE_GREY_ALPHA = 3,
} VximagePixelLayout;

typedef enum VximageLogLevel {
    VXIMAGE_LOG = 0,
    VXIMAGE_WARNING = 1,
    VXIMAGE_ERROR = 2,
} VximageLogLevel;

// One image: its size, layout and pixel memory. flag is 1 when the library allocated the pixel
// memory (vximage_destroy frees it) and 0 when the caller provides it.
typedef struct VximageImageInfo {
    int32_t width;
    int32_t height;
    int32_t layout;
    int32_t channels;
    uint8_t* data;
    int32_t size;
    uint8_t flag;
} VximageImageInfo;

typedef void (*VximageLogCallback)(const char* message);

// Decodes length bytes at data (PNG, JPEG, BMP, TGA, GIF's first frame). Returns nonzero on success;
// on failure the record is zeroed and an error message is reported.
int32_t vximage_load(VximageImageInfo* info, const uint8_t* data, int32_t length);
// Scales source into target->data, which must hold target->size bytes; target's width, height and
// channels say what to produce (channels must equal the source's). Returns nonzero on success.
int32_t vximage_resize(const VximageImageInfo* source, VximageImageInfo* target);
// Writes width * height RGBA pixels of the record to output. A record that does not describe its
// own memory consistently writes nothing and reports an error.
void vximage_copyto_rgba(const VximageImageInfo* info, uint8_t* output);
// Frees the pixel memory vximage_load allocated; records with caller memory are left alone.
void vximage_destroy(VximageImageInfo* info);

void vximage_logging_set_level(int32_t level);
void vximage_log_callback(VximageLogCallback callback);
void vximage_warning_callback(VximageLogCallback callback);
void vximage_error_callback(VximageLogCallback callback);

#ifdef __cplusplus
}
#endif
