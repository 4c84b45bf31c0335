#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <memory>
#include <string_view>

#include "maker/QuestionPicture.h"

namespace {

// A comment segment of a JPEG file (marker FF FE), right after its start (FF D8).
constexpr std::string_view kDrawnMark = "classroom-test: drawn from a question file";
constexpr int kJpegQuality = 92;
// A picture larger than this is refused rather than decoded into memory: 50 megapixels.
constexpr long long kLargestPicturePixels = 50'000'000;

void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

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

std::optional<RgbImage> DecodePicture(const std::vector<std::uint8_t>& bytes) {
    int width = 0;
    int height = 0;
    int channels = 0;
    const auto size = static_cast<int>(std::min<size_t>(bytes.size(), 1u << 30));
    if (!stbi_info_from_memory(bytes.data(), size, &width, &height, &channels) ||
        static_cast<long long>(width) * height > kLargestPicturePixels) {
        return std::nullopt;
    }
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) {
        return std::nullopt;
    }
    RgbImage image{width, height, {}};
    image.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    // What is transparent shows the white of the question picture.
    for (size_t i = 0; i < static_cast<size_t>(width) * static_cast<size_t>(height); ++i) {
        const stbi_uc* p = pixels.get() + i * 4;
        for (int c = 0; c < 3; ++c) {
            image.pixels[i * 3 + static_cast<size_t>(c)] =
                static_cast<std::uint8_t>((p[c] * p[3] + 255 * (255 - p[3]) + 127) / 255);
        }
    }
    return image;
}

std::vector<std::uint8_t> EncodeJpeg(const RgbImage& image) {
    std::vector<std::uint8_t> out;
    stbi_write_jpg_to_func(Append, &out, image.width, image.height, 3, image.pixels.data(),
                           kJpegQuality);
    if (out.size() >= 2) {
        const std::vector<std::uint8_t> comment = CommentSegment();
        out.insert(out.begin() + 2, comment.begin(), comment.end());
    }
    return out;
}

bool IsDrawnPicture(const std::vector<std::uint8_t>& jpeg) {
    const std::vector<std::uint8_t> comment = CommentSegment();
    return jpeg.size() >= 2 + comment.size() && jpeg[0] == 0xFF && jpeg[1] == 0xD8 &&
           std::equal(comment.begin(), comment.end(), jpeg.begin() + 2);
}

std::vector<std::uint8_t> EncodePng(const RgbImage& image) {
    std::vector<std::uint8_t> out;
    stbi_write_png_to_func(Append, &out, image.width, image.height, 3, image.pixels.data(),
                           image.width * 3);
    return out;
}
