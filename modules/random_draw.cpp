// Random whole numbers in a range.
#include "modules/random_draw.h"

#include <cmath>

#include "console/console.h"

// Redraws without a limit, so the range must hold a whole number that the scaled draw can reach.
int DrawWhole(float factor, int low, int high) {
  for (;;) {
    const float drawn = std::nearbyint(Random() * factor);
    if (drawn >= static_cast<float>(low) && drawn <= static_cast<float>(high)) {
      return static_cast<int>(drawn);
    }
  }
}
