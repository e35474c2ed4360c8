// From the chocolate window on: the chocolate patterns, the tower, the decorations, the background
// and the finish, with the game's buttons.
#include "games/s2/S2_Main.h"
#include "games/s2/S2_Sub.h"

void S2_Sub::GotoChoco() {}
void S2_Sub::UpdateChoco() {}
void S2_Sub::GotoPlace() {}
void S2_Sub::UpdatePlace() {}
void S2_Sub::GotoDeco() {}
void S2_Sub::UpdateDeco() {}
void S2_Sub::GotoBg() {}
void S2_Sub::UpdateBg() {}
void S2_Sub::GotoFinish() {}
void S2_Sub::UpdateFinish() {}

bool S2_Sub::Buttons(CButton& /*button*/) { return false; }

void S2_Main::makePicture() {}
