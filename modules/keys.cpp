// Key polling: turns ReadKey's texts into key codes, letters and digits.
#include "modules/keys.h"

#include "console/console.h"

// Turns one polled key text into a code, a letter and a digit, and can drain the waiting keys down
// to the last one. A single character gives its byte value; a two-character text gives 255 plus
// its second byte.
std::int16_t KeyCodeOf(const std::string& keyText) {
  if (keyText.empty()) return 0;
  const auto last = static_cast<unsigned char>(keyText.back());
  if (keyText.size() == 2) return static_cast<std::int16_t>(255 + last);
  return static_cast<std::int16_t>(last);
}

void PollKey(std::string& keyText, std::int16_t& keyCode, std::int16_t& keyLetter,
             std::int16_t& keyDigit) {
  keyText = ReadKey();
  if (keyText.empty()) {
    keyDigit = 0;
    keyCode = 0;
    keyLetter = 95;
    return;
  }
  keyCode = KeyCodeOf(keyText);
  if (keyText.size() == 2) {
    // The letter and digit keep their earlier values here, so only keyCode tells an extended key
    // from the character left in keyText.
    keyText = keyText.substr(1);
    return;
  }
  if (keyCode >= 48 && keyCode <= 57) keyDigit = static_cast<std::int16_t>(keyCode - 48);
  if (keyCode > 26) keyLetter = keyCode;
  if (keyLetter >= 97 && keyLetter <= 122) keyLetter = static_cast<std::int16_t>(keyLetter - 32);
}

void PollLastKey(std::string& keyText, std::int16_t& keyCode, std::int16_t& keyLetter,
                 std::int16_t& keyDigit) {
  std::string savedText;
  std::int16_t savedCode = 0;
  std::int16_t savedLetter = 0;
  std::int16_t savedDigit = 0;
  for (;;) {
    PollKey(keyText, keyCode, keyLetter, keyDigit);
    if (keyCode == 0) break;
    // Saved on each pass because the empty poll that ends the loop overwrites all four; with no
    // key waiting, the letter comes back as 0, not 95.
    savedText = keyText;
    savedCode = keyCode;
    savedLetter = keyLetter;
    savedDigit = keyDigit;
  }
  keyText = savedText;
  keyCode = savedCode;
  keyLetter = savedLetter;
  keyDigit = savedDigit;
}
