/*
 * Runs the online gallery as a round of requests and answers. A button release is sorted by the
 * shell's state: "none" works the lists, "prize" its question, the others the large view. Requests
 * go to the shell's gallery client, and its answers come in later through hPlatebook, where
 * listArrived decides whether the cells hold entries; openDetail opens nothing until they do. The
 * client works on cells lent to it by SetSocialObjects, so these are lent again after a change of
 * layout and let go when the scene ends. Listeners on loaders reach the gallery only through weak
 * copies of _self.
 */
#include "games/shell/Gallery.h"

#include "games/shell/ScenePanels.h"
#include "games/shell/SubGameShell.h"
#include "runtime/text_field.h"
#include "service/Contest.h"
#include "service/HandlerAnswer.h"
#include "utils/LoadingSign.h"

namespace {

// The cells are named thumbnail0, thumbnail1 and so on, up to the table's socialNum - 1.
constexpr const char* CELL_PREFIX = "thumbnail";
// The middle of the cells, where the signs of the list stand.
constexpr rt::Point LIST_SIGN_AT{384, 500};
// A cell's loading sign, in the cell's own space (the cell is drawn at about 0.8).
constexpr double CELL_SIGN_SCALE = 0.75;

// Null means that the button chooses no list, and lets releaseInNone try its other branches.
const char* listOf(const std::string& id) {
  if (id == "btnNew") return "new";
  if (id == "btnPop") return "pop";
  if (id == "btnUser") return "user";
  if (id == "btnContest") return "contest";
  return nullptr;
}

}  // namespace

Gallery::Gallery(SubGameShell& shell, const GalleryRules& rules) : _shell(shell), _rules(rules) {}

std::shared_ptr<rt::MovieClip> Gallery::clip() const {
  return _shell.top()->child<rt::MovieClip>(SubGameShell::SCENE_SOCIAL);
}

// A part that the layout shown does not have is passed over, so callers need not know which frame
// the clip is on.
void Gallery::setShown(const std::string& path, bool shown) const {
  if (auto p = part(path)) p->setVisible(shown);
}

// ---- entry and exit ----

void Gallery::sceneChanged(const std::string& newScene) {
  // Award mode must end before enter runs, because enter may switch it on again for this visit.
  _shell.appSub().changeState("none", true);
  if (newScene == SubGameShell::SCENE_SOCIAL) enter();
}

void Gallery::enter() {
  _entry = rt::Value();
  _picture = nullptr;
  // Set before requested() below, which shows the list's loading sign only while no entries are
  // shown. It also keeps openDetail shut until this visit's list has come.
  _entriesShown = false;
  Platebook& platebook = _shell.platebook();
  if (_shell.appSub().goAward) {
    // The wish for the award list counts for one entry; the next one opens on "new" again.
    _shell.appSub().goAward = false;
    platebook.getInfo(0, "award");
    // The award layout is the clip's 2nd frame. It has to be in place before SetSocialObjects, at
    // the end, looks up the cells to lend.
    if (auto social = clip()) social->gotoAndStop(2);
    _shell.appSub().changeState(AWARD, true);
  } else {
    setShown("btnContest", Contest::isHeld());
    platebook.getInfo(0, "new");
  }
  requested();
  _shell.changeState(STATE_NONE, true);
  SetSocialObjects();
}

void Gallery::sceneEnded(const std::string& scene) {
  if (scene != SubGameShell::SCENE_SOCIAL) return;
  _shell.platebook().clearSocialObjects();
  // A large picture still on its way is given up. With _picture null, a late error from it no
  // longer matches in showLoading's listener, and nothing is told over another scene.
  if (_picture && _picture->loading()) _picture->unload();
  _picture = nullptr;
  clearCellsSign();
  showListLoading(false);
}

void Gallery::SetSocialObjects() {
  std::vector<std::shared_ptr<rt::Container>> cells;
  std::vector<std::shared_ptr<rt::TextField>> goods;
  for (int i = 0; i < _shell.table().socialNum; ++i) {
    auto cell = part<rt::Sprite>(CELL_PREFIX + std::to_string(i));
    if (cell) panels::fillTapArea(*cell, _rules.cellSize);
    // A missing cell goes in as null rather than being skipped, so that index i means cell i in
    // both vectors.
    cells.push_back(cell);
    goods.push_back(part<rt::TextField>("good" + std::to_string(i) + ".num"));
  }
  _shell.platebook().setSocialObjects(std::move(cells), std::move(goods), part<rt::TextField>("page"));
}

