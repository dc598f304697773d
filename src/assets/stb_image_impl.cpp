// The one translation unit that compiles stb_image, limited to the formats the game carries
// (JPEG, BMP, PNG) and reading only from memory. Without SIMD: the scalar paths are the same
// on every platform, so a picture decodes to the same bytes on every system the game runs on.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_NO_SIMD
#include <stb_image.h>
