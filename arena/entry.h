// The arena game from start-up to exit.
#pragma once

void RunGorvane();
