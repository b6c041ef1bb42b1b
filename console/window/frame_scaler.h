// The frame scaled onto the window's pixels by the CPU, a changed region at a time: a picture at
// least as large as the frame shows each device pixel as the frame pixel under its centre
// (nearest neighbour: sharp, every frame pixel on whole device pixels); a smaller one averages
// the frame pixels each device pixel covers.
#pragma once

#include <cstdint>
#include <vector>

#include "console/window/view_scale.h"

// A region of the frame, in frame pixels, both corners included.
struct FrameRegion {
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;
  bool Empty() const { return right < left || bottom < top; }
};

// Device pixels: 32 bits each, channels placed by the shifts (8 bits a channel).
struct DevicePixels {
  std::uint8_t* pixels = nullptr;
  int pitch = 0;  // bytes a row
  int width = 0;
  int height = 0;
  int redShift = 16;
  int greenShift = 8;
  int blueShift = 0;
};

// A rectangle of device pixels.
struct DeviceRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Draws the part of `picture` that shows `region` of the frame `rgb` (640 x 350, three bytes a
// pixel) into `target`; returns the device pixels it drew (possibly a little more than needed).
DeviceRect DrawFrameRegion(const std::vector<std::uint8_t>& rgb, FrameRegion region,
                           const PictureRect& picture, DevicePixels& target);

// The regions of the frame where `now` differs from `before`: one a band of text rows (14 pixel
// rows), as wide as the changes in it; all of it when `before` is empty.
std::vector<FrameRegion> ChangedRegions(const std::vector<std::uint8_t>& before,
                                        const std::vector<std::uint8_t>& now);
