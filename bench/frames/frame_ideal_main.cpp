// frame_ideal: the bytes a simple diff encoder needs for the frames of a captured terminal
// stream (bench/pty_run -r), beside the bytes the program sent for them.
//
// Usage: frame_ideal [--show] [--size COLUMNSxROWS] STREAM <SPANS
// Each line of SPANS is "LABEL START END": a frame as the bytes START to END (END excluded) of
// STREAM, in the order of the stream, not overlapping. For each it prints
//   LABEL BYTES IDEAL CELLS BOTTOM_CELLS FIRST_ROW LAST_ROW FIRST_COLUMN LAST_COLUMN
// BYTES the program's, IDEAL the simple encoder's for the same changed cells: CELLS of them,
// BOTTOM_CELLS in the bottom row (a status row), the others in the rows and columns given
// (from 1; 0 when none changed above the bottom row). The size is 80x25 unless told.
// --show writes the simple encoder's bytes to standard error. Every figure is checked: the
// encoder's bytes, decoded from the frame's start, must give the frame's screen.
// A sequence it cannot follow ends it with status 1: a figure from a screen it did not
// understand would be wrong.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include "bench/frames/simple_encoder.h"
#include "bench/frames/stream_decoder.h"

namespace {

bool ReadFile(const char* path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return true;
}

int Refuse(const frames::StreamDecoder& decoder) {
  std::set<std::string> distinct(decoder.notUnderstood.begin(), decoder.notUnderstood.end());
  std::fprintf(stderr, "frame_ideal: %zu sequences not understood, so no figure:",
               decoder.notUnderstood.size());
  for (const std::string& s : distinct) std::fprintf(stderr, " %s", s.c_str());
  std::fprintf(stderr, "\n");
  return 1;
}

// The check of every figure: the simple encoder's bytes, decoded from the frame's start, give
// the frame's screen.
bool Reproduces(const frames::Screen& before, const std::string& bytes,
                const frames::Screen& after) {
  frames::StreamDecoder check = frames::NewDecoder(before.columns, before.rows);
  check.screen = before;
  frames::Decode(check, bytes);
  return check.notUnderstood.empty() && frames::CompareScreens(check.screen, after).cells == 0;
}

}  // namespace

int main(int argc, char** argv) {
  int columns = 80;
  int rows = 25;
  int first = 1;
  const bool show = argc > 1 && std::strcmp(argv[1], "--show") == 0;
  if (show) ++first;
  if (argc > first + 1 && std::strcmp(argv[first], "--size") == 0) {
    if (std::sscanf(argv[first + 1], "%dx%d", &columns, &rows) != 2 || columns < 1 || rows < 1) {
      std::fprintf(stderr, "frame_ideal: a size is COLUMNSxROWS, not %s\n", argv[first + 1]);
      return 2;
    }
    first += 2;
  }
  if (first + 1 != argc) {
    std::fprintf(stderr, "usage: frame_ideal [--show] [--size COLUMNSxROWS] STREAM <SPANS\n");
    return 2;
  }
  std::string stream;
  if (!ReadFile(argv[first], stream)) {
    std::fprintf(stderr, "frame_ideal: cannot read %s\n", argv[first]);
    return 2;
  }
  frames::StreamDecoder decoder = frames::NewDecoder(columns, rows);
  std::size_t done = 0;
  std::string label;
  std::size_t start = 0;
  std::size_t end = 0;
  while (std::cin >> label >> start >> end) {
    if (start < done || end < start || end > stream.size()) {
      std::fprintf(stderr, "frame_ideal: span %s (%zu to %zu) is out of order or past the end\n",
                   label.c_str(), start, end);
      return 2;
    }
    frames::Decode(decoder, std::string_view(stream).substr(done, start - done));
    const frames::Screen before = decoder.screen;
    frames::Decode(decoder, std::string_view(stream).substr(start, end - start));
    done = end;
    if (!decoder.notUnderstood.empty()) return Refuse(decoder);
    const frames::FrameChange change = frames::CompareScreens(before, decoder.screen);
    const std::string ideal = frames::EncodeChanges(before, decoder.screen);
    if (!Reproduces(before, ideal, decoder.screen)) {
      std::fprintf(stderr, "frame_ideal: the simple encoder's bytes for %s give another screen\n",
                   label.c_str());
      return 1;
    }
    if (show) std::fwrite(ideal.data(), 1, ideal.size(), stderr);
    std::printf("%s %zu %zu %d %d %d %d %d %d\n", label.c_str(), end - start, ideal.size(),
                change.cells, change.bottomCells, change.firstRow + 1, change.lastRow + 1,
                change.firstColumn + 1, change.lastColumn + 1);
  }
  return 0;
}
