#pragma once
// The cake-decorating game's scene class (sub-game 1).
#include "games/shell/SubGameShell.h"

class S1_Main : public SubGame<subgame::S1> {
 public:
  using SubGame::SubGame;
};
