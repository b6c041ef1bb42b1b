// The start-up question and its answers. Device attributes go last: terminals answer in order,
// so once they are in, every other answer the terminal gives is in too.
#include "console/terminal/terminal_query.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <vector>

namespace {

// One escape sequence of the answers: ESC [ then an optional private mark, numbers split by
// ';', and a final byte.
struct ControlAnswer {
  char mark = 0;  // '?' or 0
  std::vector<int> numbers;
  char final = 0;
  std::size_t end = 0;  // just after it in the bytes
};

// The control sequence beginning at `at` (after its ESC [), or one with no final byte when the
// bytes end or break off first.
ControlAnswer ReadControl(std::string_view bytes, std::size_t at) {
  ControlAnswer answer;
  if (at < bytes.size() && (bytes[at] == '?' || bytes[at] == '>')) answer.mark = bytes[at++];
  int number = -1;
  for (; at < bytes.size(); ++at) {
    const char c = bytes[at];
    if (c >= '0' && c <= '9') {
      number = (number < 0 ? 0 : number) * 10 + (c - '0');
      if (number > 1000000) return {};
    } else if (c == ';') {
      answer.numbers.push_back(number < 0 ? 0 : number);
      number = -1;
    } else if (c >= 0x40 && c <= 0x7E) {
      if (number >= 0) answer.numbers.push_back(number);
      answer.final = c;
      answer.end = at + 1;
      return answer;
    } else {
      return {};
    }
  }
  return {};
}

void TakeControl(const ControlAnswer& answer, TerminalAnswers& answers) {
  const std::vector<int>& n = answer.numbers;
  if (answer.mark == '?' && answer.final == 'c') {
    answers.attributes = true;
    // The first number is the terminal's class; the rest are what it offers.
    for (std::size_t i = 1; i < n.size(); ++i) answers.sixel = answers.sixel || n[i] == 4;
  } else if (answer.mark == '?' && answer.final == 'S') {
    // Sixel geometry (2), success (0), width, height; any other shape says nothing.
    if (n.size() == 4 && n[0] == 2 && n[1] == 0 && n[2] > 0 && n[3] > 0) {
      answers.largestWidth = n[2];
      answers.largestHeight = n[3];
    }
  } else if (answer.mark == 0 && answer.final == 't') {
    if (n.size() == 3 && n[0] == 6 && n[1] > 0 && n[2] > 0) {
      answers.cellHeight = n[1];
      answers.cellWidth = n[2];
    }
  }
}

// ESC _ G keys ; message ESC \ : kitty's answer to the query of image 31.
void TakeKittyAnswer(std::string_view bytes, std::size_t at, TerminalAnswers& answers) {
  const std::size_t end = bytes.find("\033\\", at);
  if (end == std::string_view::npos) return;
  const std::string_view body = bytes.substr(at, end - at);
  const std::size_t split = body.find(';');
  if (split == std::string_view::npos) return;
  if (body.substr(0, split).find("i=31") != std::string_view::npos &&
      body.substr(split + 1).starts_with("OK")) {
    answers.kitty = true;
  }
}

double Now_s() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

bool WriteAll(int out, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(out, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Reads what comes until the answers are complete or the time is up.
bool ReadUntilAnswered(int in, double timeout_s, std::string& bytes) {
  const double deadline_s = Now_s() + timeout_s;
  while (!AnswersComplete(bytes)) {
    const double left_s = deadline_s - Now_s();
    if (left_s <= 0) return false;
    pollfd watched{in, POLLIN, 0};
    const int ready = poll(&watched, 1, static_cast<int>(left_s * 1000) + 1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    char chunk[512];
    const ssize_t got = read(in, chunk, sizeof chunk);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) return false;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  return true;
}

}  // namespace

std::string TerminalQuestion() {
  return "\033_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\033\\"  // kitty: could it show a 1 x 1 picture?
         "\033[?2;4;0S"                                // the largest sixel picture
         "\033[16t"                                    // the cell size in pixels
         "\033[c";                                     // primary device attributes
}

TerminalAnswers ReadAnswers(std::string_view bytes) {
  TerminalAnswers answers;
  for (std::size_t at = bytes.find('\033'); at != std::string_view::npos;
       at = bytes.find('\033', at + 1)) {
    if (at + 1 >= bytes.size()) break;
    if (bytes[at + 1] == '[') {
      const ControlAnswer answer = ReadControl(bytes, at + 2);
      if (answer.final != 0) TakeControl(answer, answers);
    } else if (bytes[at + 1] == '_' && at + 2 < bytes.size() && bytes[at + 2] == 'G') {
      TakeKittyAnswer(bytes, at + 3, answers);
    }
  }
  return answers;
}

bool AnswersComplete(std::string_view bytes) { return ReadAnswers(bytes).attributes; }

bool InsideMultiplexer(const char* tmux, const char* sty, const char* term) {
  if ((tmux != nullptr && *tmux != '\0') || (sty != nullptr && *sty != '\0')) return true;
  const std::string_view name = term != nullptr ? term : "";
  return name.starts_with("screen") || name.starts_with("tmux");
}

PixelProtocol ChooseProtocol(PixelChoice choice, const TerminalAnswers& answers, bool multiplexer) {
  switch (choice) {
    case PixelChoice::Sixel:
      return PixelProtocol::Sixel;
    case PixelChoice::Kitty:
      return PixelProtocol::Kitty;
    case PixelChoice::Off:
      return PixelProtocol::None;
    case PixelChoice::Auto:
      break;
  }
  if (multiplexer) return PixelProtocol::None;
  if (answers.kitty) return PixelProtocol::Kitty;
  if (answers.sixel) return PixelProtocol::Sixel;
  return PixelProtocol::None;
}

TerminalAnswers AskTerminal(int in, int out, double timeout_s, bool& answered) {
  answered = false;
  termios saved{};
  if (tcgetattr(in, &saved) != 0) return {};
  termios quiet = saved;
  // The answers must neither echo nor wait for a line end.
  quiet.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  quiet.c_cc[VMIN] = 0;
  quiet.c_cc[VTIME] = 0;
  if (tcsetattr(in, TCSANOW, &quiet) != 0) return {};
  std::string bytes;
  if (WriteAll(out, TerminalQuestion())) answered = ReadUntilAnswered(in, timeout_s, bytes);
  tcsetattr(in, TCSANOW, &saved);
  return ReadAnswers(bytes);
}

std::string_view ProtocolName(PixelProtocol protocol) {
  switch (protocol) {
    case PixelProtocol::Sixel:
      return "sixel";
    case PixelProtocol::Kitty:
      return "kitty";
    case PixelProtocol::None:
      break;
  }
  return "off";
}
