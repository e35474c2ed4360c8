/*
 * Names the states that S1_Main's frame and buttons test and that S1_Main and S1_Sub set; the
 * steps from SELECT_CAKE to CREAM_MOVE repeat for each tier before DECO, with SELECT_DESC in place
 * of the first SELECT_CAKE.
 */
#pragma once
// The cake game's states in slot 0, in the order of play.
namespace s1state {

inline constexpr const char* SELECT_DESC = "selectDesc";
inline constexpr const char* SELECT_CAKE = "selectCake";
inline constexpr const char* CAKE_SCROLL = "cakeScroll";
inline constexpr const char* CAKE_MOVE = "cakeMove";
// The sponge's flight; a cream has no such state and appears where it belongs at once.
inline constexpr const char* CAKE_PUT = "cakePut";
inline constexpr const char* SELECT_CREAM = "selectCream";
inline constexpr const char* CREAM_SCROLL = "creamScroll";
inline constexpr const char* CREAM_MOVE = "creamMove";
inline constexpr const char* DECO = "deco";
inline constexpr const char* DECO_SCROLL = "decoScroll";
inline constexpr const char* DECO_MOVE = "decoMove";
inline constexpr const char* SIDE = "side";
inline constexpr const char* BG = "bg";
inline constexpr const char* FINISH = "finish";
inline constexpr const char* FINISHED = "finished";

}  // namespace s1state
