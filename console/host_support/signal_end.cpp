/*
 * Turns a signal number into fixed literal text, so callers have nothing to free.
 */
#include "console/host_support/signal_end.h"

#include <csignal>

const char* SignalEndText(int signal) {
  switch (signal) {
    case SIGHUP:
      return "ended by SIGHUP";
    case SIGQUIT:
      return "ended by SIGQUIT";
    case SIGTERM:
      return "ended by SIGTERM";
    default:
      return "";
  }
}
