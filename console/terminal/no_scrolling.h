// Keeps ncurses from moving lines with the terminal's scrolling and line insert/delete
// sequences: its guesses at moved lines cost whole-region redraws on a game screen whose rows
// never move, where plain cell updates stay small. ncurses decides this from the terminal entry
// when the screen starts, so the entry it reads is a copy without those capabilities.
#pragma once

#include <string>
#include <string_view>

// Strips the scrolling capabilities from a compiled terminfo entry (term(5): the legacy or the
// extended-number format); false when `entry` is no such entry.
bool DropScrollingCapabilities(std::string& entry);

// A copy of the entry of terminal `term` without them, in a folder of its own for TERMINFO
// while it lives; Folder() is empty when the entry could not be found or copied.
class EntryWithoutScrolling {
 public:
  explicit EntryWithoutScrolling(std::string_view term);
  ~EntryWithoutScrolling();
  EntryWithoutScrolling(const EntryWithoutScrolling&) = delete;
  EntryWithoutScrolling& operator=(const EntryWithoutScrolling&) = delete;

  const std::string& Folder() const { return folder_; }

 private:
  std::string folder_;
  std::string file_;
  std::string letterFolder_;
};
