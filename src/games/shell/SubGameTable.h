#pragma once
// How the four sub-games differ outside their games: one table each, read by the shared shell.
#include <optional>
#include <span>

#include "runtime/geom.h"

struct Size {
  int width, height;
};

// A tap emitter's parameters, in the order of CParticle's constructor (no gravity).
struct EmitterParams {
  double direction, spread, minSpeed, maxSpeed, minStart, maxStart;
  int minLife, maxLife;
  double scaleS, scaleE, alphaS, alphaE;
};

struct SubGameTable {
  enum class Desc { None, FreeStrip, Pages, PagesWithArrows };
  // btnHome of "main" asks first, or leaves at once while the game's state is "none"; a game may
  // refuse it at moments of its own (SubGameShell::homeAllowed).
  enum class HomeInMain { Dialog, LeavesAtOnceWhileNone };

  int index;              // 0 to 3: the sub-game, and the prefix of its clip and symbols
  const char* tableName;  // towards the gallery and contest server
  int socialNum;          // gallery entries per page
  Size imageRect;         // the finished picture
  Size thumbnailRect;     // the album thumbnail
  int albumCount;         // given to the gallery client
  const char* imageSuffix;
  const char* thumbnailSuffix;
  std::optional<rt::Rect> galleryThumbnailScale;  // gallery thumbnails scaled to this, if at all
  std::span<const char* const> soundIds;
  // Sounds of the title's buttons.
  const char* appHomeSound;
  const char* startSound;
  const char* albumSound;
  const char* startLeadsTo;  // btnStart: "desc" or "main"
  Desc desc;
  const char* homeInDescSound;  // btnHome of "desc"
  const char* homeYesSound;
  HomeInMain homeInMain;
  bool gameWaitsForHomeDialog;  // the game's update pauses while the home dialog asks
  bool mainWaitsForProcessing;  // releases in "main" do nothing while the indicator shows
  const char* leaveSound;       // btnHome of the album and the gallery, back to the title
  // Tap bursts outside "main": particles per release, and per frame while touching.
  int burstOnRelease;
  int burstWhileDown;
  EmitterParams tapEmitter;
  bool crackers;  // crackerL and crackerR on the title, restarted whenever they stop
};

namespace subgame {

inline constexpr EmitterParams BURST = {0, 360, 6, 24, 12, 64, 6, 12, 1, 0.2, 0.8, 0.8};
inline constexpr EmitterParams TRAIL = {0, 360, 6, 12, 0, 24, 12, 16, 0.2, 0.6, 1, 0};

inline constexpr const char* S0_SOUNDS[] = {"bgm", "button", "finish", "put", "do", "change", "remove"};
inline constexpr const char* S1_SOUNDS[] = {"bgm",    "button", "put",   "do",  "finish", "fanfare",
                                            "remove", "change", "cream", "tab", "done"};
inline constexpr const char* S2_SOUNDS[] = {"bgm",  "button", "put",  "remove",     "back",
                                            "fanfare", "finish", "scene", "mix", "boil",
                                            "oven", "ovenFinish", "switch", "door", "change"};
inline constexpr const char* S3_SOUNDS[] = {"bgm",    "button", "put",    "do",  "finish", "fanfare",
                                            "bubble", "remove", "change", "tab", "done"};

using D = SubGameTable::Desc;
using H = SubGameTable::HomeInMain;

// Cupcake.
inline constexpr SubGameTable S0 = {
    0, "alvetta", 8, {540, 720}, {180, 240}, 6, ":large", "", rt::Rect{0, 0, 180, 240}, S0_SOUNDS,
    "change", "change", "change", "desc", D::FreeStrip, "change", "change",
    H::Dialog, false, false, "change", 10, 0, BURST, false};
// Cake decorating.
inline constexpr SubGameTable S1 = {
    1, "brisomel", 8, {768, 900}, {153, 180}, 30, ":large", "", std::nullopt, S1_SOUNDS,
    "button", "change", "button", "desc", D::Pages, "button", "button",
    H::Dialog, true, false, "button", 10, 0, BURST, true};
// Puff tower.
inline constexpr SubGameTable S2 = {
    2, "corvanti", 6, {768, 904}, {170, 200}, 6, "", "", rt::Rect{0, 0, 170, 200}, S2_SOUNDS,
    "button", "button", "button", "main", D::None, nullptr, "back",
    H::LeavesAtOnceWhileNone, false, true, "back", 8, 1, TRAIL, false};
// Moulded chocolate.
inline constexpr SubGameTable S3 = {
    3, "delphira", 8, {768, 900}, {153, 180}, 30, ":large", "", std::nullopt, S3_SOUNDS,
    "change", "change", "change", "desc", D::PagesWithArrows, "change", "change",
    H::Dialog, true, false, "change", 10, 0, BURST, false};

}  // namespace subgame
