// gorvane as a program: what --help says of it, and the game it runs.
#include "program/gorvane.h"

#include "arena/entry.h"
#include "arena/top_score.h"

const ProgramInfo GorvaneProgram{
    "gorvane", "an arena action game on a 40 x 25 colour character screen",
    "  Arrows, Home PgUp End PgDn   steer (the corner keys move diagonally)\n"
    "  Space          stop\n"
    "  B T G          drop a barb, a trap or a grid\n"
    "  Tab            faster; Shift+Tab slower\n"
    "  Esc            leave the round and the game\n",
    gorvane::RunGorvane, gorvane::TopScoreFile};
