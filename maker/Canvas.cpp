/*
 * Draws into an RGB byte buffer, three bytes per pixel, row after row. The drawing methods write
 * pixels through Blend, which clips and mixes, so a shape may hang over the edge of the image. The
 * constructor sizes the buffer and paints the background, and later shapes cover earlier ones in
 * the order of the calls.
 */
#include "maker/Canvas.h"

#include <algorithm>

Canvas::Canvas(int width, int height, Rgb background) {
    image_.width = width;
    image_.height = height;
    image_.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    Fill({0, 0, width, height}, background);
}

// The loop limits are cut to the image first, so a large box costs no more than the pixels it
// really covers.
void Canvas::Fill(Box box, Rgb colour) {
    for (int y = std::max(0, box.y); y < std::min(image_.height, box.y + box.height); ++y) {
        for (int x = std::max(0, box.x); x < std::min(image_.width, box.x + box.width); ++x) {
            Blend(x, y, colour, 255);
        }
    }
}

// Pixels outside the image are dropped and coverage above 255 counts as 255. FillRounded and
// DrawScaled rely on this, since they don't clip their own boxes.
void Canvas::Blend(int x, int y, Rgb colour, int coverage) {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height || coverage <= 0) {
        return;
    }
    coverage = std::min(coverage, 255);
    std::uint8_t* pixel =
        &image_.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image_.width) +
                        static_cast<size_t>(x)) *
                       3];
    // Adding 127 before the division rounds to the nearest value: 200 under 100 at coverage 64
    // gives (38200 + 6400 + 127) / 255 = 175.
    const auto mix = [coverage](std::uint8_t under, std::uint8_t over) {
        return static_cast<std::uint8_t>((under * (255 - coverage) + over * coverage + 127) / 255);
    };
    pixel[0] = mix(pixel[0], colour.r);
    pixel[1] = mix(pixel[1], colour.g);
    pixel[2] = mix(pixel[2], colour.b);
}

void Canvas::FillRounded(Box box, int radius, Rgb colour) {
    // Each pixel of a corner is sampled 4 × 4 times against the corner's circle.
    constexpr int kSamples = 4;
    for (int y = box.y; y < box.y + box.height; ++y) {
        for (int x = box.x; x < box.x + box.width; ++x) {
            // The nearest point of the box shrunk by the radius. The box must be at least 2 *
            // radius + 1 wide and high, or the lower limit of clamp passes the upper one.
            const int cx = std::clamp(x, box.x + radius, box.x + box.width - 1 - radius);
            const int cy = std::clamp(y, box.y + radius, box.y + box.height - 1 - radius);
            if (cx == x || cy == y) {
                Blend(x, y, colour, 255);
                continue;
            }
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // In quarters of a pixel, from the centre of the corner's circle.
                    const int dx = (x - cx) * 2 * kSamples + 2 * sx + 1 - kSamples;
                    const int dy = (y - cy) * 2 * kSamples + 2 * sy + 1 - kSamples;
                    const int r = (2 * radius + 1) * kSamples;
                    inside += dx * dx + dy * dy <= r * r ? 1 : 0;
                }
            }
            Blend(x, y, colour, inside * 255 / (kSamples * kSamples));
        }
    }
}

void Canvas::DrawScaled(const RgbImage& picture, Box box) {
    if (picture.width <= 0 || picture.height <= 0 || box.width <= 0 || box.height <= 0) {
        return;
    }
    for (int y = 0; y < box.height; ++y) {
        const int top = y * picture.height / box.height;
        // At least one source row is taken, so enlarging repeats rows instead of dividing by zero.
        // Shrinking 3 rows to 2 takes row 0, then rows 1 and 2.
        const int bottom = std::max(top + 1, (y + 1) * picture.height / box.height);
        for (int x = 0; x < box.width; ++x) {
            const int left = x * picture.width / box.width;
            const int right = std::max(left + 1, (x + 1) * picture.width / box.width);
            long sum[3] = {0, 0, 0};
            for (int sy = top; sy < bottom; ++sy) {
                for (int sx = left; sx < right; ++sx) {
                    const std::uint8_t* p =
                        &picture
                             .pixels[(static_cast<size_t>(sy) * static_cast<size_t>(picture.width) +
                                      static_cast<size_t>(sx)) *
                                     3];
                    sum[0] += p[0];
                    sum[1] += p[1];
                    sum[2] += p[2];
                }
            }
            const long count = static_cast<long>(bottom - top) * (right - left);
            const auto mean = [count](long total) {
                return static_cast<std::uint8_t>((total + count / 2) / count);
            };
            Blend(box.x + x, box.y + y, {mean(sum[0]), mean(sum[1]), mean(sum[2])}, 255);
        }
    }
}
