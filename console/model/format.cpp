// PrintFormatted and FormatText: numbers and texts shaped by a template of digit positions,
// commas, decimals, trailing signs and text fields; everything else in a template is copied.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/private/runtime.h"

namespace {

// One piece of a template: literal characters, a number field or a text field.
struct Piece {
  enum Kind { Literal, Number, Text } kind = Literal;
  std::string literal;
  int integerPositions = 0;  // digit positions left of the point, commas included
  int decimals = 0;
  bool point = false;
  bool commas = false;
  bool trailingSign = false;
  int textWidth = 0;
};

char At(std::string_view t, std::size_t i) { return i < t.size() ? t[i] : '\0'; }

// A backslash, blanks and a backslash; returns the width, or 0 when `i` starts no text field.
int TextFieldWidth(std::string_view t, std::size_t i) {
  if (At(t, i) != '\\') return 0;
  std::size_t j = i + 1;
  while (At(t, j) == ' ') ++j;
  return At(t, j) == '\\' ? static_cast<int>(j - i + 1) : 0;
}

bool StartsNumberField(std::string_view t, std::size_t i) {
  return At(t, i) == '#' || (At(t, i) == '.' && At(t, i + 1) == '#');
}

// Reads the number field at `i`; a comma belongs to it only when more digit positions or the
// point follow, so a comma after a field stays a literal.
Piece NumberField(std::string_view t, std::size_t& i) {
  Piece field;
  field.kind = Piece::Number;
  for (;;) {
    if (At(t, i) == '#') {
      ++field.integerPositions;
      ++i;
      continue;
    }
    if (At(t, i) == ',' && field.integerPositions > 0) {
      std::size_t m = i;
      while (At(t, m) == ',') ++m;
      if (At(t, m) == '#' || (At(t, m) == '.' && At(t, m + 1) == '#')) {
        field.integerPositions += static_cast<int>(m - i);
        field.commas = true;
        i = m;
        continue;
      }
    }
    break;
  }
  if (At(t, i) == '.' && At(t, i + 1) == '#') {
    field.point = true;
    ++i;
    while (At(t, i) == '#') {
      ++field.decimals;
      ++i;
    }
  }
  if (At(t, i) == '-') {
    field.trailingSign = true;
    ++i;
  }
  return field;
}

std::vector<Piece> ParseTemplate(std::string_view t) {
  std::vector<Piece> pieces;
  auto addLiteral = [&pieces](char c) {
    if (pieces.empty() || pieces.back().kind != Piece::Literal) pieces.push_back(Piece{});
    pieces.back().literal += c;
  };
  std::size_t i = 0;
  while (i < t.size()) {
    if (const int width = TextFieldWidth(t, i); width > 0) {
      Piece field;
      field.kind = Piece::Text;
      field.textWidth = width;
      pieces.push_back(field);
      i += static_cast<std::size_t>(width);
    } else if (StartsNumberField(t, i)) {
      pieces.push_back(NumberField(t, i));
    } else {
      addLiteral(t[i]);
      ++i;
    }
  }
  return pieces;
}

// The pieces of a template, parsed once: the games print a handful of templates many times a
// round (a status line at every step and exchange). A few are kept, the oldest dropped first.
const std::vector<Piece>& PiecesOf(std::string_view t) {
  constexpr std::size_t Kept = 16;
  static std::vector<std::pair<std::string, std::vector<Piece>>> parsed;
  for (const auto& [text, pieces] : parsed) {
    if (text == t) return pieces;
  }
  if (parsed.size() >= Kept) parsed.erase(parsed.begin());
  parsed.emplace_back(std::string(t), ParseTemplate(t));
  return parsed.back().second;
}

// The decimal digits of a non-negative finite value: value = d1.d2d3... x 10^exponent.
// A whole number gives its exact digits: the shortest form of a large single-precision real
// would end in zeros it does not hold (123456792 would read 123456790). Any other value that
// is exactly a single-precision real uses that type's shortest form, so the games' reals
// format as the decimals they stand for (2.675 rather than 2.6749999...).
void DecimalDigits(double value, std::string& digits, int& exponent) {
  char buffer[400];  // the widest double, 1.8e308, written whole
  std::to_chars_result result{};
  if (value >= 1 && value == std::floor(value)) {
    // Below 2^53 every whole double is a whole long long: the integer's digits are the same.
    constexpr double ExactWhole = 9007199254740992.0;
    result =
        value < ExactWhole
            ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value))
            : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0);
    digits.assign(buffer, result.ptr);
    exponent = static_cast<int>(digits.size()) - 1;
    return;
  }
  const auto single = static_cast<float>(value);
  if (static_cast<double>(single) == value) {
    result = std::to_chars(buffer, buffer + sizeof buffer, single, std::chars_format::scientific);
  } else {
    result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  }
  const std::string text(buffer, result.ptr);
  const std::size_t e = text.find('e');
  digits.clear();
  for (std::size_t k = 0; k < e; ++k) {
    if (text[k] != '.') digits += text[k];
  }
  exponent = std::atoi(text.c_str() + e + 1);
}

