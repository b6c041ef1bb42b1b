// The terminal entry without scrolling: ncurses reading the copy finds no way to scroll or move
// lines, and keeps every other capability; what is not a compiled entry is left alone.
#include "console/terminal/no_scrolling.h"

#include <curses.h>
#include <gtest/gtest.h>
#include <term.h>
#include <unistd.h>

#include <sys/stat.h>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// tigetstr's answer as a text: "absent" for none.
std::string Capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || reinterpret_cast<std::intptr_t>(value) == -1) return "absent";
  return value;
}

TEST(NoScrolling, NcursesReadsTheCopyWithoutLineMovesAndWithEverythingElse) {
  const char* term = "tmux-256color";
  ASSERT_EQ(setupterm(term, STDERR_FILENO, nullptr), OK) << "the terminfo entry is missing";
  const std::string cup = Capability("cup");
  const std::string sgr0 = Capability("sgr0");
  ASSERT_NE(Capability("csr"), "absent") << "the original can scroll";
  del_curterm(cur_term);
  std::string folder;
  {
    const EntryWithoutScrolling entry(term);
    folder = entry.Folder();
    ASSERT_FALSE(folder.empty());
    setenv("TERMINFO", folder.c_str(), 1);
    ASSERT_EQ(setupterm(term, STDERR_FILENO, nullptr), OK);
    unsetenv("TERMINFO");
    for (const char* name : {"csr", "ind", "ri", "indn", "rin", "il1", "dl1", "il", "dl"}) {
      EXPECT_EQ(Capability(name), "absent") << name;
    }
    EXPECT_EQ(Capability("cup"), cup);
    EXPECT_EQ(Capability("sgr0"), sgr0);
    del_curterm(cur_term);
  }
  struct stat info {};
  EXPECT_NE(stat(folder.c_str(), &info), 0) << "the copy's folder is removed with it";
}

TEST(NoScrolling, AnythingButACompiledEntryIsRefused) {
  for (std::string data : {std::string(), std::string("#!/bin/sh\n"), std::string(40, '\0')}) {
    const std::string before = data;
    EXPECT_FALSE(DropScrollingCapabilities(data));
    EXPECT_EQ(data, before);
  }
  EXPECT_TRUE(EntryWithoutScrolling("no-such-terminal-at-all").Folder().empty());
  EXPECT_TRUE(EntryWithoutScrolling("../t/tmux").Folder().empty());
}

}  // namespace
