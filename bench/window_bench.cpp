// The window's full redraw at 1920 x 1080: a screen that differs everywhere from the one shown
// rasterised, composed, compared with the frame shown and scaled onto the window's pixels, as
// the window host presents a frame (a 40-column text screen and the graphics screen, two of
// each taken in turn). The copy to the display (SDL's surface update, the X server) is not in
// it: that is the display's work, measured by none of these.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "console/host/model.h"
#include "console/window/frame_look.h"
#include "console/window/frame_scaler.h"
#include "console/window/view_scale.h"

namespace {

constexpr int DeviceWidth = 1920;
constexpr int DeviceHeight = 1080;

std::uint32_t NextRandom(std::uint32_t& seed) {
  seed = seed * 1664525U + 1013904223U;
  return seed >> 8;
}

ConsoleModel TextScreen(std::uint32_t seed) {
  ConsoleModel model;
  model.graphics.palette = StandardPalette();
  model.text.columns = 40;
  for (auto& row : model.text.cells) {
    for (Cell& cell : row) {
      cell.character = static_cast<std::uint8_t>(NextRandom(seed));
      cell.attribute = MakeAttribute(static_cast<int>(NextRandom(seed) % 16),
                                     static_cast<int>(NextRandom(seed) % 8));
    }
  }
  return model;
}

ConsoleModel GraphicsScreen(std::uint32_t seed) {
  ConsoleModel model;
  model.mode = ScreenMode::Graphics;
  model.graphics.palette = StandardPalette();
  for (std::uint8_t& pixel : model.graphics.pixels) {
    pixel = static_cast<std::uint8_t>(NextRandom(seed) % 16);
  }
  return model;
}

void WindowFullRedraw(benchmark::State& state) {
  const bool graphics = state.range(0) != 0;
  const ConsoleModel screens[2] = {graphics ? GraphicsScreen(1) : TextScreen(1),
                                   graphics ? GraphicsScreen(2) : TextScreen(2)};
  std::vector<std::uint32_t> device(static_cast<std::size_t>(DeviceWidth) * DeviceHeight);
  DevicePixels target{reinterpret_cast<std::uint8_t*>(device.data()), DeviceWidth * 4, DeviceWidth,
                      DeviceHeight};
  const PictureRect picture = PlacePicture(DeviceWidth, DeviceHeight);
  FrameRasters rasters;
  std::vector<std::uint8_t> shown;
  std::vector<std::uint8_t> next;
  int turn = 0;
  for (auto _ : state) {
    const ConsoleModel& model = screens[turn++ & 1];
    const TimedLooks looks = TimedLooksOf(model);
    RasteriseLooks(model, looks, rasters);
    ComposeFrame(model, rasters, ShownPhasesAt(looks, 0), next);
    for (const FrameRegion& region : ChangedRegions(shown, next)) {
      DrawFrameRegion(next, region, picture, target);
    }
    shown.swap(next);
    benchmark::DoNotOptimize(device.data());
  }
}
BENCHMARK(WindowFullRedraw)->ArgName("graphics")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
