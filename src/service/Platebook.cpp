/*
 * Builds gallery requests as form maps, posts them to one handler URL and turns the replies into
 * events for the callback. Replies come in through hNetwork; answered tells them apart by proc,
 * updates the net record where needed, then sends the event. A fetched list is not shown by that
 * alone: it has to be passed to updatePageFrom or updatePage, which set the page state that
 * getData, reloadInfo, nextPage and prevPage work from. The net record carries the user id, upload
 * flags, goods and reports between calls, and _uploadingSlot holds uploads to one at a time.
 */
#include "service/Platebook.h"

#include <algorithm>
#include <climits>

#include "network/Settings.h"
#include "runtime/base64.h"
#include "runtime/browser.h"
#include "runtime/http.h"
#include "runtime/trace.h"
#include "service/Contest.h"
#include "service/HandlerAnswer.h"

#include <random>

namespace {

constexpr const char* HANDLER = "PlatebookHandler.php";

// Extra fields fill only what the form leaves empty, zero or false.
void mergeExtra(rt::Value::Map& form, const rt::Value& extra) {
  // Page 0 in getInfo's form counts as empty, so a "page" in extra replaces it, while page 3 would
  // stand.
  for (const auto& [name, value] : extra.asMap()) {
    const rt::Value* have = form.find(name);
    if (!have || !have->toBool()) form.set(name, value);
  }
}

// A page number a server sent, or one step past it, as an int: the arithmetic runs in 64 bits and
// is held to the range at the end, since an answer's numbers can be anything.
int pageNumber(std::int64_t page) { return int(std::clamp<std::int64_t>(page, INT_MIN, INT_MAX)); }

// An empty result means no contest identity: the forms then carry no common_id of their own, and
// isMine skips that comparison.
std::string contestCommonId() { return Contest::initialized() ? Contest::commonId() : std::string(); }

void traceFailure(const HandlerAnswer& a) {
  if (!a.wellFormed()) rt::trace("Platebook: " + a.problem + " (" + a.proc + ")");
  else rt::trace(a.failureText());
}

}  // namespace

// The thumbnails of one page, loaded one after another. A newer page replaces the chain; the old
// one's loads then lead nowhere.
struct Platebook::ThumbnailChain : std::enable_shared_from_this<ThumbnailChain> {
  // loaders and urls run in parallel, and next is the index of the load to start after the current
  // one. Without a rect the pictures keep their loaded size.
  std::vector<std::shared_ptr<rt::Loader>> loaders;
  std::vector<std::string> urls;
  std::size_t next = 0;
  std::optional<rt::Rect> rect;

  // Each load's end, good or bad, calls this again, until next reaches the end of the list. next
  // moves on before load is called, so a listener that fires at once starts the following picture
  // and not the same one.
  void startNext() {
    if (next >= loaders.size()) return;
    auto loader = loaders[next];
    const std::string& url = urls[next];
    ++next;
    // The chain owns the loaders and the loaders own these listeners, so a strong pointer in a
    // capture would form a cycle that keeps a replaced chain alive. shared_from_this needs the
    // chain to be held by a shared_ptr already, as updatePage does.
    std::weak_ptr<ThumbnailChain> weak = shared_from_this();
    std::weak_ptr<rt::Loader> weakLoader = loader;
    loader->addEventListener(rt::events::COMPLETE, [weak, weakLoader](rt::Event&) {
      auto chain = weak.lock();
      if (!chain) return;
      if (auto l = weakLoader.lock(); l && chain->rect) {
        if (l->width() != chain->rect->width) l->setWidth(chain->rect->width);
        if (l->height() != chain->rect->height) l->setHeight(chain->rect->height);
      }
      chain->startNext();
    });
    // One missing picture must not hold up the rest, so a failure also moves the chain on.
    loader->addEventListener(rt::events::IO_ERROR, [weak](rt::Event& e) {
      if (auto* failed = dynamic_cast<rt::IOErrorEvent*>(&e)) rt::trace(failed->text);
      if (auto chain = weak.lock()) chain->startNext();
    });
    loader->load(url);
  }

  // A loader may also be held by its page cell, so letting go of the chain's pointer need not end
  // a transfer; the running one is unloaded explicitly.
  ~ThumbnailChain() {
    for (auto& l : loaders)
      if (l->loading()) l->unload();
  }
};

