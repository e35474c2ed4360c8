#pragma once
// The puff tower game's scene class (sub-game 2).
#include "games/shell/SubGameShell.h"

class S2_Main : public SubGame<subgame::S2> {
 public:
  using SubGame::SubGame;
};
