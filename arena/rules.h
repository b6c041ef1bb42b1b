// The rules question and the three rules pages.
#pragma once

namespace gorvane {

// "Do you need to read the rules": Y or Enter shows the rules, any other answer skips them.
void AskAboutRules();
// The three pages; X at any pause leaves them at once.
void ShowRules();

}  // namespace gorvane
