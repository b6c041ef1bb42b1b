// The cost of the graphics plane's flood fill and drawing, of reading music texts, and of
// rasterising the screen.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/headless/headless_host.h"
#include "console/host/raster.h"
#include "console/model/tone_music.h"

namespace {

// Times flood fills, circle drawing, music parsing and rasterising, with the setup kept outside
// the timed loops. The drawing and raster cases each hold a BenchConsole, which starts the console
// on a headless host in graphics mode and stops it on leaving; the music case needs none.
struct BenchConsole {
  BenchConsole() : host(HeadlessOptions{}) {
    StartConsole(host);
    SetScreenMode(ScreenMode::Graphics);
  }
  // The body runs before the members are destroyed, so the console stops while its host still
  // exists.
  ~BenchConsole() { StopConsole(); }
  HeadlessHost host;
};

void FloodFillWholeScreen(benchmark::State& state) {
  BenchConsole console;
  int fill = 1;
  for (auto _ : state) {
    FloodFill(320, 175, fill, 15);
    fill = fill == 1 ? 2 : 1;  // a different attribute each time, so every pass fills anew
  }
  state.SetItemsProcessed(state.iterations() * GraphicsWidth * GraphicsHeight);
}
BENCHMARK(FloodFillWholeScreen)->Unit(benchmark::kMicrosecond);

void FloodFillRingInside(benchmark::State& state) {
  BenchConsole console;
  DrawCircle(320, 175, 34, 12);
  for (auto _ : state) FloodFill(320, 175, 0, 12);
}
BENCHMARK(FloodFillRingInside)->Unit(benchmark::kMicrosecond);

void DrawRingWithOpening(benchmark::State& state) {
  BenchConsole console;
  for (auto _ : state) {
    // Each pass redraws both full circles first, closing the opening that the attribute 0 arcs cut
    // in the previous pass.
    DrawCircle(320, 175, 34, 9);
    DrawCircle(320, 175, 33, 9);
    DrawCircle(320, 175, 34, 0, 5.7831860, 0.5);
    DrawCircle(320, 175, 33, 0, 5.7831860, 0.5);
  }
}
BENCHMARK(DrawRingWithOpening)->Unit(benchmark::kMicrosecond);

void ParseLongMusicText(benchmark::State& state) {
  std::string text = "MB ML T220 ";
  // Whole phrases are appended, so the text can end somewhat past 10000 bytes; the throughput uses
  // its real size.
  while (text.size() < 10000) {
    text += "o3L8<G>CL16ECL8<G>ECL16ECL8<G>ECL16ECL8<G>CL4EC.. MN T150 o1 CDEFGAB o2 C#D-E F+G ";
  }
  std::vector<MusicSound> sounds;
  std::string fault;
  for (auto _ : state) {
    // A fresh state keeps one pass's octave, tempo and length from carrying into the next.
    MusicState music;
    sounds.clear();
    benchmark::DoNotOptimize(ParseMusicText(text, music, sounds, fault));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
  // The list is cleared every pass, so this counts one parse.
  state.counters["sounds"] = static_cast<double>(sounds.size());
}
BENCHMARK(ParseLongMusicText)->Unit(benchmark::kMicrosecond);

void RasteriseGraphicsScreen(benchmark::State& state) {
  BenchConsole console;
  DrawCircle(320, 175, 100, 12);
  std::vector<std::uint8_t> rgb;
  for (auto _ : state) RasteriseScreen(Model(), true, rgb);
}
BENCHMARK(RasteriseGraphicsScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
