// The words for a run that a signal ended, the same on every front-end.
#pragma once

// "ended by SIGTERM" and the like for SIGHUP, SIGQUIT and SIGTERM; empty for Ctrl+C (SIGINT),
// which needs no words, and for any other signal.
const char* SignalEndText(int signal);
