// gorvane: the arena game's program.
#include "arena/entry.h"
#include "console/entry/entry.h"

// Describes the game and its keys in a ProgramInfo and passes it to RunProgram with the command
// line and RunGorvane as the game to run. The result becomes the exit status.
int main(int argc, char** argv) {
  const ProgramInfo info{"gorvane", "an arena action game on a 40 x 25 colour character screen",
                         "  Arrows, Home PgUp End PgDn   steer (the corner keys move diagonally)\n"
                         "  Space          stop\n"
                         "  B T G          drop a barb, a trap or a grid\n"
                         "  Tab            faster; Shift+Tab slower\n"
                         "  Esc            leave the round and the game\n"};
  return RunProgram(argc, argv, info, RunGorvane);
}