void IncrementDecimal(std::string& digits) {
  for (std::size_t k = digits.size(); k-- > 0;) {
    if (digits[k] != '9') {
      ++digits[k];
      return;
    }
    digits[k] = '0';
  }
  digits.insert(digits.begin(), '1');
}

// The digits of round(value x 10^decimals), a half going away from zero.
std::string ScaledDigits(double magnitude, int decimals) {
  if (magnitude == 0) return "0";
  std::string digits;
  int exponent = 0;
  DecimalDigits(magnitude, digits, exponent);
  const long keep = static_cast<long>(exponent) + decimals + 1;
  std::string scaled;
  bool roundUp = false;
  if (keep >= static_cast<long>(digits.size())) {
    scaled = digits + std::string(static_cast<std::size_t>(keep) - digits.size(), '0');
  } else if (keep >= 0) {
    scaled = digits.substr(0, static_cast<std::size_t>(keep));
    roundUp = digits[static_cast<std::size_t>(keep)] >= '5';
  }
  if (roundUp) IncrementDecimal(scaled);
  const std::size_t first = scaled.find_first_not_of('0');
  return first == std::string::npos ? "0" : scaled.substr(first);
}

std::string GroupThousands(const std::string& digits) {
  std::string grouped;
  for (std::size_t k = 0; k < digits.size(); ++k) {
    if (k > 0 && (digits.size() - k) % 3 == 0) grouped += ',';
    grouped += digits[k];
  }
  return grouped;
}

std::string FormatNumber(double value, const Piece& field) {
  if (!std::isfinite(value)) return std::isnan(value) ? "%nan" : "%inf";
  std::string scaled = ScaledDigits(std::fabs(value), field.decimals);
  const bool negative = value < 0 && scaled != "0";
  const auto decimals = static_cast<std::size_t>(field.decimals);
  if (scaled.size() <= decimals) scaled.insert(0, decimals + 1 - scaled.size(), '0');
  std::string integerDigits = scaled.substr(0, scaled.size() - decimals);
  const std::string fraction = scaled.substr(scaled.size() - decimals);

  const std::string sign = negative && !field.trailingSign ? "-" : "";
  std::string integerText;
  int needed = static_cast<int>(sign.size());
  if (integerDigits != "0" || !field.point) {
    integerText = field.commas ? GroupThousands(integerDigits) : integerDigits;
    needed += static_cast<int>(integerText.size());
  } else if (needed < field.integerPositions) {
    integerText = "0";  // a zero integer part shows only when a position is free
    ++needed;
  }
  std::string body = sign + integerText;
  if (field.point) {
    body += '.';
    body += fraction;
  }
  if (field.trailingSign) body += negative ? "-" : " ";
  if (needed > field.integerPositions) return body.insert(0, 1, '%');
  return std::string(static_cast<std::size_t>(field.integerPositions - needed), ' ') + body;
}

std::string FitText(const std::string& text, int width) {
  std::string fitted = text.substr(0, static_cast<std::size_t>(width));
  fitted.resize(static_cast<std::size_t>(width), ' ');
  return fitted;
}

// Formats into `out` as far as the values allow; false with `status` and `detail` on a value
// that does not suit its field, or values for a template without fields.
bool Format(std::string_view formatTemplate, std::span<const FormatValue> values, std::string& out,
            Status& status, std::string& detail) {
  const std::vector<Piece>& pieces = PiecesOf(formatTemplate);
  bool hasField = false;
  for (const Piece& piece : pieces) hasField = hasField || piece.kind != Piece::Literal;
  if (!hasField && !values.empty()) {
    status = Status::IllegalFunctionCall;
    detail = "the template \"" + std::string(formatTemplate) + "\" has no field";
    return false;
  }
  std::size_t next = 0;
  for (const FormatValue& value : values) {
    while (pieces[next].kind == Piece::Literal) {
      out += pieces[next].literal;
      next = (next + 1) % pieces.size();
    }
    const Piece& field = pieces[next];
    next = (next + 1) % pieces.size();
    if ((field.kind == Piece::Text) != value.isText) {
      status = Status::TypeMismatch;
      detail = std::string(value.isText ? "a text" : "a number") + " for a " +
               (field.kind == Piece::Text ? "text" : "number") + " field of \"" +
               std::string(formatTemplate) + "\"";
      return false;
    }
    out += value.isText ? FitText(value.text, field.textWidth) : FormatNumber(value.number, field);
  }
  if (!values.empty() && next == 0) return true;  // the last value filled the last field
  for (std::size_t k = next; k < pieces.size() && pieces[k].kind == Piece::Literal; ++k) {
    out += pieces[k].literal;
  }
  return true;
}

}  // namespace

std::string FormatText(std::string_view formatTemplate, const std::vector<FormatValue>& values) {
  std::string out;
  Status status = Status::Ok;
  std::string detail;
  Format(formatTemplate, values, out, status, detail);
  return out;
}

Status PrintFormatted(std::string_view formatTemplate, std::initializer_list<FormatValue> values,
                      LineEnd lineEnd) {
  std::string out;
  Status status = Status::Ok;
  std::string detail;
  if (!Format(formatTemplate, {values.begin(), values.size()}, out, status, detail)) {
    return Fail(status, detail);
  }
  return PrintText(out, lineEnd);
}