void Gallery::requested() {
  // This comes first because it brings the placeholders back, and the loading sign then hides
  // them; the other way round they would show under the sign. When a page of entries is already
  // up, it stays without a loading sign until the answer comes.
  clearCellsSign();
  if (_rules.listIndicator) _shell.showProcessing(true);
  else if (!_entriesShown) showListLoading(true);
}

void Gallery::tellOverCells(const char* kind, bool failure) {
  showListLoading(false);
  // Over a page of entries the sign is a passing one and the placeholders are left alone; with no
  // entries it stays, standing in for them.
  const bool lasting = !_entriesShown;
  _notice.tell(clip(), kind, LIST_SIGN_AT, failure ? &_shell.sound() : nullptr, lasting);
  // Cells with nothing in them say nothing about what is missing; the sign says it instead.
  if (lasting) setShown("placeholders", false);
}

void Gallery::clearCellsSign() {
  _notice.hide();
  setShown("placeholders", true);
}

// Empty cells under it would look like pictures on their way; the sign alone says it.
void Gallery::showListLoading(bool shown) {
  // The old sign goes first, so that two requests in a row leave one sign, not two. Passing false
  // does not bring the placeholders back; clearCellsSign does that.
  loadingsign::remove(_listLoading);
  _listLoading = shown ? loadingsign::make(LIST_SIGN_AT) : nullptr;
  if (auto social = clip(); social && _listLoading) social->addChild(_listLoading);
  if (shown) setShown("placeholders", false);
}

// ---- buttons ----

bool Gallery::buttonRelease(CButton& button) {
  // While the indicator is up, releases count as handled and do nothing, so no second request
  // starts on top of a running one.
  if (_shell.processing()) return true;
  const std::string& id = button.id();
  const std::string state = _shell.getState();
  if (state == STATE_NONE) return releaseInNone(id);
  if (state == STATE_PRIZE && (id == "btnPrizeYes" || id == "btnPrizeNo")) {
    _shell.sound().PlaySE("button");
    panels::hideDialog(part("checkPrize"), _rules.prizeDialog);
    _shell.changeState(STATE_NONE);
    if (id == "btnPrizeYes") _shell.platebook().viewPrize();
    return true;
  }
  // Every other state comes here. In "prize" no branch matches, so a button other than the
  // question's two returns false.
  return releaseInDetail(id);
}

bool Gallery::releaseInNone(const std::string& id) {
  Platebook& platebook = _shell.platebook();
  if (const char* list = listOf(id)) {
    _shell.sound().PlaySE("button");
    platebook.getInfo(0, list);
    requested();
  } else if (id == "btnRight" || id == "btnLeft") {
    _shell.sound().PlaySE("button");
    if (id == "btnRight") platebook.nextPage();
    else platebook.prevPage();
    requested();
  } else if (id == "btnAward") {
    _shell.sound().PlaySE("button");
    showAward();
  } else if (id == "btnHome") {
    _shell.sound().PlaySE(_shell.table().leaveSound);
    _shell.changeScene(SubGameShell::SCENE_TITLE);
  } else if (id == "btnPrize") {
    panels::showDialog(part("checkPrize"), _rules.prizeDialog);
    _shell.sound().PlaySE(_rules.prizeSound);
    _shell.changeState(STATE_PRIZE);
  } else if (int cell = panels::cellNumber(id, _shell.table().socialNum); cell >= 0) {
    // The answer is openDetail's own: a tap on a cell without an entry is reported as not handled.
    return openDetail(cell);
  } else {
    return false;
  }
  return true;
}

// The award layout has cells of its own; its list shows past winners, who get no goods or reports.
void Gallery::showAward() {
  _shell.platebook().getInfo(0, "award");
  requested();
  // The frame changes before SetSocialObjects finds the cells by name, or the client would be lent
  // those of the layout being left.
  if (auto social = clip()) social->gotoAndStop(2);
  SetSocialObjects();
  _shell.appSub().changeState(AWARD, true);
}

