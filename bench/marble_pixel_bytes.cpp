// The bytes of pelloran's board as terminal pictures, frame by frame as the terminal host sends
// them: the game played headless (its virtual clock, a fixed start), every graphics frame given
// to a picture view of each kind, and the bytes summed by what the frame belonged to:
//   board     the first board, whole
//   row       Ann's row rotation, from her key until the computer says "It's my turn!"
//   column    the same for a column rotation
//   ball      a ball's step: Ann's ball started into row A, frame by frame
//   computer  the computer's turn after each of Ann's rotations (its move, its balls' steps)
// for sixel and kitty at 1x and 2x, on cells of 10 x 20 pixels. Prints one line a figure:
//   pixel_bytes KIND PHASE min median max count
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "console/headless/headless_host.h"
#include "console/host/run.h"
#include "console/terminal/pixel_view.h"
#include "marble/entry.h"

namespace {

struct Counted {
  const char* name;
  PixelView view;
  std::map<std::string, std::vector<long>> phases;  // the bytes of each phase played
};

PixelView ViewOf(PixelProtocol protocol, int rows, int columns) {
  PixelView view;
  view.protocol = protocol;
  view.answers.cellWidth = 10;
  view.answers.cellHeight = 20;
  PictureFits(view, rows, columns);
  return view;
}

bool StatusSays(const ConsoleModel& model, const std::string& text) {
  std::string row;
  for (const Cell& cell : model.text.cells[TextRows - 1]) row += static_cast<char>(cell.character);
  return row.find(text) != std::string::npos;
}

struct CountingHost : HeadlessHost {
  using HeadlessHost::HeadlessHost;
  std::vector<Counted> counted;
  std::string phase = "setup";
  bool newPhase = false;

  void PumpInput(KeyQueue& keys) override {
    const std::size_t before = keys.keys.size();
    HeadlessHost::PumpInput(keys);
    if (keys.keys.size() == before) return;
    const char key = keys.keys.back().front();
    if (phase == "setup") return;
    const bool digit = key >= '0' && key <= '9';
    if (phase == "ball" && digit) return;  // the ball's column
    phase = key >= 'A' && key <= 'G' ? "row" : digit ? "column" : "ball";
    newPhase = true;
  }

  void Present(const ConsoleModel& model) override {
    HeadlessHost::Present(model);
    if (model.mode != ScreenMode::Graphics) return;
    if (phase == "setup") {
      phase = "board";
      newPhase = true;
    } else if ((phase == "row" || phase == "column") && !newPhase) {
      phase = "computer";  // the rotation is the frame after the key; the computer's turn follows
      newPhase = true;
    } else if (phase == "ball" && StatusSays(model, "select:")) {
      phase = "waiting";
    }
    for (Counted& each : counted) {
      std::string error;
      const long bytes = static_cast<long>(PictureBytes(each.view, model, false, error).size());
      std::vector<long>& sums = each.phases[phase];
      // A ball's frames are counted one by one; the other phases as one sum each.
      if (newPhase || phase == "ball" || sums.empty()) {
        if (bytes > 0 || phase != "ball") sums.push_back(bytes);
      } else {
        sums.back() += bytes;
      }
    }
    newPhase = false;
    if (phase == "board") phase = "waiting";
  }
};

void Print(const Counted& each, const std::string& phase) {
  const auto found = each.phases.find(phase);
  if (found == each.phases.end() || found->second.empty()) return;
  std::vector<long> values = found->second;
  std::sort(values.begin(), values.end());
  std::printf("pixel_bytes %s %s %ld %ld %ld %zu\n", each.name, phase.c_str(), values.front(),
              values[(values.size() - 1) / 2], values.back(), values.size());
}

}  // namespace

int main() {
  HeadlessOptions options;
  options.maxSeconds = 600;
  std::string error;
  // Rows from the bottom up and columns, as the terminal figures play them, then a ball.
  ParseKeyScript(
      "1 n \"Ann\" Enter Enter y y wait:20 G wait:20 5 wait:20 E wait:20 8 wait:20 "
      "C wait:20 2 wait:20 S 1 2 3 4 5 6 7 8 9 0 wait:30",
      options.keys, error);
  CountingHost host{options};
  host.counted = {{"sixel_1x", ViewOf(PixelProtocol::Sixel, 25, 80), {}},
                  {"sixel_2x", ViewOf(PixelProtocol::Sixel, 40, 140), {}},
                  {"kitty_1x", ViewOf(PixelProtocol::Kitty, 25, 80), {}},
                  {"kitty_2x", ViewOf(PixelProtocol::Kitty, 40, 140), {}}};
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "marble_pixel_bytes_scores";
  std::filesystem::create_directories(folder);
  std::filesystem::remove(folder / "PELLORAN.TOP");
  RunConsoleProgram(host, pelloran::RunPelloran, folder.string());
  std::filesystem::remove_all(folder);
  for (const Counted& each : host.counted) {
    for (const char* phase : {"board", "row", "column", "ball", "computer"}) Print(each, phase);
  }
  return 0;
}
