// The marble game from start-up to exit.
#pragma once

namespace pelloran {

void RunPelloran();

}  // namespace pelloran
