// The dough phase: butter melted in the pan, the powder stirred in, the egg stirred in.
#include "games/s2/S2_Sub.h"

void S2_Sub::UpdateDough() {}
