// gorvane, the arena game.
#include "program/gorvane.h"

int main(int argc, char** argv) { return RunProgram(argc, argv, GorvaneProgram); }
