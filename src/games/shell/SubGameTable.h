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
  enum class HomeInMain { Dialog, RefusedWhileDecorating, LeavesAtOnceWhileNone };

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
  bool gameWaitsForHomeDialog;  // the game's update pauses while the home dialog is up
  bool mainWaitsForProcessing;  // releases in "main" do nothing while the indicator shows
  const char* leaveSound;       // btnHome of the album and the gallery, back to the title
  // Tap bursts outside "main": particles per release, and per frame while touching.
  int burstOnRelease;
  int burstWhileDown;
  EmitterParams tapEmitter;
  bool crackers;  // crackerL and crackerR on the title, restarted whenever they stop
};

namespace subgame {

inline constexpr EmitterParams BURST = {.direction = 0, .spread = 360, .minSpeed = 6, .maxSpeed = 24,
                                       .minStart = 12, .maxStart = 64, .minLife = 6, .maxLife = 12,
                                       .scaleS = 1, .scaleE = 0.2, .alphaS = 0.8, .alphaE = 0.8};
inline constexpr EmitterParams TRAIL = {.direction = 0, .spread = 360, .minSpeed = 6, .maxSpeed = 12,
                                       .minStart = 0, .maxStart = 24, .minLife = 12, .maxLife = 16,
                                       .scaleS = 0.2, .scaleE = 0.6, .alphaS = 1, .alphaE = 0};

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
    .index = 0,
    .tableName = "alvetta",
    .socialNum = 8,
    .imageRect = {540, 720},
    .thumbnailRect = {180, 240},
    .albumCount = 6,
    .imageSuffix = ":large",
    .thumbnailSuffix = "",
    .galleryThumbnailScale = rt::Rect{0, 0, 180, 240},
    .soundIds = S0_SOUNDS,
    .appHomeSound = "change",
    .startSound = "change",
    .albumSound = "change",
    .startLeadsTo = "desc",
    .desc = D::FreeStrip,
    .homeInDescSound = "change",
    .homeYesSound = "change",
    .homeInMain = H::RefusedWhileDecorating,
    .gameWaitsForHomeDialog = false,
    .mainWaitsForProcessing = false,
    .leaveSound = "change",
    .burstOnRelease = 10,
    .burstWhileDown = 0,
    .tapEmitter = BURST,
    .crackers = false,
};

// Cake decorating.
inline constexpr SubGameTable S1 = {
    .index = 1,
    .tableName = "brisomel",
    .socialNum = 8,
    .imageRect = {768, 900},
    .thumbnailRect = {153, 180},
    .albumCount = 30,
    .imageSuffix = ":large",
    .thumbnailSuffix = "",
    .galleryThumbnailScale = std::nullopt,
    .soundIds = S1_SOUNDS,
    .appHomeSound = "button",
    .startSound = "change",
    .albumSound = "button",
    .startLeadsTo = "desc",
    .desc = D::Pages,
    .homeInDescSound = "button",
    .homeYesSound = "button",
    .homeInMain = H::Dialog,
    .gameWaitsForHomeDialog = true,
    .mainWaitsForProcessing = false,
    .leaveSound = "button",
    .burstOnRelease = 10,
    .burstWhileDown = 0,
    .tapEmitter = BURST,
    .crackers = true,
};

// Puff tower.
inline constexpr SubGameTable S2 = {
    .index = 2,
    .tableName = "corvanti",
    .socialNum = 6,
    .imageRect = {768, 904},
    .thumbnailRect = {170, 200},
    .albumCount = 6,
    .imageSuffix = "",
    .thumbnailSuffix = "",
    .galleryThumbnailScale = rt::Rect{0, 0, 170, 200},
    .soundIds = S2_SOUNDS,
    .appHomeSound = "button",
    .startSound = "button",
    .albumSound = "button",
    .startLeadsTo = "main",
    .desc = D::None,
    .homeInDescSound = nullptr,
    .homeYesSound = "back",
    .homeInMain = H::LeavesAtOnceWhileNone,
    .gameWaitsForHomeDialog = false,
    .mainWaitsForProcessing = true,
    .leaveSound = "back",
    .burstOnRelease = 8,
    .burstWhileDown = 1,
    .tapEmitter = TRAIL,
    .crackers = false,
};

// Moulded chocolate.
inline constexpr SubGameTable S3 = {
    .index = 3,
    .tableName = "delphira",
    .socialNum = 8,
    .imageRect = {768, 900},
    .thumbnailRect = {153, 180},
    .albumCount = 30,
    .imageSuffix = ":large",
    .thumbnailSuffix = "",
    .galleryThumbnailScale = std::nullopt,
    .soundIds = S3_SOUNDS,
    .appHomeSound = "change",
    .startSound = "change",
    .albumSound = "change",
    .startLeadsTo = "desc",
    .desc = D::PagesWithArrows,
    .homeInDescSound = "change",
    .homeYesSound = "change",
    .homeInMain = H::Dialog,
    .gameWaitsForHomeDialog = true,
    .mainWaitsForProcessing = false,
    .leaveSound = "change",
    .burstOnRelease = 10,
    .burstWhileDown = 0,
    .tapEmitter = BURST,
    .crackers = false,
};

}  // namespace subgame
