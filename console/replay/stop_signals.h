// The requests to end (SIGHUP, SIGINT, SIGQUIT, SIGTERM) during a replay, on a front-end that
// does not take them itself: noted, so that the replay ends at its next wait through the
// ordinary way out (its score folder removed), and the program then ends by the same signal.
#pragma once

// Notes each of the four signals that would otherwise end the process at once (its disposition
// is the default); one ignored or handled by a front-end is left as it is.
void CatchStopSignals();
// The signal noted since CatchStopSignals, or 0.
int CaughtStopSignal();
// Puts back the default disposition of the signals CatchStopSignals took.
void ReleaseStopSignals();