Platebook::Platebook(std::string table, int albumCount, int socialCount, Callback callback,
                     std::string imageSuffix, std::string thumbnailSuffix, std::optional<rt::Rect> thumbnailRect,
                     bool local)
    : _table(std::move(table)),
      _albumCount(albumCount),
      _socialCount(socialCount),
      _callback(std::move(callback)),
      _imageSuffix(std::move(imageSuffix)),
      _thumbnailSuffix(std::move(thumbnailSuffix)),
      _thumbnailRect(thumbnailRect),
      _handlerURL((local ? Settings::localServerURL() : Settings::serverURL()) + HANDLER),
      _save(SaveData::DIR_LIBRARY, netRecordName(_table)),
      _images(SaveData::DIR_LIBRARY, _table + "_images"),
      _thumbnails(SaveData::DIR_LIBRARY, _table + "_thumbnails"),
      _network([this](const std::string& event, const Network::Data& data) { hNetwork(event, data); }) {
  // These defaults go in before the record is read, because other methods use the five keys
  // without first checking that they are there.
  auto& d = _save.data();
  // A negative count is raised to 0 first; cast straight to size_t it would ask for an enormous
  // array.
  d["uploaded"] = rt::Value::Array(std::size_t(std::max(_albumCount, 0)), rt::Value(false));
  d["good"] = rt::Value::Map{};
  d["report"] = rt::Value::Map{};
  d["userId"] = "";
  d["uploadedIds"] = rt::Value::Array{};
  _save.read();
}

Platebook::~Platebook() = default;

// The pointer leads into _currentData, so it must not be kept past the next updatePage, which
// assigns new entries there.
const rt::Value* Platebook::getData(int pos) const {
  if (pos < 0 || std::size_t(pos) >= _currentData.size() || !_currentData.isArray()) return nullptr;
  return &_currentData.asArray()[std::size_t(pos)];
}

// An id "a/b" gives "a%2Fb.png" after the base URL. Callers append the size suffix after the
// extension, as in "a%2Fb.png:orig".
std::string Platebook::getImageURL(const std::string& mediaId) const {
  return Settings::mediaURL() + rt::percentEncode(mediaId) + ".png";
}

bool Platebook::doneGood(const rt::Value& entry) const {
  return _save.data().at("good").has(textOf(entry.at("id")));
}

bool Platebook::reported(const rt::Value& entry) const {
  return _save.data().at("report").has(textOf(entry.at("id")));
}

bool Platebook::isMine(const rt::Value& entry) const {
  const std::string& userId = _save.data().at("userId").asString();
  std::string commonId = contestCommonId();
  // An entry may lack either id, and its empty text would equal an empty id of this user, so both
  // comparisons first require an id on our side.
  return (!userId.empty() && textOf(entry.at("user_id")) == userId) ||
         (!commonId.empty() && textOf(entry.at("common_id")) == commonId);
}

namespace {
std::string newUploadKey() {
  static constexpr char HEX[] = "0123456789abcdef";
  std::random_device device;
  std::string key;
  // Four 32-bit words of eight hex digits make a 32-character key. Digits come lowest first:
  // 0x1234ABCD is written "dcba4321".
  for (int i = 0; i < 4; ++i)
    for (std::uint32_t word = device(), n = 0; n < 8; ++n, word >>= 4) key += HEX[word & 15];
  return key;
}
}  // namespace

