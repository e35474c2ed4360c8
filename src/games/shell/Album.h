#pragma once
// The scene "album" of a sub-game: five pages of six slots. A picture just made is saved into a
// slot (asking before it replaces one), a kept picture opens large and goes up to the gallery,
// also as the day's contest entry. Behind the parental gate, the large view offers grown-ups to
// keep the picture in the user's pictures folder or to print it. Work that holds up a frame (the
// write, the upload) starts 40 ms after the processing indicator shows, so that the indicator is
// drawn first. A write still waiting when the album goes (the app closes) is done then: the
// child's picture is never lost.
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "framework/CButton.h"
#include "framework/ClipPart.h"
#include "games/shell/AlbumRules.h"
#include "runtime/bitmap_data.h"
#include "runtime/movie_clip.h"
#include "utils/Notice.h"

class SubGameShell;

class Album {
 public:
  static constexpr const char* STATE_DESC = "desc";
  static constexpr const char* STATE_SAVE = "save";
  static constexpr const char* STATE_OVER = "over";
  static constexpr const char* STATE_WRITING = "writing";
  static constexpr const char* STATE_SAVED = "saved";
  static constexpr const char* STATE_NONE = "none";
  static constexpr const char* STATE_DETAIL = "detail";
  static constexpr const char* STATE_UPLOAD = "upload";
  static constexpr const char* STATE_UPLOADING = "uploading";
  static constexpr const char* STATE_UPLOADED = "uploaded";
  static constexpr const char* STATE_PARENTS = "parents";  // the grown-ups' panel of the large view
  static constexpr int HINT_FRAMES = 72;  // 3 s: the tip and the "saved" state end by themselves
  static constexpr double WORK_DELAY_MS = 40;

  Album(SubGameShell& shell, const AlbumRules& rules);
  // Writes a picture still waiting for its delay; the shell's platebook must still be there.
  ~Album();
  Album(const Album&) = delete;
  Album& operator=(const Album&) = delete;

  // Entry of "album"; from "main" a new picture waits in the game's saveImage.
  void enter(const std::string& previousScene);
  void update();
  bool buttonRelease(CButton& button);
  // The gallery client's events while the scene is "album".
  void hPlatebook(const std::string& event);

  // Shows page p, wrapped into 0..ALBUM_PAGE - 1.
  void changeAlbumPage(int p);
  int page() const { return _page; }

 private:
  std::shared_ptr<rt::MovieClip> clip() const;
  template <class T = rt::DisplayObject>
  std::shared_ptr<T> part(const std::string& path) const {
    return partOf<T>(clip(), path);
  }
  int slotOf(int position) const;
  bool filled(int slot) const;
  bool uploaded(int slot) const;
  void setShown(const std::string& path, bool shown) const;

  bool releaseHome(const std::string& id);
  bool tapSlot(int position);
  void askOverwrite();
  void cancelOverwrite();
  bool write();
  // The waiting write, with the signs of its outcome; nothing when it was done already.
  void finishWrite();
  void written();
  void notWritten();
  void openDetail();
  void closeDetail();
  void offerUpload();
  void startUpload(bool contest);
  void uploadDone();
  void uploadFailed();
  // The grown-ups' panel: opened once the gate is answered, with keep and print.
  void askParents();
  void openParents();
  void closeParents();
  // Back to the large view, the panel gone, before what the grown-up chose goes on.
  void leaveParents();
  void keepPicture();
  void printPicture();
  // The print command's word, once it has ended: a refusal replaces the printing sign.
  void checkPrinted();
  // The slot's picture as its album file holds it, and where that file is.
  std::string pictureFile() const;
  // Runs fn after WORK_DELAY_MS, unless this album has gone by then.
  void later(std::function<void()> fn);

  // A picture on its way into a slot, held here rather than by the timer: a timer of a run
  // that ends never fires.
  struct PendingWrite {
    int slot;
    rt::BitmapDataPtr picture, thumbnail;
    std::shared_ptr<rt::Container> cell;  // shows the new thumbnail
  };

  SubGameShell& _shell;
  const AlbumRules& _rules;
  // Scratch values of one visit.
  int _page = 0;
  int _position = 0;
  bool _contest = false;
  rt::BitmapDataPtr _picture;  // the picture waiting to be saved
  Notice _notice;              // tells of a picture not saved or not sent
  std::future<int> _printed;   // the print command of the last picture printed, until it ends
  std::optional<PendingWrite> _pendingWrite;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
