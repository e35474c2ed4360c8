#include "games/shell/Album.h"

#include <utility>

#include "core/OnlineSharing.h"
#include "file/KeptPictures.h"
#include "games/shell/ScenePanels.h"
#include "games/shell/SubGameShell.h"
#include "runtime/desktop.h"
#include "runtime/library.h"
#include "runtime/parental_gate.h"
#include "runtime/storage.h"
#include "runtime/text_field.h"
#include "runtime/trace.h"
#include "service/Contest.h"
#include "utils/ImageEditor.h"
#include "utils/Utils.h"

namespace {

constexpr const char* SLOT_PREFIX = "thumbnail";
// Where the signs stand: over the slots, where "saved" would show; in the large view, over the
// picture's lower part and clear of the upload button that comes back.
constexpr rt::Point SAVE_NOTICE_AT{384, 478};
constexpr rt::Point DETAIL_NOTICE_AT{384, 640};
// The print button's frames: a printer to hand, or none on this computer.
constexpr int PRINT_READY = 1, NO_PRINTER = 2;

}  // namespace

Album::Album(SubGameShell& shell, const AlbumRules& rules) : _shell(shell), _rules(rules) {}

Album::~Album() {
  *_alive = false;
  // The scene goes with the album: no signs, only the files.
  if (_pendingWrite)
    _shell.platebook().writeAlbum(_pendingWrite->slot, _pendingWrite->picture, _pendingWrite->thumbnail);
}

std::shared_ptr<rt::MovieClip> Album::clip() const {
  return _shell.top()->child<rt::MovieClip>(SubGameShell::SCENE_ALBUM);
}

int Album::slotOf(int position) const { return SubGameShell::ALBUM_NUM * _page + position; }

bool Album::filled(int slot) const { return _shell.platebook().thumbnails().exists(std::to_string(slot)); }

bool Album::uploaded(int slot) const {
  return _shell.platebook().save().data().at("uploaded").at(std::size_t(slot)).asBool(false);
}

void Album::setShown(const std::string& path, bool shown) const {
  if (auto p = part(path)) p->setVisible(shown);
}

// ---- entry and pages ----

void Album::enter(const std::string& previousScene) {
  _page = 0;
  _position = 0;
  _contest = false;
  _picture = previousScene == SubGameShell::SCENE_MAIN ? _shell.saveImage() : nullptr;
  _notice.hide();
  _printed = {};  // an earlier visit's print is the desktop's to tell now
  const Size thumb = _shell.table().thumbnailRect;
  for (int i = 0; i < SubGameShell::ALBUM_NUM; ++i)
    if (auto cell = part<rt::Sprite>(SLOT_PREFIX + std::to_string(i))) panels::fillTapArea(*cell, thumb);
  // Offline, the way to the gallery is not there at all.
  if (!OnlineSharing::reachable()) setShown("a_btnSocial", false);
  if (_picture) {
    setShown("a_btnSocial", false);
    if (_rules.hint == AlbumRules::Hint::Mat) {
      setShown("desc", true);
      setShown("mat", true);
      _shell.changeState(STATE_DESC, true);
    } else {
      if (_rules.hint == AlbumRules::Hint::SaveDesc) setShown("saveDesc", true);
      _shell.changeState(STATE_SAVE, true);
    }
  } else {
    _shell.changeState(STATE_NONE, true);
    if (_rules.hint == AlbumRules::Hint::Mat) setShown("mat", false);
  }
  changeAlbumPage(0);
}

void Album::changeAlbumPage(int p) {
  constexpr int pages = SubGameShell::ALBUM_PAGE;
  _page = (p % pages + pages) % pages;
  if (auto text = part<rt::TextField>("page"))
    text->setText(std::to_string(_page + 1) + " / " + std::to_string(pages));
  ImageFile& thumbnails = _shell.platebook().thumbnails();
  const std::string dummy = std::string("S").append(std::to_string(_shell.table().index)).append("_DummyThumbnail");
  for (int i = 0; i < SubGameShell::ALBUM_NUM; ++i) {
    auto cell = part<rt::Container>(SLOT_PREFIX + std::to_string(i));
    if (!cell) continue;
    cell->removeChildren();
    const std::string key = std::to_string(slotOf(i));
    const bool has = thumbnails.exists(key);
    rt::DisplayObjectPtr shown = has ? thumbnails.getObject(key) : nullptr;
    if (!has && _shell.library()) shown = _shell.library()->create(dummy);
    if (shown) cell->addChild(shown);
    if (_rules.hint == AlbumRules::Hint::Mat) setShown("mat.mat" + std::to_string(i), !has);
  }
}

// ---- per frame ----

