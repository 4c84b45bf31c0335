/*
 * Reads and writes picture files in memory through the stb libraries. Decoding gives packed RGB
 * rows with any transparency laid over white; encoding gathers the library's output in a byte
 * vector. Each JPEG written here carries a comment segment right after its start, and
 * IsDrawnPicture looks for those same bytes to tell a drawn picture from one made elsewhere.
 */
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <memory>
#include <string_view>

#include "maker/QuestionPicture.h"

namespace {

// A comment segment of a JPEG file (marker FF FE), right after its start (FF D8).
constexpr std::string_view kDrawnMark = "classroom-test: drawn from a question file";
// The file's start, the segment's marker and length, and the mark.
static_assert(kDrawnMarkLength >= 2 + 4 + kDrawnMark.size());
constexpr int kJpegQuality = 92;

// The bytes as the libraries take them: no more than they can count.
const stbi_uc* Data(std::string_view bytes) {
    return reinterpret_cast<const stbi_uc*>(bytes.data());
}
// The cap of 2^30 keeps the cast within int; of a longer input only that many bytes are looked at.
int Size(std::string_view bytes) {
    return static_cast<int>(std::min<size_t>(bytes.size(), 1u << 30));
}

// The write callback of stb, which may call it many times for one picture, so it appends and does
// not replace. `context` is the vector that the encoder below passed in.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// The length field counts its own two bytes but not the marker, high byte first. The mark has 42
// characters, so the length is 44, stored as 00 2C, and the whole segment takes 46 bytes.
std::vector<std::uint8_t> CommentSegment() {
    const size_t length = kDrawnMark.size() + 2;
    std::vector<std::uint8_t> segment(2 + length);
    segment[0] = 0xFF;
    segment[1] = 0xFE;
    segment[2] = static_cast<std::uint8_t>(length >> 8);
    segment[3] = static_cast<std::uint8_t>(length & 0xFF);
    std::copy(kDrawnMark.begin(), kDrawnMark.end(), segment.begin() + 4);
    return segment;
}

}  // namespace

// Reads only the header, so a size given here does not promise that the pixels can be decoded.
std::optional<PictureSize> ReadPictureSize(std::string_view bytes) {
    PictureSize size;
    int channels = 0;
    if (!stbi_info_from_memory(Data(bytes), Size(bytes), &size.width, &size.height, &channels)) {
        return std::nullopt;
    }
    return size;
}

std::optional<RgbImage> DecodePicture(std::string_view bytes) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The size is checked before decoding, so that a small file claiming huge dimensions does not
    // make the library allocate them. The product is taken in long long: 50000 by 50000 would
    // overflow int.
    if (!stbi_info_from_memory(Data(bytes), Size(bytes), &width, &height, &channels) ||
        static_cast<long long>(width) * height > kLargestPicturePixels) {
        return std::nullopt;
    }
    // A picture without transparency is decoded straight into its three colours.
    const bool transparent = channels == 2 || channels == 4;
    // Two channels are grey with alpha and four are colour with alpha. The library converts to the
    // count asked for, so grey without alpha also arrives as three colours.
    const int taken = transparent ? 4 : 3;
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(Data(bytes), Size(bytes), &width, &height, &channels, taken),
        stbi_image_free);
    if (!pixels) {
        return std::nullopt;
    }
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    RgbImage image{width, height, {}};
    if (!transparent) {
        image.pixels.assign(pixels.get(), pixels.get() + count * 3);
        return image;
    }
    image.pixels.resize(count * 3);
    // What is transparent shows the white of the question picture.
    for (size_t i = 0; i < count; ++i) {
        const stbi_uc* p = pixels.get() + i * 4;
        for (int c = 0; c < 3; ++c) {
            // Mixes the colour with white by its alpha; the 127 rounds to the nearest value. Black
            // at alpha 128 gives (0 + 255 * 127 + 127) / 255 = 127.
            image.pixels[i * 3 + static_cast<size_t>(c)] =
                static_cast<std::uint8_t>((p[c] * p[3] + 255 * (255 - p[3]) + 127) / 255);
        }
    }
    return image;
}

std::optional<RgbImage> DecodePicture(const std::vector<std::uint8_t>& bytes) {
    return DecodePicture(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<std::uint8_t> EncodeJpeg(const RgbImage& image) {
    std::vector<std::uint8_t> out;
    stbi_write_jpg_to_func(Append, &out, image.width, image.height, 3, image.pixels.data(),
                           kJpegQuality);
    // If the encoder wrote nothing there is no start to insert after, and the result stays empty.
    if (out.size() >= 2) {
        const std::vector<std::uint8_t> comment = CommentSegment();
        out.insert(out.begin() + 2, comment.begin(), comment.end());
    }
    return out;
}

// The comparison needs only the start of the file, 2 + 46 bytes, so a prefix of that length is
// enough. The size is tested first, which keeps the indexing and std::equal in range.
bool IsDrawnPicture(const std::vector<std::uint8_t>& jpeg) {
    const std::vector<std::uint8_t> comment = CommentSegment();
    return jpeg.size() >= 2 + comment.size() && jpeg[0] == 0xFF && jpeg[1] == 0xD8 &&
           std::equal(comment.begin(), comment.end(), jpeg.begin() + 2);
}

std::vector<std::uint8_t> EncodePng(const RgbImage& image) {
    std::vector<std::uint8_t> out;
    // The last argument is the length of a row in bytes: rows follow each other without padding.
    stbi_write_png_to_func(Append, &out, image.width, image.height, 3, image.pixels.data(),
                           image.width * 3);
    return out;
}
