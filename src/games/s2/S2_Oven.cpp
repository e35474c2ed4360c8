// The squeeze and bake phases: three blobs squeezed out of the bag, baked until they rise.
#include "games/s2/S2_Sub.h"

void S2_Sub::GotoSqueeze() {}
void S2_Sub::UpdateSqueeze() {}
void S2_Sub::GotoBake() {}
void S2_Sub::UpdateBake() {}
