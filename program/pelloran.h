// pelloran as a program: its name, its help texts and its game.
#pragma once

#include "program/entry.h"

extern const ProgramInfo PelloranProgram;
