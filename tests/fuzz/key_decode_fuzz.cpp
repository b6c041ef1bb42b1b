// The terminal's keys: any bytes typed at an xterm, escape sequences known and unknown, split
// UTF-8 and stray control bytes, go through ncurses as the terminal host sets it up and then
// through DecodeKey; every key that comes out is a key text the console takes (one character
// other than 0, or 0 and a scan code), and nothing typed is ever taken for a resize.
#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "console/terminal/escape_keys.h"
#include "console/terminal/key_decode.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// The pipe ncurses reads its keys from.
int keys[2];

// Bytes typed that ncurses has not read yet.
int Unread() {
  int unread = 0;
  if (::ioctl(keys[0], FIONREAD, &unread) != 0) std::abort();
  return unread;
}

int OpenScreen() {
  if (::pipe(keys) != 0) std::abort();
  ::setenv("TERM", "xterm", 1);
  std::setlocale(LC_ALL, "C.UTF-8");
  std::FILE* in = ::fdopen(keys[0], "r");
  std::FILE* out = std::fopen("/dev/null", "w");
  if (in == nullptr || out == nullptr || newterm(nullptr, out, in) == nullptr) std::abort();
  cbreak();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  set_escdelay(0);  // every byte of an input is there at once
  BindKnownEscapeSequences();
  return keys[1];
}

void CheckKey(const DecodedKey& decoded) {
  FUZZ_CHECK(decoded.action != KeyAction::Resize);
  if (decoded.action != KeyAction::Key) {
    FUZZ_CHECK(decoded.text.empty());
    FuzzReached("no key");
    return;
  }
  const std::string& key = decoded.text;
  FUZZ_CHECK(key.size() == 1 || key.size() == 2);
  FuzzReached(key.size() == 1 ? "a character" : "an extended key");
  FUZZ_CHECK(key.size() == 1 ? key[0] != '\0' : key[0] == '\0' && key[1] != '\0');
}

}  // namespace

const std::vector<std::string_view> FuzzFloor = {"a character", "an extended key", "no key"};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const int typing = OpenScreen();

  if (size == 0) return 0;
  // The first byte says whether the terminal speaks UTF-8; a pipe holds 64 KiB.
  const bool utf8 = (data[0] & 1) != 0;
  const std::string_view typed = BytesOf(data + 1, std::min<std::size_t>(size - 1, 60000));
  for (std::size_t done = 0; done < typed.size();) {
    const ssize_t wrote = ::write(typing, typed.data() + done, typed.size() - done);
    if (wrote <= 0) std::abort();
    done += static_cast<std::size_t>(wrote);
  }
  // As the terminal host reads: until ncurses answers ERR. A byte sequence that is no character
  // ends a round early with bytes still unread; the host then reads again at once, so each such
  // round must take some of them, or the host would spin.
  wint_t key = 0;
  std::size_t decoded = 0;
  for (int unread = Unread();;) {
    for (int status = get_wch(&key); status != ERR; status = get_wch(&key)) {
      CheckKey(DecodeKey(status == KEY_CODE_YES, key, utf8));
      FUZZ_CHECK(++decoded <= typed.size());  // every key takes at least one byte
    }
    const int left = Unread();
    if (left == 0) break;
    FUZZ_CHECK(left < unread);
    unread = left;
  }
  flushinp();  // a sequence ncurses holds back belongs to this input only
  return 0;
}