bool Platebook::upload(int slot, const rt::Value& extra, bool contest) {
  if (_uploadingSlot >= 0) return false;
  std::string key = std::to_string(slot);
  std::string imageFile = _images.getFile(key), thumbnailFile = _thumbnails.getFile(key);
  if (!Files::exists(_images.dir(), imageFile) || !Files::exists(_thumbnails.dir(), thumbnailFile)) return false;
  auto image = Files::readBytes(_images.dir(), imageFile, "Platebook");
  auto thumbnail = Files::readBytes(_thumbnails.dir(), thumbnailFile, "Platebook");
  if (!image || !thumbnail) return false;
  // Taken only once both files are read, so that a refused call leaves the slot free, and before
  // post, so that the reply finds it set.
  _uploadingSlot = slot;

  rt::Value::Map form{{"proc", "upload"}, {"app_id", _table}, {"thumbnail", ""}, {"image", ""}};
  const std::string& userId = _save.data().at("userId").asString();
  if (!userId.empty()) form.set("user_id", userId);
  if (std::string commonId = contestCommonId(); !commonId.empty()) {
    form.set("common_id", commonId);
    // The contest's id goes along only if the caller asked for it and the running contest belongs
    // to this table; otherwise -1 is sent.
    form.set("contest_id", contest && Contest::table() == _table ? Contest::id() : std::int64_t(-1));
  }
  mergeExtra(form, extra);
  // One key a tap: a transfer sent again is stored once. Drawn from the system's randomness, not
  // the app's seeded random, so that no two runs or devices ever share one.
  form.set("upload_key", newUploadKey());
  // The key and both pictures are set after the merge, so that nothing in extra can take their
  // place.
  form.set("image", rt::base64Encode(*image));
  form.set("thumbnail", rt::base64Encode(*thumbnail));
  post(std::move(form));
  return true;
}

std::optional<rt::Value::Map> Platebook::entryForm(const char* proc, const rt::Value& entry) const {
  std::string id = textOf(entry.at("id"));
  if (id.empty()) return std::nullopt;
  return rt::Value::Map{{"proc", proc}, {"app_id", _table}, {"id", id}};
}

// The good enters the record in answered, once the server has accepted it, so one that failed can
// be given again.
bool Platebook::addGood(const rt::Value& entry) {
  if (doneGood(entry)) return false;
  auto form = entryForm("good", entry);
  if (!form) return false;
  post(std::move(*form));
  return true;
}

// Unlike addGood, this does not look at the record first: an entry already reported is sent again.
bool Platebook::report(const rt::Value& entry) {
  auto form = entryForm("report", entry);
  if (!form) return false;
  post(std::move(*form));
  return true;
}

bool Platebook::remove(const rt::Value& entry) {
  auto form = entryForm("remove", entry);
  if (!form) return false;
  // user_id is sent even when empty, while common_id is left out. Nothing local changes on
  // removal; the entry stays in _currentData until updatePage brings a new list.
  form->set("user_id", _save.data().at("userId").asString());
  if (std::string commonId = contestCommonId(); !commonId.empty()) form->set("common_id", commonId);
  post(std::move(*form));
  return true;
}

std::shared_ptr<rt::Loader> Platebook::getImage(int pos) {
  const rt::Value* e = getData(pos);
  if (!e) return nullptr;
  auto loader = std::make_shared<rt::Loader>();
  // The listener goes on before load, so that an early failure is traced too. It captures nothing
  // of this client, so the loader may outlive it.
  loader->addEventListener(rt::events::IO_ERROR, [](rt::Event& ev) {
    if (auto* failed = dynamic_cast<rt::IOErrorEvent*>(&ev)) rt::trace(failed->text);
  });
  loader->load(getImageURL(textOf(e->at("media_id"))) + _imageSuffix);
  return loader;
}

void Platebook::getInfo(int page, const std::string& sortType, const rt::Value& extra) {
  // The sort is remembered when asked for, whatever the reply, but _currentPage changes only in
  // updatePage. After a failed fetch, nextPage therefore counts from the page still shown, in the
  // new sort.
  _sortType = sortType;
  // The award list takes its own form, with "table" in place of "app_id", and leaves out the
  // count, the user's ids and extra.
  if (sortType == "award") {
    post({{"proc", "getaward"}, {"table", _table}, {"page", page}});
    return;
  }
  rt::Value::Map form{{"proc", "getinfo"}, {"sort", sortType}, {"app_id", _table}, {"page", page}, {"count", _socialCount}};
  const std::string& userId = _save.data().at("userId").asString();
  // One identity is enough here: the common id comes first and the user id stands in for it,
  // whereas upload sends both.
  if (std::string commonId = contestCommonId(); !commonId.empty()) form.set("common_id", commonId);
  else if (!userId.empty()) form.set("user_id", userId);
  mergeExtra(form, extra);
  post(std::move(form));
}

// extra is not stored, so reloading and turning pages ask without it.
void Platebook::reloadInfo() { getInfo(_currentPage, _sortType); }