// Each branch tests state and button together, so while a question is open the large view's own
// buttons under it fall through to false.
bool Gallery::releaseInDetail(const std::string& id) {
  Platebook& platebook = _shell.platebook();
  const std::string state = _shell.getState();
  if (state == STATE_DETAIL && id == "btnClose") {
    closeDetail();
    _shell.sound().PlaySE("button");
  } else if (state == STATE_DETAIL && id == "btnGood") {
    _shell.sound().PlaySE("button");
    setShown("detail.a_btnGood", false);
    if (!platebook.doneGood(_entry)) platebook.addGood(_entry);
  } else if (state == STATE_DETAIL && id == "btnReport") {
    setShown("detail.a_btnReport", false);
    // An entry reported before opens no question; its button just goes. Sub-game 0 still plays
    // "button" for that tap, while sub-game 1, with reportSoundAlways false, stays silent.
    const bool asks = !platebook.reported(_entry);
    if (_rules.reportSoundAlways || asks) _shell.sound().PlaySE(_rules.reportSound);
    if (asks) {
      panels::showDialog(part("checkReport"), _rules.questionDialog);
      _shell.changeState(STATE_REPORT);
    }
  } else if (state == STATE_DETAIL && id == "btnDelete" && platebook.isMine(_entry)) {
    panels::showDialog(part("checkDelete"), _rules.questionDialog);
    _shell.sound().PlaySE(_rules.deleteSound);
    _shell.changeState(STATE_DELETE);
  } else if (state == STATE_REPORT && (id == "btnReportYes" || id == "btnReportNo")) {
    _shell.sound().PlaySE("button");
    panels::hideDialog(part("checkReport"), _rules.questionDialog);
    _shell.changeState(STATE_DETAIL);
    if (id == "btnReportNo") {
      // The button was hidden when the question opened; after a "no" the child may still report.
      setShown("detail.a_btnReport", true);
    } else {
      _shell.showProcessing(true);
      // A false from report takes the indicator down at once. Otherwise it stays up after this
      // call, and buttonRelease ignores releases meanwhile.
      if (!platebook.report(_entry)) _shell.showProcessing(false);
    }
  } else if (state == STATE_DELETE && (id == "btnDeleteYes" || id == "btnDeleteNo")) {
    _shell.sound().PlaySE("button");
    panels::hideDialog(part("checkDelete"), _rules.questionDialog);
    if (id == "btnDeleteNo") {
      _shell.changeState(STATE_DETAIL);
    } else {
      // Closing sets the state to "none" but leaves _entry as it is, so the removal below still
      // names the right picture.
      closeDetail();
      _shell.showProcessing(true);
      if (!platebook.remove(_entry)) _shell.showProcessing(false);
    }
  } else {
    return false;
  }
  return true;
}

// ---- the large view ----

bool Gallery::openDetail(int position) {
  // The client keeps the page of an earlier visit until this one's list comes; the cells do not.
  if (!_entriesShown) return false;
  Platebook& platebook = _shell.platebook();
  auto picture = platebook.getImage(position);
  const rt::Value* entry = platebook.getData(position);
  auto detail = part<rt::MovieClip>("detail");
  // Nothing has been changed up to here, so a cell without picture or entry leaves the gallery as
  // it was.
  if (!picture || !entry || !detail) return false;
  _entry = *entry;
  if (_picture && _picture->loading()) _picture->unload();
  _picture = picture;
  showLoading(picture);
  panels::fade(detail, 1, panels::FADE_FRAMES);
  if (_shell.appSub().stateIs(AWARD)) {
    // A past winner gets the 1st frame even if it is the child's own, so no removal is offered
    // either.
    detail->gotoAndStop(1);
    setShown("detail.a_btnGood", false);
    setShown("detail.a_btnReport", false);
  } else {
    // The child's own picture offers its removal instead of a report; a good it may give too.
    detail->gotoAndStop(platebook.isMine(_entry) ? 2 : 1);
    setShown("detail.a_btnGood", !platebook.doneGood(_entry));
    setShown("detail.a_btnReport", !platebook.reported(_entry));
  }
  if (auto image = part<rt::Container>("detail.image")) {
    image->removeChildren();
    image->addChild(picture);
  }
  const std::string name = textOf(_entry.at("user_name"));
  setShown("detail.nameTag", !name.empty());
  if (!name.empty()) {
    // The crown follows the entry's field named after the sub-game's table plus "_award": 1 shows
    // it, 0 hides it.
    setShown("detail.nameTag.crown", _entry.at(_shell.table().tableName + std::string("_award")).toNumber() > 0);
    if (auto field = part<rt::TextField>("detail.nameTag.tfName")) field->setText(name);
  }
  _shell.sound().PlaySE("button");
  _shell.changeState(STATE_DETAIL);
  return true;
}

