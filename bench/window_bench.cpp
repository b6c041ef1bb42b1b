// The window's full redraw, without a display: a 40-column text screen rasterised, composed with
// its cursor and scaled by the CPU onto a drawable of the benchmark's size, black bars first (as
// after a resize or fullscreen), and the scaling alone. The handing over to the display (SDL's
// copy to the X server) is not in it. Sizes: 1920 x 1080 (a sharp picture three device rows a
// frame row), 1280 x 720 (two) and 800 x 600 (uneven rows, no whole multiple fits).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "console/console.h"
#include "console/host/model.h"
#include "console/host/raster.h"
#include "console/window/frame_look.h"
#include "console/window/frame_scaler.h"
#include "console/window/view_scale.h"

namespace {

// A busy 40-column screen: every cell a glyph in its own colours, the cursor on row 12.
ConsoleModel BusyTextScreen() {
  ConsoleModel model;
  model.text.columns = 40;
  for (int row = 0; row < TextRows; ++row) {
    for (int column = 0; column < 40; ++column) {
      const int code = 33 + (row * 40 + column) % 200;
      model.text.cells[row][column] =
          Cell{static_cast<std::uint8_t>(code), MakeAttribute((row + column) % 15 + 1, row % 8)};
    }
  }
  model.cursor.row = 12;
  model.cursor.column = 20;
  return model;
}

struct Drawable {
  std::vector<std::uint32_t> pixels;
  DevicePixels target;
  PictureRect picture;
};

Drawable DrawableOf(int width, int height) {
  Drawable drawable;
  drawable.pixels.assign(static_cast<std::size_t>(width) * height, 0);
  drawable.target.pixels = reinterpret_cast<std::uint8_t*>(drawable.pixels.data());
  drawable.target.pitch = width * 4;
  drawable.target.width = width;
  drawable.target.height = height;
  drawable.picture = PlacePicture(width, height);
  return drawable;
}

constexpr FrameRegion WholeFrame{0, 0, FrameWidth - 1, FrameHeight - 1};

void WindowFullRedraw(benchmark::State& state) {
  const ConsoleModel model = BusyTextScreen();
  Drawable drawable =
      DrawableOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  FrameRasters rasters;
  std::vector<std::uint8_t> frame;
  for (auto _ : state) {
    const TimedLooks looks = TimedLooksOf(model);
    RasteriseLooks(model, looks, rasters);
    ComposeFrame(model, rasters, ShownPhasesAt(looks, 0), frame);
    std::fill(drawable.pixels.begin(), drawable.pixels.end(), 0);
    DrawFrameRegion(frame, WholeFrame, drawable.picture, drawable.target);
    benchmark::DoNotOptimize(drawable.pixels.data());
  }
}
BENCHMARK(WindowFullRedraw)
    ->Args({1920, 1080})
    ->Args({1280, 720})
    ->Args({800, 600})
    ->Unit(benchmark::kMicrosecond);

void WindowScaleWholeFrame(benchmark::State& state) {
  const ConsoleModel model = BusyTextScreen();
  Drawable drawable =
      DrawableOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  FrameRasters rasters;
  std::vector<std::uint8_t> frame;
  const TimedLooks looks = TimedLooksOf(model);
  RasteriseLooks(model, looks, rasters);
  ComposeFrame(model, rasters, ShownPhasesAt(looks, 0), frame);
  for (auto _ : state) {
    DrawFrameRegion(frame, WholeFrame, drawable.picture, drawable.target);
    benchmark::DoNotOptimize(drawable.pixels.data());
  }
}
BENCHMARK(WindowScaleWholeFrame)
    ->Args({1920, 1080})
    ->Args({1280, 720})
    ->Args({800, 600})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
