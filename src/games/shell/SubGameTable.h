#pragma once
// How the four sub-games differ outside their games: one table each, read by the shared shell.
// What their art was drawn for (sizes, cells, how-to pages, crackers) comes from SubGameArt.h,
// which the art scripts write.
#include <optional>
#include <span>

#include "games/shell/SubGameArt.h"
#include "runtime/geom.h"

// A tap emitter's parameters, in the order of CParticle's constructor (no gravity).
struct EmitterParams {
  double direction, spread, minSpeed, maxSpeed, minStart, maxStart;
  int minLife, maxLife;
  double scaleS, scaleE, alphaS, alphaE;
};

struct SubGameTable {
  using Desc = subgameart::HowTo;
  // btnHome of "main" asks first, or leaves at once while the game's step (slot 2) is "none"; a
  // game may refuse it at moments of its own (SubGameShell::homeAllowed).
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

using H = SubGameTable::HomeInMain;

// btnStart leads to the how-to pages, where there are any.
constexpr const char* startScene(const subgameart::Art& art) {
  return art.howTo == subgameart::HowTo::None ? "main" : "desc";
}

// Gallery thumbnails scaled to the album's thumbnail size.
constexpr rt::Rect thumbnailScale(const subgameart::Art& art) {
  return {0, 0, double(art.thumbnail.width), double(art.thumbnail.height)};
}

// Cupcake.
inline constexpr SubGameTable S0 = {
    .index = 0,
    .tableName = "alvetta",
    .socialNum = subgameart::S0.galleryCells,
    .imageRect = subgameart::S0.picture,
    .thumbnailRect = subgameart::S0.thumbnail,
    .albumCount = 6,
    .imageSuffix = ":large",
    .thumbnailSuffix = "",
    .galleryThumbnailScale = thumbnailScale(subgameart::S0),
    .soundIds = S0_SOUNDS,
    .appHomeSound = "change",
    .startSound = "change",
    .albumSound = "change",
    .startLeadsTo = startScene(subgameart::S0),
    .desc = subgameart::S0.howTo,
    .homeInDescSound = "change",
    .homeYesSound = "change",
    .homeInMain = H::Dialog,
    .gameWaitsForHomeDialog = false,
    .mainWaitsForProcessing = false,
    .leaveSound = "change",
    .burstOnRelease = 10,
    .burstWhileDown = 0,
    .tapEmitter = BURST,
    .crackers = subgameart::S0.crackers,
};

// Cake decorating.
inline constexpr SubGameTable S1 = {
    .index = 1,
    .tableName = "brisomel",
    .socialNum = subgameart::S1.galleryCells,
    .imageRect = subgameart::S1.picture,
    .thumbnailRect = subgameart::S1.thumbnail,
    .albumCount = 30,
    .imageSuffix = ":large",
    .thumbnailSuffix = "",
    .galleryThumbnailScale = std::nullopt,
    .soundIds = S1_SOUNDS,
    .appHomeSound = "button",
    .startSound = "change",
    .albumSound = "button",
    .startLeadsTo = startScene(subgameart::S1),
    .desc = subgameart::S1.howTo,
    .homeInDescSound = "button",
    .homeYesSound = "button",
    .homeInMain = H::Dialog,
    .gameWaitsForHomeDialog = true,
    .mainWaitsForProcessing = false,
    .leaveSound = "button",
    .burstOnRelease = 10,
    .burstWhileDown = 0,
    .tapEmitter = BURST,
    .crackers = subgameart::S1.crackers,
};

// Puff tower.
inline constexpr SubGameTable S2 = {
    .index = 2,
    .tableName = "corvanti",
    .socialNum = subgameart::S2.galleryCells,
    .imageRect = subgameart::S2.picture,
    .thumbnailRect = subgameart::S2.thumbnail,
    .albumCount = 6,
    .imageSuffix = "",
    .thumbnailSuffix = "",
    .galleryThumbnailScale = thumbnailScale(subgameart::S2),
    .soundIds = S2_SOUNDS,
    .appHomeSound = "button",
    .startSound = "button",
    .albumSound = "button",
    .startLeadsTo = startScene(subgameart::S2),
    .desc = subgameart::S2.howTo,
    .homeInDescSound = nullptr,
    .homeYesSound = "back",
    .homeInMain = H::LeavesAtOnceWhileNone,
    .gameWaitsForHomeDialog = false,
    .mainWaitsForProcessing = true,
    .leaveSound = "back",
    .burstOnRelease = 8,
    .burstWhileDown = 1,
    .tapEmitter = TRAIL,
    .crackers = subgameart::S2.crackers,
};

// Moulded chocolate.
inline constexpr SubGameTable S3 = {
    .index = 3,
    .tableName = "delphira",
    .socialNum = subgameart::S3.galleryCells,
    .imageRect = subgameart::S3.picture,
    .thumbnailRect = subgameart::S3.thumbnail,
    .albumCount = 30,
    .imageSuffix = ":large",
    .thumbnailSuffix = "",
    .galleryThumbnailScale = std::nullopt,
    .soundIds = S3_SOUNDS,
    .appHomeSound = "change",
    .startSound = "change",
    .albumSound = "change",
    .startLeadsTo = startScene(subgameart::S3),
    .desc = subgameart::S3.howTo,
    .homeInDescSound = "change",
    .homeYesSound = "change",
    .homeInMain = H::Dialog,
    .gameWaitsForHomeDialog = true,
    .mainWaitsForProcessing = false,
    .leaveSound = "change",
    .burstOnRelease = 10,
    .burstWhileDown = 0,
    .tapEmitter = BURST,
    .crackers = subgameart::S3.crackers,
};

}  // namespace subgame
