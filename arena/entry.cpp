// The arena game's spine. (Being written.)
#include "arena/entry.h"

#include "console/console.h"

void RunGorvane() {
  SetTextWidth(40);
  PrintText("gorvane", LineEnd::Yes);
  SetTextWidth(80);
}
