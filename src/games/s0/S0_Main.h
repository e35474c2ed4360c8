#pragma once
// The cupcake game's scene class (sub-game 0).
#include "games/shell/SubGameShell.h"

class S0_Main : public SubGame<subgame::S0> {
 public:
  using SubGame::SubGame;
};
