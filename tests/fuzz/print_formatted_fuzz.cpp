// PrintFormatted and FormatText over any template and any values (every double, NaN and the
// infinities included, and texts of any bytes): no fault, the same text twice, and the cursor
// left on the screen.
#include <cstring>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_support.h"

const std::vector<std::string_view> FuzzFloor = {"printed", "a value refused",
                                                 "a number formatted"};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InputReader input{BytesOf(data, size)};
  const int count = input.Byte() % 8;
  std::vector<FormatValue> values;
  for (int k = 0; k < count; ++k) {
    const std::uint8_t kind = input.Byte();
    if (kind & 1) {
      values.emplace_back(std::string(input.Take(kind >> 3)));
    } else {
      double number = 0;
      const std::string_view bits = input.Take(sizeof number);
      std::memcpy(&number, bits.data(), bits.size());
      values.emplace_back(number);
    }
  }
  const std::string_view formatTemplate = input.rest;

  const std::string text = FormatText(formatTemplate, values);
  FUZZ_CHECK(FormatText(formatTemplate, values) == text);

  FreshConsole();
  SetErrorTrap(true);
  if (values.size() >= 2) SetTextWidth(40);
  const Status status = values.empty() ? PrintFormatted(formatTemplate, {}, LineEnd::Yes)
                                       : PrintFormatted(formatTemplate, {values[0]}, LineEnd::No);
  FUZZ_CHECK(status == Status::Ok || status == Status::IllegalFunctionCall ||
             status == Status::TypeMismatch);
  FuzzReached(status == Status::Ok ? "printed" : "a value refused");
  if (!values.empty() && !values[0].isText &&
      text.find_first_of("0123456789") != std::string::npos) {
    FuzzReached("a number formatted");
  }
  // The whole text, as PrintFormatted writes every value's output.
  FUZZ_CHECK(PrintText(text, LineEnd::No) == Status::Ok);
  FUZZ_CHECK(CursorRow() >= 1 && CursorRow() <= 25);
  FUZZ_CHECK(CursorColumn() >= 1 && CursorColumn() <= TextColumns());
  return 0;
}
