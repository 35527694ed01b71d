// The shape of the 640x200 graphics screen as its monitor showed it, for
// everything that draws it on square pixels (the PNG and SVG files, the
// memorial's figures, the window).
//
// The monitor stretched the 640x200 pixels over a 4:3 tube, so a pixel is
// 2.4 times taller than wide. On square pixels the screen is a 640x480
// picture: every column on one picture column, every 5 screen rows on 12
// picture rows (2 or 3 each).
#pragma once

#include "console/framebuffer.h"

namespace console {

constexpr int kPictureWidth = kWidth;  // 640
constexpr int kPictureHeight = 480;

// How many times taller than wide a screen pixel is.
constexpr double kPixelAspect =
    (double(kPictureHeight) / kHeight) / (double(kPictureWidth) / kWidth);
static_assert(kPixelAspect == 2.4);

// The frame-buffer row shown on picture row y (0 to 479).
constexpr int screen_row_of_picture_row(int y) { return y * kHeight / kPictureHeight; }

}  // namespace console