// The sign of the table stays up until the picture has come, or failed to; a failure is told.
void Gallery::showLoading(const std::shared_ptr<rt::Loader>& picture) {
  std::shared_ptr<rt::DisplayObject> sign;
  if (_rules.loading == GalleryRules::Loading::DetailSign) sign = part("detail.loading");
  if (_rules.loading == GalleryRules::Loading::Indicator) sign = _shell.top()->getChildByName("processing");
  // Added before the return below, so a failure is told even under rules without a sign. The
  // loader is held as a bare pointer, since a shared one in its own listener would keep it alive;
  // it is only compared, so a picture since replaced says nothing.
  picture->addEventListener(rt::events::IO_ERROR, [self = std::weak_ptr(_self), loader = picture.get()](rt::Event&) {
    if (auto gallery = self.lock(); gallery && (*gallery)->_picture.get() == loader) (*gallery)->failed(Notice::OFFLINE);
  });
  if (!sign) return;
  sign->setVisible(true);
  std::weak_ptr<rt::DisplayObject> weak = sign;
  auto hide = [weak](rt::Event&) {
    if (auto s = weak.lock()) s->setVisible(false);
  };
  picture->addEventListener(rt::events::COMPLETE, hide);
  picture->addEventListener(rt::events::IO_ERROR, hide);
}

void Gallery::closeDetail() {
  // Sub-game 2 fades over 500 ms with 0 frames, the others over 12 frames with 0 ms. The state
  // changes at once, so the list's buttons work during the fade.
  panels::fade(part("detail"), 0, _rules.closeFadeFrames, _rules.closeFadeMs);
  _shell.changeState(STATE_NONE);
}

// ---- the gallery client's answers ----

void Gallery::hPlatebook(const std::string& event, const rt::Value& data) {
  // An answer may come after the child has left; it is dropped.
  if (_shell.scene() != SubGameShell::SCENE_SOCIAL) return;
  Platebook& platebook = _shell.platebook();
  if (event == Platebook::EVENT_GETINFO) {
    listArrived(data);
  } else if (event == Platebook::EVENT_GOOD || event == Platebook::EVENT_REMOVED) {
    // A good or a removal changes what the page lists, so it is fetched again; a report does not.
    platebook.reloadInfo();
    _shell.sound().PlaySE(_rules.confirmedSound);
  } else if (event == Platebook::EVENT_REPORTED) {
    _shell.sound().PlaySE(_rules.confirmedSound);
  } else if (event == Platebook::EVENT_GETINFO_FAILED || event == Platebook::EVENT_IOERROR) {
    failed(Notice::OFFLINE);
  } else if (event == Platebook::EVENT_GOOD_FAILED || event == Platebook::EVENT_REPORT_FAILED ||
             event == Platebook::EVENT_REMOVE_FAILED) {
    failed(Notice::FAILED);
  }
}

// A list with nothing in it says so, over the cells, until the next list comes.
void Gallery::listArrived(const rt::Value& data) {
  Platebook& platebook = _shell.platebook();
  const rt::Value& entries = data.at("data");
  showListLoading(false);
  platebook.updatePageFrom(data);
  if (!data.at("title").isNullOrUndefined())
    if (auto title = part<rt::TextField>("tfTitle")) title->setText(textOf(data.at("title")));
  // Must be settled before tellOverCells, which reads it to choose between a lasting and a passing
  // sign.
  _entriesShown = entries.isArray() && entries.size() > 0;
  if (_entriesShown) {
    clearCellsSign();
    watchThumbnails();
  } else {
    tellOverCells(platebook.sortType() == "user" ? Notice::EMPTY_OWN : Notice::EMPTY, false);
  }
}

void Gallery::watchThumbnails() {
  const Size cell = _rules.cellSize;
  for (int i = 0; i < _shell.table().socialNum; ++i) {
    auto container = part<rt::Container>(CELL_PREFIX + std::to_string(i));
    // Only a loader standing as the cell's first child is watched; empty cells are skipped.
    auto loader = container && container->numChildren() ? std::dynamic_pointer_cast<rt::Loader>(container->getChildAt(0))
                                                        : nullptr;
    if (!loader) continue;
    // The sign stands in the cell's middle: a cell of 200 by 160 would have it at 100, 80.
    loadingsign::over(*container, *loader, {cell.width / 2.0, cell.height / 2.0}, CELL_SIGN_SCALE);
    loader->addEventListener(rt::events::IO_ERROR, [self = std::weak_ptr(_self)](rt::Event&) {
      // The first failure speaks for the page: while a notice is up, further failing thumbnails
      // neither replace it nor sound again.
      if (auto gallery = self.lock(); gallery && (*gallery)->_notice.shown().empty()) (*gallery)->failed(Notice::OFFLINE);
    });
  }
}

void Gallery::failed(const char* kind) { tellOverCells(kind, true); }
