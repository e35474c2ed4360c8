#pragma once
// The scene "social" of a sub-game: the online gallery. Pages of pictures in the lists "new",
// "pop", "user" and "contest" and the award list of past contests, a large view in which the child
// gives a good, reports a picture or removes one of their own, and the way to the prize page.
#include <memory>
#include <string>

#include "framework/CButton.h"
#include "framework/ClipPart.h"
#include "games/shell/AlbumRules.h"
#include "runtime/loader.h"
#include "runtime/movie_clip.h"
#include "runtime/value.h"
#include "utils/Notice.h"

class SubGameShell;

class Gallery {
 public:
  static constexpr const char* STATE_NONE = "none";
  static constexpr const char* STATE_DETAIL = "detail";
  static constexpr const char* STATE_REPORT = "report";
  static constexpr const char* STATE_DELETE = "delete";
  static constexpr const char* STATE_PRIZE = "prize";
  // The shared state of award mode (Sub's state slot).
  static constexpr const char* AWARD = "award";

  Gallery(SubGameShell& shell, const GalleryRules& rules);
  Gallery(const Gallery&) = delete;
  Gallery& operator=(const Gallery&) = delete;

  // Every scene change of the sub-game ends award mode; entering "social" opens the gallery.
  void sceneChanged(const std::string& newScene);
  // Leaving "social": the gallery client lets go of the cells.
  void sceneEnded(const std::string& scene);
  bool buttonRelease(CButton& button);
  // The gallery client's events while the scene is "social".
  void hPlatebook(const std::string& event, const rt::Value& data);

  // Lends the cells of the layout shown to the gallery client.
  void SetSocialObjects();

 private:
  void enter();
  std::shared_ptr<rt::MovieClip> clip() const;
  template <class T = rt::DisplayObject>
  std::shared_ptr<T> part(const std::string& path) const {
    return partOf<T>(clip(), path);
  }
  void setShown(const std::string& path, bool shown) const;
  // A list request or a page turn; sub-game 2 shows the indicator for it, the others a loading
  // sign over cells that show nothing yet.
  void requested();
  void showListLoading(bool shown);
  void listArrived(const rt::Value& data);
  // Each cell's sign while its thumbnail comes; a thumbnail that fails tells of it.
  void watchThumbnails();
  // A sign over the cells, lasting while they show no entries (and then in place of their
  // placeholders); only a failure sounds.
  void tellOverCells(const char* kind, bool failure);
  void clearCellsSign();
  void failed(const char* kind);

  bool releaseInNone(const std::string& id);
  bool releaseInDetail(const std::string& id);
  bool openDetail(int position);
  void showLoading(const std::shared_ptr<rt::Loader>& picture);
  void closeDetail();
  void showAward();

  SubGameShell& _shell;
  const GalleryRules& _rules;
  // The entry the large view shows, as its page listed it: a page fetched again under the open
  // view (after a good) may put another entry in its cell, and what the child sees is what a
  // good, a report or a removal names. A scratch value of one visit.
  rt::Value _entry;
  std::shared_ptr<rt::Loader> _picture;  // the large view's picture
  bool _entriesShown = false;            // the cells show a page of entries
  std::shared_ptr<rt::DisplayObject> _listLoading;
  Notice _notice;
  // Its weak copies tell the listeners of loads that may outlive the gallery whether it is there.
  std::shared_ptr<Gallery*> _self = std::make_shared<Gallery*>(this);
};
