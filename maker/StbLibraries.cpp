// The one place where the single-header libraries' code is compiled. Their headers come from
// the system's include folder of the build, so the warnings of the project do not apply to
// that code; it is not ours to change.
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
// Only the two kinds of picture that a question may name are read.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_WRITE_NO_STDIO
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_truetype.h>
