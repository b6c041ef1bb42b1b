// The shared prompts. (Being written.)
#include "modules/prompts.h"

void PressAnyKey(PromptForm, std::string&, std::int16_t&, std::int16_t&) {}
void PressAnyKeyOrExit(std::string&, std::int16_t&, std::int16_t&) {}
void AskYesNo(PromptForm, std::string& keyText, std::int16_t&, std::int16_t& keyCode) {
  keyText = "\r";
  keyCode = 13;
}
void ClearToLineEnd() {}
void ClearStatusRow(const std::int16_t&) {}
