// bench: placeholder
#include "tools/Argumente.h"
int BenchBefehl(const TArgumente&) { return 0; }
