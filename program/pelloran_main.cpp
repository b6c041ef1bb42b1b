// pelloran, the marble game.
#include "program/pelloran.h"

int main(int argc, char** argv) { return RunProgram(argc, argv, PelloranProgram); }
