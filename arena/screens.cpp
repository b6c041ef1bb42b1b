// The arena game's screens. (Being written: for now the introduction goes straight to the
// first round and a round end leaves the game.)
#include "arena/screens.h"

bool RunIntroduction() { return true; }
bool RunEndOfRound() { return false; }