void Album::update() {
  checkPrinted();
  if (_rules.hint == AlbumRules::Hint::Mat && _shell.stateIs(STATE_DESC) && _shell.mouseRelease()) {
    setShown("desc", false);
    _shell.changeState(STATE_SAVE);
  }
  if (_rules.hint == AlbumRules::Hint::SaveDesc &&
      (_shell.frame() >= HINT_FRAMES || _shell.mouseTrigger() || _shell.mouseRelease()))
    setShown("saveDesc", false);
  if (_rules.savedState && _shell.stateIs(STATE_SAVED) &&
      (_shell.mouseRelease() || _shell.getStateFrame() > HINT_FRAMES)) {
    if (auto album = clip()) album->gotoAndStop(3);
    _shell.changeState(STATE_NONE);
  }
  if (_rules.hint == AlbumRules::Hint::SaveIcons) {
    const bool saving = _shell.stateIs(STATE_SAVE);
    for (int i = 0; i < SubGameShell::ALBUM_NUM; ++i)
      setShown("saveIcon" + std::to_string(i), saving && !filled(slotOf(i)));
  }
}

// ---- buttons ----

bool Album::buttonRelease(CButton& button) {
  if (_shell.processing()) return true;
  const std::string& id = button.id();
  if (releaseHome(id)) return true;
  if (!_shell.stateIs(STATE_NONE, SubGameShell::HOME_SLOT)) return false;
  if (int position = panels::cellNumber(id, SubGameShell::ALBUM_NUM); position >= 0) return tapSlot(position);

  const std::string state = _shell.getState();
  const std::string choice = _rules.choiceInAlbum ? "checkUpload" : "detail.checkUpload";
  if (state == STATE_OVER && id == "btnYes") {
    if (!write()) return false;
    panels::hideDialog(part("checkOver"), _rules.overwriteDialog);
  } else if (state == STATE_OVER && (id == "btnNo" || (id == "btnCancel" && _rules.cancelButton))) {
    cancelOverwrite();
  } else if ((id == "btnRight" || id == "btnLeft") && (state == STATE_NONE || state == STATE_SAVE)) {
    _shell.sound().PlaySE("button");
    changeAlbumPage(_page + (id == "btnRight" ? 1 : -1));
  } else if (id == "btnClose" && state == STATE_DETAIL) {
    closeDetail();
  } else if (id == "btnClose" && state == STATE_UPLOADED && _rules.uploadedMessage) {
    setShown("uploaded", false);
    _shell.sound().PlaySE("button");
    _shell.changeState(STATE_DETAIL);
  } else if (id == "btnParents" && state == STATE_DETAIL) {
    askParents();
  } else if (id == "btnParentsClose" && state == STATE_PARENTS) {
    closeParents();
  } else if (id == "btnKeep" && state == STATE_PARENTS) {
    keepPicture();
  } else if (id == "btnPrint" && state == STATE_PARENTS) {
    printPicture();
  } else if (id == "btnUpload" && state == STATE_DETAIL && OnlineSharing::reachable()) {
    offerUpload();
  } else if (state == STATE_UPLOAD && (id == "btnUploadNormal" || id == "btnUploadContest" ||
                                       (id == "btnYes" && _rules.choiceInAlbum))) {
    setShown(choice, false);
    startUpload(id == "btnUploadContest");
  } else if (state == STATE_UPLOAD && id == (_rules.choiceInAlbum ? "btnNo" : "btnUploadClose")) {
    setShown(choice, false);
    _shell.sound().PlaySE("button");
    _shell.changeState(STATE_DETAIL);
  } else if (id == "btnSocial" && OnlineSharing::reachable() &&
             (state == STATE_NONE || (state == STATE_UPLOADED && _rules.uploadedMessage))) {
    if (_rules.socialSound) _shell.sound().PlaySE(_rules.socialSound);
    _shell.changeScene(SubGameShell::SCENE_SOCIAL);
  } else if (id == "btnMakeMore" && _rules.makeMore && state == STATE_NONE) {
    if (_rules.makeMoreSound) _shell.sound().PlaySE(_rules.makeMoreSound);
    _shell.changeScene(SubGameShell::SCENE_TITLE);
  } else {
    return false;
  }
  return true;
}

// The home dialog, as in "main": at once from "none", never while work runs or the large view is
// open, and after asking otherwise. While it is up, nothing else of the album is taken.
bool Album::releaseHome(const std::string& id) {
  const std::string state = _shell.getState();
  const bool busy =
      state == STATE_WRITING || state == STATE_UPLOADING || state == STATE_DETAIL || state == STATE_PARENTS;
  return _shell.homeDialog().buttonRelease(
      id, {.refused = busy, .leaveSound = state == STATE_NONE ? _shell.table().leaveSound : nullptr});
}