void Platebook::nextPage() {
  std::int64_t next = std::int64_t(_currentPage) + 1;
  // With 3 pages, page 2 steps to 3, which is past the last index 2, so page 0 is asked for. The
  // same happens when _numPage is still 0.
  getInfo(next > std::int64_t(_numPage) - 1 ? 0 : pageNumber(next), _sortType);
}

void Platebook::prevPage() {
  getInfo(_currentPage <= 0 ? pageNumber(std::int64_t(_numPage) - 1) : _currentPage - 1, _sortType);
}

void Platebook::setSocialObjects(std::vector<std::shared_ptr<rt::Container>> thumbnails,
                                 std::vector<std::shared_ptr<rt::TextField>> goods,
                                 std::shared_ptr<rt::TextField> page) {
  _thumbnailCells = std::move(thumbnails);
  _goodFields = std::move(goods);
  _pageField = std::move(page);
}

// The page data stays. An updatePage after this finds no cells and so starts no loads, but still
// records the page.
void Platebook::clearSocialObjects() {
  _thumbnailCells.clear();
  _goodFields.clear();
  _pageField.reset();
}

void Platebook::updatePage(const rt::Value& entries, int page, int numPage) {
  auto chain = std::make_shared<ThumbnailChain>();
  chain->rect = _thumbnailRect;
  // Runs over the cells of the screen, not over the entries, so that a short last page empties the
  // cells it does not fill.
  for (int i = 0; i < _socialCount; ++i) {
    auto cell = std::size_t(i) < _thumbnailCells.size() ? _thumbnailCells[std::size_t(i)] : nullptr;
    auto good = std::size_t(i) < _goodFields.size() ? _goodFields[std::size_t(i)] : nullptr;
    if (cell) cell->removeChildren();
    const rt::Value& entry = entries.at(std::size_t(i));
    bool exists = entries.isArray() && std::size_t(i) < entries.size();
    if (exists && cell) {
      auto loader = std::make_shared<rt::Loader>();
      cell->addChild(loader);
      chain->loaders.push_back(loader);
      chain->urls.push_back(getImageURL(textOf(entry.at("thumb_id"))) + _thumbnailSuffix);
    }
    // A good count of 0 shows as "0"; "-" is for a missing entry or one without a count.
    if (good) good->setText(exists && !entry.at("good").isNullOrUndefined() ? entry.at("good").toString() : "-");
  }
  _chain = chain;  // the previous page's loads are dropped
  // Started only once _chain holds it: after this method returns, that member is the chain's sole
  // owner, and the listeners' weak pointers depend on it.
  chain->startNext();
  _currentData = entries;
  _currentPage = page;
  _numPage = numPage;
  // Pages count from 0 but are shown from 1: page 0 of 5 reads "1 / 5". The sum is in 64 bits
  // because page may be INT_MAX.
  if (_pageField) _pageField->setText(std::to_string(std::int64_t(page) + 1) + " / " + std::to_string(numPage));
}

void Platebook::updatePageFrom(const rt::Value& answer) {
  // A page of 5000000000 is held to 2147483647 instead of wrapping to some unrelated number.
  updatePage(answer.at("data"), pageNumber(answer.at("page").toInt()), pageNumber(answer.at("numPage").toInt()));
}

bool Platebook::writeAlbum(int slot, rt::BitmapDataPtr picture, rt::BitmapDataPtr thumbnail,
                           std::shared_ptr<rt::Container> container, std::function<void()> done) {
  const std::string key = std::to_string(slot);
  auto notWritten = [slot](const std::string& why) {
    rt::trace("Platebook: album slot " + std::to_string(slot) + " kept as it was: " + why);
    return false;
  };
  // The slot's files as they are, to put back should a later step fail.
  auto oldPicture = _images.keep(key), oldThumbnail = _thumbnails.keep(key);
  if (!oldPicture || !oldThumbnail) return notWritten("its stored files cannot be read");
  if (!_images.store(key, std::move(picture))) return notWritten("the picture was not written");
  if (!_thumbnails.store(key, std::move(thumbnail))) {
    _images.restore(*oldPicture);
    return notWritten("the thumbnail was not written");
  }
  // The whole array is kept, not just one flag, because setUploaded may lengthen it.
  const rt::Value oldFlags = _save.data().at("uploaded");
  setUploaded(slot, false);
  // The flag is already changed in memory here, so a failed write has to undo three things: the
  // flags and both files.
  if (!_save.write()) {
    _save.data()["uploaded"] = oldFlags;
    _thumbnails.restore(*oldThumbnail);
    _images.restore(*oldPicture);
    return notWritten("the net record was not written");
  }
  if (container) {
    container->removeChildren();
    // The thumbnail is read back from the store, since the pointer passed in was moved away above.
    if (auto shown = _thumbnails.getObject(key)) container->addChild(shown);
  }
  if (done) done();
  return true;
}

