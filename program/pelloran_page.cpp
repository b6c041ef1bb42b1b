// pelloran in a web page.
#include "program/pelloran.h"
#include "program/web_entry.h"

int main(int argc, char** argv) { return RunWebProgram(argc, argv, PelloranProgram); }
