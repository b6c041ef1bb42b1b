// The prompts both games share: press-any-key lines, the yes/no question and row clearing.
#pragma once

#include <cstdint>
#include <string>

// Each game uses its own form of PressAnyKey and AskYesNo.
enum class PromptForm { Arena, Marble };

// Blanks `width` columns of `row`, shows the press-any-key text, waits for a key and blanks the
// row again; the cursor goes back where it was. The arena form may enlarge `width`.
void PressAnyKey(PromptForm form, std::string& keyText, std::int16_t& row, std::int16_t& width);
// The arena form with "<X>it": a key text "x" comes back as "X".
void PressAnyKeyOrExit(std::string& keyText, std::int16_t& row, std::int16_t& width);
// Prints " (Y/n)?   " (the marble form: " (y/N)?   " when keyText is "N" on entry) and waits
// for Y, N, Enter or Esc.
void AskYesNo(PromptForm form, std::string& keyText, std::int16_t& keyLetter,
              std::int16_t& keyCode);
// Blanks the current row from the cursor to the right edge in the attribute under the cursor.
void ClearToLineEnd();
// Blanks row 25 in 15 on 0 over `screenWidth` columns (the marble game's width setting).
void ClearStatusRow(const std::int16_t& screenWidth);
