// Random whole numbers in a range, drawn the one way both games draw them.
#pragma once

// Random() times `factor` in single precision, rounded half to even, drawn again until the
// result lies in low to high.
int DrawWhole(float factor, int low, int high);
