// The toolkit as a whole: one reset for every value its operations keep between calls.
#pragma once

// Puts the toolkit's kept values (the tune builder's last note, the pacing mark, the marble
// prompts' key values) back to their program-start values.
void ResetToolkit();
