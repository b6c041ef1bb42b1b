// Building a fresh arena at the start of every round, paced by the clock.
#pragma once

namespace gorvane {

// The ring of negative values around the field in ValueGrid, in its two passes.
void WriteBorderRing();
// The double-line frame in yellow on rows 1 to 23.
void DrawArenaFrame();
// The whole set-up: grids, frame, packets, coins, opponents, the player, the status rows, the
// flushed keyboard and the pauses between them.
void SetUpRound();

}  // namespace gorvane
