/*
 * Names the states that S0_Main's frame and button code branches on and that S0_Sub switches to.
 */
#pragma once
// The cupcake game's states in slot 0, in the order of play.
namespace s0state {

inline constexpr const char* CUP = "cup";
inline constexpr const char* CUP_MENU = "cupMenu";
inline constexpr const char* DOUGH = "dough";
inline constexpr const char* DOUGH_MENU = "doughMenu";
inline constexpr const char* TO_BAKE = "toBake";
inline constexpr const char* BAKE = "bake";
inline constexpr const char* TO_DECO = "toDeco";
inline constexpr const char* DECO = "deco";
inline constexpr const char* CREAM_MOVE = "creamMove";
inline constexpr const char* DRAW = "draw";
// The decoration list open and at rest; unlike cupMenu, doughMenu and lapMenu this is not the
// dragged state, which is decoScroll.
inline constexpr const char* DECO_MENU = "decoMenu";
inline constexpr const char* DECO_SCROLL = "decoScroll";
inline constexpr const char* LAP = "lap";
inline constexpr const char* LAP_MENU = "lapMenu";
inline constexpr const char* FINISH = "finish";

}  // namespace s0state