bool Album::tapSlot(int position) {
  const bool picture = _shell.platebook().images().exists(std::to_string(slotOf(position)));
  if (_shell.stateIs(STATE_SAVE)) {
    _position = position;
    if (!picture) return write();
    askOverwrite();
    return true;
  }
  if (_shell.stateIs(STATE_NONE) && picture) {
    _position = position;
    openDetail();
    return true;
  }
  return false;  // an empty slot has nothing to show
}

// ---- saving ----

void Album::askOverwrite() {
  panels::showDialog(part("checkOver"), _rules.overwriteDialog);
  if (_rules.overwriteSound) _shell.sound().PlaySE(_rules.overwriteSound);
  _shell.changeState(STATE_OVER);
}

void Album::cancelOverwrite() {
  panels::hideDialog(part("checkOver"), _rules.overwriteDialog);
  _shell.sound().PlaySE(_rules.cancelSound);
  _shell.changeState(STATE_SAVE);
}

bool Album::write() {
  if (!_picture) return false;
  const Size size = _shell.table().thumbnailRect;
  auto thumbnail = ImageEditor::resizeBitmapData(*_picture, size.width, size.height);
  if (!thumbnail) {
    rt::trace("Album: no thumbnail: " + thumbnail.error());
    notWritten();
    return true;
  }
  _shell.showProcessing(true);
  _shell.changeState(STATE_WRITING);
  _pendingWrite = PendingWrite{slotOf(_position), _picture, std::move(thumbnail).value(),
                               part<rt::Container>(SLOT_PREFIX + std::to_string(_position))};
  later([this] { finishWrite(); });
  return true;
}

void Album::finishWrite() {
  if (!_pendingWrite) return;
  const PendingWrite w = *std::exchange(_pendingWrite, std::nullopt);
  if (!_shell.platebook().writeAlbum(w.slot, w.picture, w.thumbnail, w.cell, [this] { written(); })) notWritten();
}

void Album::written() {
  _shell.showProcessing(false);
  _notice.hide();  // an earlier try's sign, if it is still up
  _shell.sound().PlaySE(_rules.writtenSound);
  if (_rules.savedState) {
    if (auto album = clip()) album->gotoAndStop(2);
    _shell.changeState(STATE_SAVED);
  } else {
    _shell.changeState(STATE_NONE);
  }
  if (_rules.hint == AlbumRules::Hint::Mat) setShown("mat", false);
}

// The slot keeps what it held and the picture waits for another try; the child is told.
void Album::notWritten() {
  _shell.showProcessing(false);
  _shell.changeState(STATE_SAVE);
  _notice.tell(clip(), Notice::NOT_SAVED, SAVE_NOTICE_AT, &_shell.sound());
}

// ---- the large view and the upload ----

void Album::openDetail() {
  const std::string key = std::to_string(slotOf(_position));
  if (auto image = part<rt::Container>("detail.image")) {
    image->removeChildren();
    if (auto picture = _shell.platebook().images().getObject(key)) image->addChild(picture);
  }
  setShown("detail.a_btnUpload", OnlineSharing::reachable() && !uploaded(slotOf(_position)));
  panels::fade(part("detail"), 1, panels::FADE_FRAMES);
  _shell.changeState(STATE_DETAIL);
  if (_rules.openSound) _shell.sound().PlaySE(_rules.openSound);
}

void Album::closeDetail() {
  panels::fade(part("detail"), 0, panels::FADE_FRAMES);
  _shell.sound().PlaySE("button");
  _shell.changeState(STATE_NONE);
}

// The choice between a normal upload and a contest entry, only while this sub-game's contest
// runs and takes an entry from this user today.
void Album::offerUpload() {
  if (!Contest::takesEntryFor(_shell.table().tableName) || !Contest::isUploadable()) {
    startUpload(false);
    return;
  }
  setShown(_rules.choiceInAlbum ? "checkUpload" : "detail.checkUpload", true);
  _shell.sound().PlaySE("button");
  _shell.changeState(STATE_UPLOAD);
}

void Album::startUpload(bool contest) {
  setShown("detail.a_btnUpload", false);
  _shell.showProcessing(true);
  _shell.changeState(STATE_UPLOADING);
  _shell.sound().PlaySE("button");
  _contest = contest;
  const int slot = slotOf(_position);
  later([this, slot, contest] {
    // Refused (another upload in flight, a file gone): no answer will come, so end it here.
    if (!_shell.platebook().upload(slot, rt::Value(), contest)) uploadFailed();
  });
}

void Album::hPlatebook(const std::string& event) {
  if (event == Platebook::EVENT_UPLOADED) {
    uploadDone();
  } else if (_shell.stateIs(STATE_UPLOADING) &&
             (event == Platebook::EVENT_UPLOAD_FAILED ||
              // A failed transfer says not which request it was; while the upload is still in
              // flight, it was another one.
              (event == Platebook::EVENT_IOERROR && _shell.platebook().uploadingSlot() < 0))) {
    uploadFailed();
  }
}

