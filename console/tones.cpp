// The tone timeline and the music language. (Being written.)
#include "console/console.h"
#include "console/runtime.h"

void ResetTones() {}
Status PlayTone(double, double) { return Status::Ok; }
Status PlayMusic(std::string_view) { return Status::Ok; }
