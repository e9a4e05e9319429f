#pragma once

#include "runtime/image.h"

namespace rt::test {

// An opaque picture whose colours change slowly, as JPEG likes.
Image smoothPicture(int width, int height);

// Every alpha from 0 to 255 with valid premultiplied colours, as cairo draws them.
Image translucentPicture(int width, int height);

// Mean absolute difference per colour channel; the pictures must have the same size.
double meanChannelError(const Image& a, const Image& b);

}  // namespace rt::test