void Album::uploadDone() {
  _shell.showProcessing(false);
  setShown("detail.a_btnUpload", false);
  _shell.sound().PlaySE(_rules.uploadedSound);
  if (_rules.uploadedMessage) {
    panels::showDialog(part("uploaded"), DialogStyle::Played);
    _shell.changeState(STATE_UPLOADED);
  } else {
    _shell.changeState(STATE_DETAIL);
  }
  if (_contest) Contest::Uploaded();
  _contest = false;
}

// A failed upload leaves the child in the large view, told so, with the upload button back, free
// to try again or to close it.
void Album::uploadFailed() {
  _shell.showProcessing(false);
  setShown("detail.a_btnUpload", OnlineSharing::reachable());
  _shell.changeState(STATE_DETAIL);
  _contest = false;
  _notice.tell(clip(), Notice::UPLOAD_FAILED, DETAIL_NOTICE_AT, &_shell.sound());
}

// ---- for the grown-ups: keep and print ----

void Album::askParents() {
  _shell.sound().PlaySE("button");
  std::weak_ptr<bool> alive = _alive;
  rt::askGrownUp([this, alive] {
    // The large view may have closed meanwhile (the gate keeps every touch, but not the app's
    // own events): the panel opens only over it.
    if (auto a = alive.lock(); a && *a && _shell.stateIs(STATE_DETAIL)) openParents();
  });
}

void Album::openParents() {
  if (auto print = part<rt::MovieClip>("detail.parents.card.btnPrint"))
    print->gotoAndStop(rt::printBackend()->available() ? PRINT_READY : NO_PRINTER);
  setShown("detail.parents", true);
  _shell.changeState(STATE_PARENTS);
}

void Album::closeParents() {
  leaveParents();
  _shell.sound().PlaySE("button");
}

void Album::leaveParents() {
  setShown("detail.parents", false);
  _shell.changeState(STATE_DETAIL);
}

std::string Album::pictureFile() const {
  return _shell.platebook().images().getFile(std::to_string(slotOf(_position)));
}

// A copy of the album's file, byte for byte, as a new file in the pictures folder; the album keeps
// its own. Like every write, it starts behind the processing indicator. The child sees the
// picture was kept, or that it was not.
void Album::keepPicture() {
  leaveParents();
  _shell.showProcessing(true);
  later([this, file = pictureFile()] {
    const ImageFile& images = _shell.platebook().images();
    auto png = rt::Storage::current().read(images.dir(), file);
    auto kept = png ? KeptPictures(rt::picturesDirectory())
                          .keep(png.value(), _rules.keptName, KeptPictures::localDate(Contest::now()))
                    : rt::Result<std::filesystem::path>::failure(png.error());
    _shell.showProcessing(false);
    if (!kept) {
      rt::trace("Album: picture not kept: " + kept.error());
      _notice.tell(clip(), Notice::NOT_SAVED, DETAIL_NOTICE_AT, &_shell.sound());
      return;
    }
    rt::trace("Album: picture kept as " + kept.value().string());
    _shell.sound().PlaySE(_rules.writtenSound);
    _notice.tell(clip(), Notice::KEPT, DETAIL_NOTICE_AT);
  });
}

// The album's file goes to the desktop's print command; where there is none the button says so
// and does nothing. The command answers a moment later (lp, once the file is spooled).
void Album::printPicture() {
  auto printer = rt::printBackend();
  if (!printer->available()) return;
  auto path = rt::Storage::current().path(_shell.platebook().images().dir(), pictureFile());
  _printed = path ? printer->print(path.value()) : std::future<int>();
  leaveParents();
  if (!_printed.valid()) {
    rt::trace("Album: picture not printed");
    _notice.tell(clip(), Notice::FAILED, DETAIL_NOTICE_AT, &_shell.sound());
    return;
  }
  _shell.sound().PlaySE("button");
  _notice.tell(clip(), Notice::PRINTING, DETAIL_NOTICE_AT);
}

void Album::checkPrinted() {
  if (!_printed.valid() || _printed.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  if (const int status = _printed.get(); status != 0) {
    rt::trace("Album: the print command ended with " + std::to_string(status));
    _notice.tell(clip(), Notice::FAILED, DETAIL_NOTICE_AT, &_shell.sound());
  }
}

void Album::later(std::function<void()> fn) {
  std::weak_ptr<bool> alive = _alive;
  Utils::invoke(WORK_DELAY_MS, 1, [alive, fn = std::move(fn)] {
    if (auto a = alive.lock(); a && *a) fn();
  });
}
