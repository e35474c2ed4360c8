// The cream phase: a cream chosen from the scrolling menu fills each puff.
#include "games/s2/S2_Sub.h"

void S2_Sub::GotoCream() {}
void S2_Sub::UpdateCream() {}
