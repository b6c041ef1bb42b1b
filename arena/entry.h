// The arena game from start-up to exit.
#pragma once

namespace gorvane {

void RunGorvane();

}  // namespace gorvane
