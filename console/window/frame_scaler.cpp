// CPU scaling of the frame into device pixels. Each axis maps device pixels to the frame pixels
// they show; a region of the frame is redrawn through the device pixels that show any of it.
#include "console/window/frame_scaler.h"

#include <algorithm>

#include "console/host/raster.h"

namespace {

// One axis of the picture: `device` pixels showing `frame` pixels.
struct Axis {
  int frame = 0;
  int device = 0;

  // The frame pixels device pixel `d` shows: the one under its centre when enlarging, those it
  // covers when shrinking.
  void Span(int d, int& first, int& last) const {
    if (device >= frame) {
      first = last = static_cast<int>((2LL * d + 1) * frame / (2LL * device));
    } else {
      first = static_cast<int>(static_cast<long long>(d) * frame / device);
      last = std::max(first, static_cast<int>(((d + 1LL) * frame - 1) / device));
    }
  }

  // Device pixels that show any of frame pixels [first, last], with a pixel to spare each side.
  void Covering(int first, int last, int& from, int& to) const {
    from = std::max(0, static_cast<int>(static_cast<long long>(first) * device / frame) - 1);
    to = std::min(device - 1, static_cast<int>((last + 1LL) * device / frame) + 1);
  }
};

std::uint32_t DevicePixel(const DevicePixels& target, int red, int green, int blue) {
  return (static_cast<std::uint32_t>(red) << target.redShift) |
         (static_cast<std::uint32_t>(green) << target.greenShift) |
         (static_cast<std::uint32_t>(blue) << target.blueShift);
}

// The average colour of frame pixels [x0, x1] x [y0, y1].
std::uint32_t Averaged(const std::vector<std::uint8_t>& rgb, int x0, int x1, int y0, int y1,
                       const DevicePixels& target) {
  int sums[3] = {0, 0, 0};
  for (int y = y0; y <= y1; ++y) {
    const std::uint8_t* pixel = &rgb[(static_cast<std::size_t>(y) * FrameWidth + x0) * 3];
    for (int x = x0; x <= x1; ++x, pixel += 3) {
      for (int c = 0; c < 3; ++c) sums[c] += pixel[c];
    }
  }
  const int count = (x1 - x0 + 1) * (y1 - y0 + 1);
  return DevicePixel(target, (sums[0] + count / 2) / count, (sums[1] + count / 2) / count,
                     (sums[2] + count / 2) / count);
}

// Device rows [y0, y1] and columns [x0, x1] of an enlarged picture: each frame row becomes
// device pixels once, and a device row that shows the frame row above it again is a copy.
void DrawEnlarged(const std::vector<std::uint8_t>& rgb, const Axis& across, const Axis& down,
                  int x0, int x1, int y0, int y1, const PictureRect& picture,
                  DevicePixels& target) {
  std::vector<int> columns(static_cast<std::size_t>(x1 - x0 + 1));
  int last = 0;
  for (int x = x0; x <= x1; ++x) across.Span(x, columns[x - x0], last);
  std::vector<std::uint32_t> frameRow(FrameWidth);
  const std::uint32_t* shownRow = nullptr;
  int shownFrameRow = -1;
  for (int y = y0; y <= y1; ++y) {
    int first = 0;
    down.Span(y, first, last);
    auto* row = reinterpret_cast<std::uint32_t*>(
                    target.pixels + static_cast<std::ptrdiff_t>(picture.y + y) * target.pitch) +
                picture.x;
    if (first == shownFrameRow) {
      std::copy(shownRow + x0, shownRow + x1 + 1, row + x0);
    } else {
      const std::uint8_t* pixel =
          &rgb[(static_cast<std::size_t>(first) * FrameWidth + columns.front()) * 3];
      for (int x = columns.front(); x <= columns.back(); ++x, pixel += 3) {
        frameRow[x] = DevicePixel(target, pixel[0], pixel[1], pixel[2]);
      }
      for (int x = x0; x <= x1; ++x) row[x] = frameRow[columns[x - x0]];
    }
    shownRow = row;
    shownFrameRow = first;
  }
}

}  // namespace

DeviceRect DrawFrameRegion(const std::vector<std::uint8_t>& rgb, FrameRegion region,
                           const PictureRect& picture, DevicePixels& target) {
  if (region.Empty() || picture.width <= 0 || picture.height <= 0) return {};
  const Axis across{FrameWidth, picture.width};
  const Axis down{FrameHeight, picture.height};
  int x0 = 0;
  int x1 = 0;
  int y0 = 0;
  int y1 = 0;
  across.Covering(region.left, region.right, x0, x1);
  down.Covering(region.top, region.bottom, y0, y1);
  const DeviceRect drawn{picture.x + x0, picture.y + y0, x1 - x0 + 1, y1 - y0 + 1};
  if (across.device >= across.frame && down.device >= down.frame) {
    DrawEnlarged(rgb, across, down, x0, x1, y0, y1, picture, target);
    return drawn;
  }
  // The frame columns each device column of the range shows, worked out once.
  std::vector<std::pair<int, int>> columns(static_cast<std::size_t>(x1 - x0 + 1));
  for (int x = x0; x <= x1; ++x) across.Span(x, columns[x - x0].first, columns[x - x0].second);
  for (int y = y0; y <= y1; ++y) {
    int first = 0;
    int last = 0;
    down.Span(y, first, last);
    auto* row = reinterpret_cast<std::uint32_t*>(
        target.pixels + static_cast<std::ptrdiff_t>(picture.y + y) * target.pitch);
    row += picture.x;
    for (int x = x0; x <= x1; ++x) {
      const auto& [left, right] = columns[x - x0];
      if (first == last && left == right) {
        const std::uint8_t* pixel = &rgb[(static_cast<std::size_t>(first) * FrameWidth + left) * 3];
        row[x] = DevicePixel(target, pixel[0], pixel[1], pixel[2]);
      } else {
        row[x] = Averaged(rgb, left, right, first, last, target);
      }
    }
  }
  return drawn;
}

std::vector<FrameRegion> ChangedRegions(const std::vector<std::uint8_t>& before,
                                        const std::vector<std::uint8_t>& now) {
  if (before.size() != now.size()) return {{0, 0, FrameWidth - 1, FrameHeight - 1}};
  std::vector<FrameRegion> regions;
  for (int band = 0; band < FrameHeight; band += CellHeightPixels) {
    FrameRegion changed{FrameWidth, band, -1, std::min(band + CellHeightPixels, FrameHeight) - 1};
    for (int y = changed.top; y <= changed.bottom; ++y) {
      const std::size_t start = static_cast<std::size_t>(y) * FrameWidth * 3;
      if (std::equal(before.begin() + start, before.begin() + start + FrameWidth * 3,
                     now.begin() + start)) {
        continue;
      }
      for (int x = 0; x < FrameWidth; ++x) {
        const std::size_t at = start + static_cast<std::size_t>(x) * 3;
        if (before[at] == now[at] && before[at + 1] == now[at + 1] &&
            before[at + 2] == now[at + 2]) {
          continue;
        }
        changed.left = std::min(changed.left, x);
        changed.right = std::max(changed.right, x);
      }
    }
    if (!changed.Empty()) regions.push_back(changed);
  }
  return regions;
}
