// The hand-over of a key script read from a stream: its steps read as they are needed, and a
// stream that fails says why instead of ending the script quietly.
#include "console/headless/scripted_keys.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// A pipe holding `text`, its writing end closed: a stream that ends after it.
int StreamOf(const std::string& text) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  const bool written =
      ::write(fds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fds[1]);
  if (!written) {
    ::close(fds[0]);
    return -1;
  }
  return fds[0];
}

// The key handed over at the first key read after an empty one, with the wait between them at
// `now_us`; empty when no key is due.
std::string NextKey(ScriptedKeys& script, std::int64_t now_us) {
  KeyQueue keys;
  PumpScriptedKeys(script, keys, now_us);  // an empty read
  if (!ScriptedKeyDue(script, now_us)) return {};
  PumpScriptedKeys(script, keys, now_us);
  return keys.keys.empty() ? std::string() : keys.keys.front();
}

TEST(ScriptedKeys, TakesAStreamsKeysAndPausesAsTheyAreNeeded) {
  ScriptedKeys script;
  script.stream = StreamOf("a wait:1 b");
  ASSERT_GE(script.stream, 0);
  EXPECT_EQ(NextKey(script, 0), "a");
  EXPECT_EQ(NextKey(script, 999999), "") << "the pause has not passed";
  EXPECT_EQ(NextKey(script, 1000000), "b");
  EXPECT_FALSE(ScriptStepLeft(script));
  EXPECT_EQ(script.fault, ScriptFault::None);
  ::close(script.stream);
}

TEST(ScriptedKeys, AStreamThatFailsStopsTheScriptWithItsReason) {
  struct Case {
    const char* text;  // nullptr: a folder, which cannot be read as a stream
    ScriptFault fault;
    const char* said;
  };
  for (const Case c :
       {Case{"a Enterr", ScriptFault::Bad, "Enterr"}, Case{nullptr, ScriptFault::Unreadable, ""}}) {
    ScriptedKeys script;
    script.stream = c.text != nullptr ? StreamOf(c.text)
                                      : ::open(testing::TempDir().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(script.stream, 0);
    if (c.text != nullptr) {
      EXPECT_EQ(NextKey(script, 0), "a");
    }
    EXPECT_EQ(NextKey(script, 0), "");
    EXPECT_EQ(script.fault, c.fault) << (c.text != nullptr ? c.text : "a folder");
    EXPECT_FALSE(script.faultText.empty());
    EXPECT_NE(script.faultText.find(c.said), std::string::npos) << script.faultText;
    EXPECT_FALSE(ScriptStepLeft(script)) << "a stream that failed gives no more steps";
    ::close(script.stream);
  }
}

}  // namespace
