// The toolkit's one reset: a fresh state, so a value added later cannot be left out.
#include "modules/toolkit.h"

#include "modules/toolkit_state.h"

void ResetToolkit() { toolkit::state = toolkit::State{}; }
