// The one translation unit that compiles stb_image, limited to the formats the game carries
// (JPEG, BMP, PNG) and reading only from memory. Its SIMD paths (SSE2 on x86, NEON on ARM)
// give the same bytes as its scalar one, which the browser build runs; a test decodes every
// embedded JPEG both ways. They halve the decoding time that start-up and level changes pay.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb_image.h>
