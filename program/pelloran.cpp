// pelloran as a program: what --help says of it, and the game it runs.
#include "program/pelloran.h"

#include "marble/entry.h"
#include "marble/score_box.h"

const ProgramInfo PelloranProgram{
    "pelloran", "a ring-and-marble board game for up to four players on a 640 x 350 screen",
    "  A-G             rotate a row of rings\n"
    "  1-9, 0          rotate a column of rings (0 is column 10)\n"
    "  S               start a ball into an open column of row A\n"
    "  Esc             end the game (at a move)\n",
    pelloran::RunPelloran, pelloran::ScoreBoxFile};
