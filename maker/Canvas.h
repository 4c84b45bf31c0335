#pragma once

#include <cstdint>

#include "maker/QuestionPicture.h"

// Drawing on an RgbImage: the few shapes of a question picture. Everything is in whole pixels
// and integer arithmetic, so that every computer draws the same pixels.

struct Rgb {
    std::uint8_t r, g, b;
};

struct Box {
    int x, y, width, height;
};

class Canvas {
  public:
    Canvas(int width, int height, Rgb background);

    void Fill(Box box, Rgb colour);
    // A filled box whose corners are rounded with `radius`, the edge smoothed.
    void FillRounded(Box box, int radius, Rgb colour);
    // Mixes `colour` into the pixel by `coverage` (0: untouched, 255: the colour).
    void Blend(int x, int y, Rgb colour, int coverage);
    // The picture scaled to `box` (each pixel the mean of the pixels it covers).
    void DrawScaled(const RgbImage& picture, Box box);

    const RgbImage& Image() const { return image_; }
    RgbImage Take() { return std::move(image_); }

  private:
    RgbImage image_;
};
