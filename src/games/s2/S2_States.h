#pragma once
// The puff tower game's names: its phases in slot 0, in the order of play, and the steps of the
// first half's phases in slot 2 (each phase's steps run in the order written).
namespace s2phase {

inline constexpr const char* DOUGH = "dough";
inline constexpr const char* SQUEEZE = "squeeze";
inline constexpr const char* BAKE = "bake";
inline constexpr const char* CREAM = "cream";
inline constexpr const char* CHOCO = "choco";
inline constexpr const char* PLACE = "place";
inline constexpr const char* DECO = "deco";
inline constexpr const char* BG = "bg";
inline constexpr const char* FINISH = "finish";

}  // namespace s2phase

namespace s2step {

inline constexpr const char* NONE = "none";  // between phases, and each phase's first step
// The dough.
inline constexpr const char* FIRST = "first";
inline constexpr const char* BUTTER = "butter";
inline constexpr const char* MELT = "melt";
inline constexpr const char* POWDER = "powder";
inline constexpr const char* MIX = "mix";
inline constexpr const char* FIX = "fix";
inline constexpr const char* MIXED = "mixed";
inline constexpr const char* EGG = "egg";
inline constexpr const char* MIX2 = "mix2";
inline constexpr const char* FIX2 = "fix2";
inline constexpr const char* DOUGH_END = "doughEnd";
// Squeezing, baking and the creams.
inline constexpr const char* SQUEEZE = "squeeze";
inline constexpr const char* END = "end";
inline constexpr const char* BAKING = "baking";
inline constexpr const char* BAKED = "baked";
inline constexpr const char* SCROLL = "scroll";
// From the chocolate on (SCROLL too: a menu strip dragged).
inline constexpr const char* WINDOW = "window";
inline constexpr const char* PAINT = "paint";
inline constexpr const char* CHECK = "check";
inline constexpr const char* MOVE = "move";
inline constexpr const char* SCROLL_TAB = "scrollTab";

}  // namespace s2step