void Platebook::viewPrize() { rt::openInBrowser(Settings::prizeURL()); }

// The fields are those of the request, so a failed getinfo leaves the slot of a running upload
// alone. Events other than completion and the two errors are ignored.
void Platebook::hNetwork(const std::string& event, const Network::Data& data) {
  if (event == Network::EVENT_POST_COMPLETE) return answered(data);
  if (event != Network::EVENT_IOERROR && event != Network::EVENT_SECURITY_ERROR) return;
  // A failed upload frees the slot, so that the album can try again.
  if (data.fields.at("proc").asString() == "upload") _uploadingSlot = -1;
  send(EVENT_IOERROR);
}

void Platebook::answered(const Network::Data& data) {
  rt::trace(data.text);
  HandlerAnswer a = HandlerAnswer::read(data);
  bool ok = a.succeeded();
  if (!ok) traceFailure(a);
  const rt::Value& body = a.body;
  if (a.proc == "getinfo" || a.proc == "getaward") {
    if (ok && body.has("data")) return send(EVENT_GETINFO, body);
    // A successful answer without "data" has nothing to show and is reported as a failed fetch.
    if (ok) rt::trace("no info");
    return send(EVENT_GETINFO_FAILED);
  }
  if (a.proc == "good") {
    if (!ok) return send(EVENT_GOOD_FAILED);
    // Recorded before the event goes out, so the callback already sees doneGood return true.
    remember("good", body, data);
    return send(EVENT_GOOD);
  }
  if (a.proc == "report") {
    if (!ok) return send(EVENT_REPORT_FAILED);
    remember("report", body, data);
    return send(EVENT_REPORTED);
  }
  if (a.proc == "upload") {
    int slot = _uploadingSlot;
    // Freed before any event is sent, so that the callback can start the next upload from within
    // it.
    _uploadingSlot = -1;
    if (!ok) return send(EVENT_UPLOAD_FAILED);
    if (slot >= 0) setUploaded(slot, true);
    if (!body.at("id").isNullOrUndefined()) _save.data()["uploadedIds"].mutableArray().push_back(body.at("id"));
    // One write saves both the slot's flag and the new id.
    _save.write();
    if (std::string text = textOf(body.at("text")); !text.empty()) rt::trace(text);
    return send(EVENT_UPLOADED);
  }
  if (a.proc == "remove") send(ok ? EVENT_REMOVED : EVENT_REMOVE_FAILED);
}

// Every caller makes this its last step, so no member is touched after the callback returns.
void Platebook::send(const char* event, const rt::Value& data) {
  // A copy: the callback may end this client.
  if (Callback cb = _callback) cb(*this, event, data);
}

void Platebook::remember(const char* map, const rt::Value& answer, const Network::Data& request) {
  std::string id = textOf(answer.at("id"));
  // The fallback is the id that entryForm put in the request, for answers that do not repeat it.
  if (id.empty()) id = request.fields.at("id").asString();
  if (id.empty()) return;
  _save.data()[map].mutableMap().set(id, true);
  _save.write();
}

// Changes memory only; callers write the record. With 3 flags, slot 5 grows the array to 6, and
// slots 3 and 4 become false.
void Platebook::setUploaded(int slot, bool uploaded) {
  if (slot < 0) return;
  auto& flags = _save.data()["uploaded"].mutableArray();
  if (flags.size() <= std::size_t(slot)) flags.resize(std::size_t(slot) + 1, rt::Value(false));
  flags[std::size_t(slot)] = uploaded;
}

void Platebook::post(rt::Value::Map form) { _network.POST(_handlerURL, rt::Value(std::move(form))); }
