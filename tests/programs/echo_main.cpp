// A small program for the entry tests: shows the date and time, reads a line with ReadLine,
// echoes it on the screen and keeps it in ECHO.TXT.
#include <string>

#include "console/console.h"
#include "console/entry/entry.h"

namespace {

void Echo() {
  SetTextWidth(40);
  PrintText("Echo " + DateText() + " " + TimeText(), LineEnd::Yes);
  std::string line;
  ReadLine("Say? ", line);
  SetColour(14, 1);
  PrintText("You said: " + line, LineEnd::Yes);
  OpenFile("ECHO.TXT", FileMode::Writing);
  WriteLine({line, static_cast<double>(line.size())}, FileStyle::Quoted);
  CloseFile();
}

}  // namespace

int main(int argc, char** argv) {
  const ProgramInfo info{"echo", "echoes one typed line", "  Enter          end the line\n"};
  return RunProgram(argc, argv, info, Echo);
}
