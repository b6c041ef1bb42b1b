// The recording reader over any text: read whole or in pieces cut anywhere, it gives the same
// recording or the same refusal; a recording it gives names files by plain names only, holds
// keys and screens in tick order with keys a host can hand over, and, written out again line by
// line, reads back to the same recording. The times of its ticks can always be said.
#include <algorithm>
#include <string>
#include <vector>

#include "console/files/file_names.h"
#include "console/replay/recording.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Lists are compared in order with the four-iterator form of std::equal, so two lists of different
// lengths are unequal and neither is read past its end. An end that is not known in either
// recording counts as equal whatever its other fields hold.
bool SameRecording(const Recording& a, const Recording& b) {
  auto sameFiles = [](const RecordedFile& x, const RecordedFile& y) {
    return x.name == y.name && x.present == y.present && x.bytes == y.bytes;
  };
  auto sameKeys = [](const RecordedKey& x, const RecordedKey& y) {
    return x.tick == y.tick && x.text == y.text;
  };
  auto sameScreens = [](const RecordedScreen& x, const RecordedScreen& y) {
    return x.tick == y.tick && x.checksum == y.checksum;
  };
  const RecordedStart& s = a.start;
  const RecordedStart& t = b.start;
  const RecordedDisplay& d = a.display;
  const RecordedDisplay& e = b.display;
  return a.program == b.program && a.version == b.version && s.year == t.year &&
         s.month == t.month && s.day == t.day && s.sinceMidnight_us == t.sinceMidnight_us &&
         d.text40 == e.text40 && d.text80 == e.text80 && d.palette == e.palette &&
         d.graphics == e.graphics && a.checkEveryTicks == b.checkEveryTicks &&
         std::equal(a.files.begin(), a.files.end(), b.files.begin(), b.files.end(), sameFiles) &&
         std::equal(a.keys.begin(), a.keys.end(), b.keys.begin(), b.keys.end(), sameKeys) &&
         std::equal(a.screens.begin(), a.screens.end(), b.screens.begin(), b.screens.end(),
                    sameScreens) &&
         a.end.known == b.end.known &&
         (!a.end.known || (a.end.tick == b.end.tick && a.end.waitsInTick == b.end.waitsInTick &&
                           a.end.finished == b.end.finished && a.end.checksum == b.end.checksum));
}

// The parts go out in a fixed order, with all keys before all screens even where their ticks
// interleave. The round trip at the end of the harness therefore also requires the reader to take
// a screen whose tick is earlier than that of the last key before it.
std::string Written(const Recording& recording) {
  std::string text = RecordingHeader(recording);
  for (const RecordedKey& key : recording.keys) text += KeyLine(key);
  for (const RecordedScreen& screen : recording.screens) text += ScreenLine(screen);
  if (recording.end.known) text += EndLine(recording.end);
  return text;
}

void CheckRecording(const Recording& recording) {
  for (const RecordedFile& file : recording.files) {
    FUZZ_CHECK(AcceptableFileName(file.name));
    // A file recorded as absent must carry no bytes; one that is present may still be empty.
    FUZZ_CHECK(file.present || file.bytes.empty());
    FuzzReached("a file");
  }
  auto byTick = [](const auto& a, const auto& b) { return a.tick < b.tick; };
  // The order is strict, so equal ticks pass: keys at ticks 5, 5 and 9 are in order, while 5, 9
  // and 5 are not.
  FUZZ_CHECK(std::is_sorted(recording.keys.begin(), recording.keys.end(), byTick));
  FUZZ_CHECK(std::is_sorted(recording.screens.begin(), recording.screens.end(), byTick));
  for (const RecordedKey& key : recording.keys) {
    FUZZ_CHECK(key.tick >= 0 && (key.text.size() == 1 || key.text.size() == 2));
    FUZZ_CHECK(!TickTime(key.tick).empty());
    FuzzReached("a key");
  }
  for (const RecordedScreen& screen : recording.screens) {
    FUZZ_CHECK(screen.tick >= 0 && !TickTime(screen.tick).empty());
    FuzzReached("a screen");
  }
  // This must hold even for a recording without a single screen.
  FUZZ_CHECK(recording.checkEveryTicks > 0);
  if (recording.end.known) {
    FUZZ_CHECK(recording.end.tick >= 0 && recording.end.waitsInTick >= 0);
    FuzzReached("an end");
  }
}

}  // namespace

// The replay main compares this list with the outcomes reached in both directions, so a text given
// to FuzzReached here must also stand in the list, letter for letter.
const std::vector<std::string_view> FuzzFloor = {"a recording read",
                                                 "a recording refused",
                                                 "a path refused",
                                                 "a file",
                                                 "a key",
                                                 "a screen",
                                                 "an end"};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = BytesOf(data, size);
  Recording whole;
  std::string wholeError;
  const bool read = ParseRecording(text, whole, wholeError);

  // The same bytes in pieces of 1 to 97 bytes, cut where the input itself says.
  RecordingReader reader;
  Recording pieces;
  std::string pieceError;
  bool taken = true;
  // Unsigned arithmetic wraps, so the cuts depend only on the size and bytes of the input, and a
  // failing input fails again at the same cuts.
  std::uint32_t cut = static_cast<std::uint32_t>(size) * 2654435761u;
  for (std::size_t at = 0; at < text.size() && taken;) {
    cut = cut * 1103515245u + 12345u + data[at];
    // The remainder is 0 to 96, so a piece has at least one byte and the loop moves on. The last
    // piece is cut to what is left: at byte 200 of 250, a draw of 80 gives 50.
    const std::size_t length = std::min<std::size_t>(1 + (cut >> 16) % 97, text.size() - at);
    taken = reader.Add(text.substr(at, length), pieceError);
    at += length;
  }
  // After a refused piece Finish is not called, so pieceError keeps the message of that refusal.
  // For an empty input the loop adds nothing and Finish alone decides.
  taken = taken && reader.Finish(pieces, pieceError);
  FUZZ_CHECK(taken == read);
  if (!read) {
    FUZZ_CHECK(!wholeError.empty() && pieceError == wholeError);
    // The outcome is picked by the wording of the message. If the reader's message loses these
    // words, "a path refused" is no longer reached and the floor check fails.
    FuzzReached(wholeError.find("never a path") != std::string::npos ? "a path refused"
                                                                     : "a recording refused");
    return 0;
  }
  FuzzReached("a recording read");
  FUZZ_CHECK(SameRecording(whole, pieces));
  CheckRecording(whole);

  Recording again;
  std::string againError;
  FUZZ_CHECK(ParseRecording(Written(whole), again, againError));
  FUZZ_CHECK(SameRecording(whole, again));
  return 0;
}
