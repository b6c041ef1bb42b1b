// ReadItem over any file: the reads of a plain-style line (text, text, number, as GORVANE.TOP
// is read), of quoted-style lines (text, number, number, text, as the score box is read) or
// any mix the input picks. A failed read leaves its variable as it was; a read item is a text
// without line ends of at most 4096 characters, or a finite single-precision number; and the
// channel ends in a failure that stays, never in a hang.
#include <cfloat>
#include <cmath>
#include <string>

#include "tests/fuzz/fuzz_support.h"

const std::vector<std::string_view> FuzzFloor = {"a number read", "a text read", "the end reached",
                                                 "a bad item refused"};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InputReader input{BytesOf(data, size)};
  const std::uint8_t order = input.Byte();
  PutScratch("ITEMS.TXT", input.rest);
  FreshConsole();
  SetFileFolder(ScratchFolder());
  SetErrorTrap(true);
  FUZZ_CHECK(OpenFile("ITEMS.TXT", FileMode::Reading) == Status::Ok);
  // Which reads, in turn: 0 a text, 1 a number.
  const char* plain = "001";
  const char* quoted = "0110";
  const int mix = order >> 2;
  Status last = Status::Ok;
  int reads = 0;
  for (; reads < 100000 && last == Status::Ok; ++reads) {
    const bool number = (order & 3) == 0   ? plain[reads % 3] == '1'
                        : (order & 3) == 1 ? quoted[reads % 4] == '1'
                                           : ((mix >> (reads % 6)) & 1) != 0;
    if (number) {
      float item = 12345.f;
      last = ReadItem(item);
      if (last == Status::Ok) {
        FUZZ_CHECK(std::isfinite(item) && std::fabs(item) <= FLT_MAX);
        FuzzReached("a number read");
      } else {
        FUZZ_CHECK(item == 12345.f);
      }
    } else {
      std::string item = "unchanged";
      last = ReadItem(item);
      if (last == Status::Ok) {
        FUZZ_CHECK(item.size() <= 4096);
        FUZZ_CHECK(item.find_first_of("\r\n") == std::string::npos);
        FuzzReached("a text read");
      } else {
        FUZZ_CHECK(item == "unchanged");
      }
    }
  }
  // Every byte read costs at least one byte of the file, so the reads end with it.
  FUZZ_CHECK(last != Status::Ok);
  FUZZ_CHECK(last == Status::InputPastEnd || last == Status::TypeMismatch ||
             last == Status::Overflow || last == Status::DeviceIOError);
  if (last == Status::InputPastEnd) FuzzReached("the end reached");
  if (last != Status::InputPastEnd) FuzzReached("a bad item refused");
  std::string after = "unchanged";
  const Status again = ReadItem(after);
  FUZZ_CHECK(again != Status::Ok || last == Status::TypeMismatch || last == Status::Overflow);
  FUZZ_CHECK(CloseFile() == Status::Ok);
  return 0;
}
