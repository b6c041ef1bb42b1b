// Writing then reading back: lines of texts and numbers the input picks, in the plain or the
// quoted style, read back item by item as far as the style promises to keep them (numbers to
// seven digits, texts that hold nothing the style uses to mark items). Sometimes one step of
// the save is made to fail: then the save says so and the old file is there, whole. Either way
// no temporary is left, and one left by an earlier save that died is gone.
#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "console/files/file_faults.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr const char* OldContent = "OLD\r\n";

bool KeptByStyle(const FileItem& item, FileStyle style) {
  if (!item.isText) return std::fabs(item.number) <= FLT_MAX * (1 - 1e-6);
  const std::string& text = item.text;
  if (text.size() > 4000) return false;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 32 && byte != '\t') || c == '"' || byte == 26) return false;
  }
  if (style == FileStyle::Quoted) return true;
  // A plain text stands alone on its line and ends at a comma; leading blanks are skipped.
  return !text.empty() && text.find(',') == std::string::npos && text[0] != ' ' && text[0] != '\t';
}

bool SameNumber(float read, double written) {
  const double expected = static_cast<float>(written);
  return std::fabs(read - expected) <= 1e-6 * std::fabs(expected) || std::fabs(expected) < 1e-35;
}

}  // namespace

const std::vector<std::string_view> FuzzFloor = {"read back whole", "a save failed",
                                                 "a stale temporary removed"};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InputReader input{BytesOf(data, size)};
  const std::uint8_t setUp = input.Byte();
  const FileStyle style = (setUp & 1) != 0 ? FileStyle::Quoted : FileStyle::Plain;
  // Lines of up to four items; in the plain style a text is alone on its line.
  std::vector<std::vector<FileItem>> lines;
  while (!input.rest.empty() && lines.size() < 64) {
    std::vector<FileItem> line;
    const int count = 1 + input.Byte() % 4;
    for (int k = 0; k < count && !input.rest.empty(); ++k) {
      const std::uint8_t kind = input.Byte();
      if ((kind & 1) != 0) {
        if (style == FileStyle::Plain && !line.empty()) break;
        line.emplace_back(std::string(input.Take(kind >> 1)));
        if (style == FileStyle::Plain) break;
      } else {
        double number = 0;
        const std::string_view bits = input.Take(sizeof number);
        std::memcpy(&number, bits.data(), bits.size());
        if ((kind & 2) != 0) {  // often a whole score
          std::int16_t whole = 0;
          std::memcpy(&whole, bits.data(), std::min(bits.size(), sizeof whole));
          number = whole;
        }
        line.emplace_back(number);
      }
    }
    if (!line.empty()) lines.push_back(std::move(line));
  }

  PutScratch("ROUND.TXT", OldContent);
  const bool stale = (setUp & 2) != 0;
  if (stale) PutScratch(".ROUND.TXT.dead01", "left by a save that was killed");
  const int fault = (setUp >> 2) % 12;  // 0-5: none; then a step of the save fails
  const FileCall failing[] = {FileCall::CreateTemporary, FileCall::ChangeMode, FileCall::Write,
                              FileCall::Write,           FileCall::Sync,       FileCall::Rename};
  if (fault >= 6) {
    InjectFileFailure(failing[fault - 6], (setUp & 0x80) != 0 ? ENOSPC : EIO, fault == 9 ? 3 : 1);
  }

  FreshConsole();
  SetFileFolder(ScratchFolder());
  SetErrorTrap(true);
  Status saved = OpenFile("ROUND.TXT", FileMode::Writing);
  const bool begun = saved == Status::Ok;
  bool writable = true;  // every number finite
  for (const auto& line : lines) {
    for (const FileItem& item : line)
      writable = writable && (item.isText || std::isfinite(item.number));
    if (saved != Status::Ok) break;
    switch (line.size()) {  // WriteLine takes its items as a list
      case 1:
        saved = WriteLine({line[0]}, style);
        break;
      case 2:
        saved = WriteLine({line[0], line[1]}, style);
        break;
      case 3:
        saved = WriteLine({line[0], line[1], line[2]}, style);
        break;
      default:
        saved = WriteLine({line[0], line[1], line[2], line[3]}, style);
        break;
    }
  }
  const Status closed = CloseFile();
  if (saved == Status::Ok) saved = closed;
  ClearFileFailures();

  FUZZ_CHECK(ScratchEntries() == (begun || !stale ? 1 : 2));
  if (stale && begun) FuzzReached("a stale temporary removed");
  if (saved != Status::Ok) {
    FUZZ_CHECK(fault >= 6 || !writable);
    FUZZ_CHECK(ScratchContents("ROUND.TXT") == OldContent);
    FuzzReached("a save failed");
    std::remove((ScratchFolder() + "/.ROUND.TXT.dead01").c_str());
    return 0;
  }
  FUZZ_CHECK(writable);

  FUZZ_CHECK(OpenFile("ROUND.TXT", FileMode::Reading) == Status::Ok);
  for (const auto& line : lines) {
    for (const FileItem& item : line) {
      if (!KeptByStyle(item, style)) {
        CloseFile();  // what follows may read differently
        return 0;
      }
      if (item.isText) {
        std::string text;
        FUZZ_CHECK(ReadItem(text) == Status::Ok);
        FUZZ_CHECK(text == item.text);
      } else {
        float number = 0;
        FUZZ_CHECK(ReadItem(number) == Status::Ok);
        FUZZ_CHECK(SameNumber(number, item.number));
      }
    }
  }
  std::string more;
  FUZZ_CHECK(ReadItem(more) == Status::InputPastEnd);
  FuzzReached("read back whole");
  CloseFile();
  return 0;
}
