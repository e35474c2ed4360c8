#pragma once
// How the four sub-games' albums and galleries differ: one table each, read by Album and Gallery.
// Sounds are the sub-game's sound ids; nullptr plays nothing.
#include <array>

#include "games/shell/SubGameTable.h"

// How a confirmation clip comes and goes.
enum class DialogStyle {
  Shown,    // made visible, hidden again
  Played,   // made visible and played from its 2nd frame, hidden again
  Framed,   // played from its 2nd frame, sent back to its 1st frame (which shows nothing) to hide
};

struct AlbumRules {
  // A new picture from "main": sub-game 0 shows the tip `desc` until the first release and marks
  // the empty slots with `mat`; sub-games 1 and 3 show `saveDesc` until a touch or 3 s; sub-game 2
  // shows `saveIcon` i over the page's empty slots.
  enum class Hint { Mat, SaveDesc, SaveIcons };
  Hint hint;
  DialogStyle overwriteDialog;
  const char* overwriteSound;      // a tap on a filled slot while saving
  const char* cancelSound;         // btnNo (and btnCancel) of the overwrite question
  bool cancelButton;               // btnCancel also cancels the overwrite
  bool savedState;                 // "saved" (album clip to its 2nd frame) after writing, else "none"
  const char* writtenSound;
  const char* openSound;           // the large view opens
  bool choiceInAlbum;              // the upload choice is album.checkUpload with btnYes/btnNo
  bool uploadedMessage;            // `uploaded` and the state "uploaded" after an upload
  const char* uploadedSound;
  const char* socialSound;
  const char* makeMoreSound;
  bool makeMore;                   // btnMakeMore exists
  const char* keptName;            // the sub-game in the names of pictures kept for parents
};

struct GalleryRules {
  // The sign shown while a large picture loads.
  enum class Loading { Nothing, DetailSign, Indicator };
  bool listIndicator;              // list requests and page turns show the processing indicator
  Loading loading;
  DialogStyle questionDialog;      // checkReport and checkDelete
  DialogStyle prizeDialog;
  bool reportSoundAlways;          // btnReport sounds on every tap, else only when its question opens
  const char* reportSound;
  const char* deleteSound;
  const char* prizeSound;
  const char* confirmedSound;      // the server confirmed a good, a report or a removal
  int closeFadeFrames;             // the large view fades out over frames, or over closeFadeMs
  double closeFadeMs;
  Size cellSize;                   // a cell's tap area in the cell's own space, as its frame is drawn
};

namespace albumrules {

using D = DialogStyle;
using A = AlbumRules;
using G = GalleryRules;

inline constexpr std::array<AlbumRules, 4> ALBUM = {{
    // 0: the cupcake game
    {
        .hint = A::Hint::Mat,
        .overwriteDialog = D::Shown,
        .overwriteSound = nullptr,
        .cancelSound = "button",
        .cancelButton = false,
        .savedState = false,
        .writtenSound = "finish",
        .openSound = nullptr,
        .choiceInAlbum = true,
        .uploadedMessage = false,
        .uploadedSound = "finish",
        .socialSound = "change",
        .makeMoreSound = nullptr,
        .makeMore = false,
        .keptName = "cupcake",
    },
    // 1: the cake game
    {
        .hint = A::Hint::SaveDesc,
        .overwriteDialog = D::Played,
        .overwriteSound = "done",
        .cancelSound = "button",
        .cancelButton = true,
        .savedState = true,
        .writtenSound = "done",
        .openSound = "button",
        .choiceInAlbum = false,
        .uploadedMessage = true,
        .uploadedSound = "done",
        .socialSound = "button",
        .makeMoreSound = "button",
        .makeMore = true,
        .keptName = "cake",
    },
    // 2: the puff tower game
    {
        .hint = A::Hint::SaveIcons,
        .overwriteDialog = D::Played,
        .overwriteSound = "button",
        .cancelSound = "back",
        .cancelButton = true,
        .savedState = true,
        .writtenSound = "finish",
        .openSound = "button",
        .choiceInAlbum = false,
        .uploadedMessage = false,
        .uploadedSound = "finish",
        .socialSound = "button",
        .makeMoreSound = "button",
        .makeMore = true,
        .keptName = "puff-tower",
    },
    // 3: the chocolate game
    {
        .hint = A::Hint::SaveDesc,
        .overwriteDialog = D::Played,
        .overwriteSound = "done",
        .cancelSound = "button",
        .cancelButton = true,
        .savedState = true,
        .writtenSound = "done",
        .openSound = "button",
        .choiceInAlbum = false,
        .uploadedMessage = true,
        .uploadedSound = "done",
        .socialSound = "change",
        .makeMoreSound = "change",
        .makeMore = true,
        .keptName = "chocolate",
    },
}};

inline constexpr std::array<GalleryRules, 4> GALLERY = {{
    // 0: the cupcake game
    {
        .listIndicator = false,
        .loading = G::Loading::DetailSign,
        .questionDialog = D::Shown,
        .prizeDialog = D::Shown,
        .reportSoundAlways = true,
        .reportSound = "button",
        .deleteSound = "button",
        .prizeSound = "button",
        .confirmedSound = "finish",
        .closeFadeFrames = 12,
        .closeFadeMs = 0,
        .cellSize = subgameart::S0.galleryCell,
    },
    // 1: the cake game
    {
        .listIndicator = false,
        .loading = G::Loading::DetailSign,
        .questionDialog = D::Played,
        .prizeDialog = D::Played,
        .reportSoundAlways = false,
        .reportSound = "done",
        .deleteSound = "done",
        .prizeSound = "done",
        .confirmedSound = "done",
        .closeFadeFrames = 12,
        .closeFadeMs = 0,
        .cellSize = subgameart::S1.galleryCell,
    },
    // 2: the puff tower game
    {
        .listIndicator = true,
        .loading = G::Loading::Indicator,
        .questionDialog = D::Framed,
        .prizeDialog = D::Played,
        .reportSoundAlways = true,
        .reportSound = "button",
        .deleteSound = "button",
        .prizeSound = "finish",
        .confirmedSound = "finish",
        .closeFadeFrames = 0,
        .closeFadeMs = 500,
        .cellSize = subgameart::S2.galleryCell,
    },
    // 3: the chocolate game
    {
        .listIndicator = false,
        .loading = G::Loading::DetailSign,
        .questionDialog = D::Played,
        .prizeDialog = D::Played,
        .reportSoundAlways = false,
        .reportSound = "done",
        .deleteSound = "done",
        .prizeSound = "done",
        .confirmedSound = "done",
        .closeFadeFrames = 12,
        .closeFadeMs = 0,
        .cellSize = subgameart::S3.galleryCell,
    },
}};

}  // namespace albumrules
