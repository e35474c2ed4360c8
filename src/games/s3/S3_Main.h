#pragma once
// The moulded chocolate game's scene class (sub-game 3).
#include "games/shell/SubGameShell.h"

class S3_Main : public SubGame<subgame::S3> {
 public:
  using SubGame::SubGame;
};
