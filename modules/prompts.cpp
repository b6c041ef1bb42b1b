// The shared prompts: press-any-key lines, the yes/no question and row clearing.
#include "modules/prompts.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "console/console.h"
#include "modules/keys.h"
#include "modules/toolkit_state.h"

namespace {

constexpr std::string_view ArenaAnyKeyText = "< Press any <KEY> to continue > ";
constexpr std::string_view MarbleAnyKeyText = " < Press any <KEY> to continue > ";
constexpr std::string_view AnyKeyOrExitText = "<Press any <KEY> to continue or <X>it>";
constexpr std::string_view DefaultYesTail = " (Y/n)?   ";
constexpr std::string_view DefaultNoTail = " (y/N)?   ";

void BlankPromptRow(int row, int width, bool hide) {
  if (hide) {
    MoveCursor(row, 1, 0);
  } else {
    MoveCursor(row, 1);
  }
  PrintText(std::string(static_cast<std::size_t>(std::max(width, 0)), ' '));
}

std::string WaitForAnyKey() {
  std::string keyText;
  while (keyText.empty()) keyText = ReadKey();
  return keyText;
}

// The arena forms: the prompt row blanked over `width` columns (widened to fit the text), the
// text centred, a key awaited, the row blanked in 7 on 0 and the cursor put back, hidden.
void ArenaAnyKey(std::string_view text, std::string& keyText, std::int16_t row, std::int16_t& width,
                 bool exitForm) {
  const auto length = static_cast<std::int16_t>(text.size());
  if (width < length) width = static_cast<std::int16_t>(length + 3);
  const int savedRow = CursorRow();
  const int savedColumn = CursorColumn();
  BlankPromptRow(row, width, true);
  // Halves go to the even neighbour, as in every conversion of a real to a whole number.
  const auto column = static_cast<int>(std::lrint((width - length) / 2.0 + 1));
  MoveCursor(row, column);
  PrintText(text);
  keyText = WaitForAnyKey();
  if (exitForm && keyText == "x") keyText = "X";
  SetColour(7, 0);
  BlankPromptRow(row, width, !exitForm);
  MoveCursor(savedRow, savedColumn, 0);
}

void MarbleAnyKey(std::string& keyText, std::int16_t row, std::int16_t width) {
  const int savedRow = CursorRow();
  const int savedColumn = CursorColumn();
  BlankPromptRow(row, width, true);
  MoveCursor(row, width == 80 ? 24 : 4);
  PrintText(MarbleAnyKeyText);
  do {
    PollKey(keyText, toolkit::state.marbleKeyCode, toolkit::state.marbleKeyLetter,
            toolkit::state.marbleKeyDigit);
  } while (toolkit::state.marbleKeyCode == 0);
  SetColour(Keep, 0);
  BlankPromptRow(row, width, true);
  MoveCursor(savedRow, savedColumn, 0);
}

// Prints the question's tail and puts the visible cursor on its second blank after the "?".
void ShowQuestionTail(std::string_view tail) {
  PrintText(tail);
  const int column = CursorWrapPending() ? TextColumns() + 1 : CursorColumn();
  MoveCursor(CursorRow(), std::max(column - 2, 1), 1);
}

bool Answered(std::int16_t keyLetter, std::int16_t keyCode) {
  return keyLetter == 78 || keyLetter == 89 || keyCode == 13 || keyCode == 27;
}

// The answer becomes the key letter's character and, when it is Y or N, is echoed.
void FinishAnswer(std::string& keyText, std::int16_t keyLetter, std::int16_t keyCode) {
  keyText = std::string(1, static_cast<char>(keyLetter));
  if (keyCode > 27) PrintText(keyText);
}

void ArenaYesNo(std::string& keyText, std::int16_t& keyLetter, std::int16_t& keyCode) {
  ShowQuestionTail(DefaultYesTail);
  do {
    keyText = ReadKey();
    keyCode = 0;
    keyLetter = 0;
    if (keyText.size() == 1) {
      keyCode = KeyCodeOf(keyText);
      keyLetter =
          keyCode >= 97 && keyCode <= 122 ? static_cast<std::int16_t>(keyCode - 32) : keyCode;
    }
  } while (!Answered(keyLetter, keyCode));
  FinishAnswer(keyText, keyLetter, keyCode);
}

void MarbleYesNo(std::string& keyText, std::int16_t& keyLetter, std::int16_t& keyCode) {
  ShowQuestionTail(keyText == "N" ? DefaultNoTail : DefaultYesTail);
  do {
    PollKey(keyText, keyCode, keyLetter, toolkit::state.marbleKeyDigit);
  } while (!Answered(keyLetter, keyCode));
  FinishAnswer(keyText, keyLetter, keyCode);
}

}  // namespace

void PressAnyKey(PromptForm form, std::string& keyText, std::int16_t& row, std::int16_t& width) {
  if (form == PromptForm::Arena) {
    ArenaAnyKey(ArenaAnyKeyText, keyText, row, width, false);
  } else {
    MarbleAnyKey(keyText, row, width);
  }
}

void PressAnyKeyOrExit(std::string& keyText, std::int16_t& row, std::int16_t& width) {
  ArenaAnyKey(AnyKeyOrExitText, keyText, row, width, true);
}

void AskYesNo(PromptForm form, std::string& keyText, std::int16_t& keyLetter,
              std::int16_t& keyCode) {
  if (form == PromptForm::Arena) {
    ArenaYesNo(keyText, keyLetter, keyCode);
  } else {
    MarbleYesNo(keyText, keyLetter, keyCode);
  }
}

void ClearToLineEnd() {
  const int row = CursorRow();
  const int column = CursorColumn();
  // A cursor waiting after the last column reads column 1; placing it there first keeps the
  // blanks on this row instead of wrapping them onto the next one.
  MoveCursor(row, column);
  const std::uint8_t attribute = AttributeUnderCursor();
  const int savedForeground = ForegroundColour();
  const int savedBackground = BackgroundColour();
  const int blink = (attribute & 0x80) != 0 ? 16 : 0;
  SetColour((attribute & 15) + blink, (attribute >> 4) & 7);
  PrintText(std::string(static_cast<std::size_t>(TextColumns() - column + 1), ' '));
  SetColour(savedForeground, savedBackground);
  MoveCursor(row, column);
}

void ClearStatusRow(const std::int16_t& screenWidth) {
  SetColour(15, 0);
  MoveCursor(25, 1, 0);
  PrintText(std::string(static_cast<std::size_t>(std::max<int>(screenWidth, 0)), ' '));
}
