/*
 * Runs a banner panel from a published text list. init() fixes the list address and banner count,
 * which are static and shared by all panels, so it has to come before a panel goes on the stage.
 * Going on the stage starts a stage-wide touch listener and fetches the list; its accepted lines
 * fill two parallel vectors, which are shuffled together and feed one loader per slot. A touch
 * released over a slot leads to the link at the same index.
 */
#include "framework/CAd.h"

#include <algorithm>

#include "framework/CPlatform.h"
#include "runtime/browser.h"
#include "runtime/clock.h"
#include "runtime/http.h"
#include "runtime/loader.h"
#include "runtime/stage.h"
#include "runtime/trace.h"

namespace {

constexpr int SHUFFLE_SWAPS = 100;

// Ends a line at "\r\n", a lone "\r" or "\n": "a\r\nb\rc" gives a, b and c. Text after the last
// break is kept even when empty; such a line has no comma, so listArrived() passes over it.
std::vector<std::string> lines(std::string text) {
  std::string unified;
  unified.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') unified += text[i];
    else if (i + 1 >= text.size() || text[i + 1] != '\n') unified += '\n';
  }
  std::vector<std::string> out;
  std::size_t from = 0;
  for (std::size_t nl; (nl = unified.find('\n', from)) != std::string::npos; from = nl + 1)
    out.push_back(unified.substr(from, nl - from));
  out.push_back(unified.substr(from));
  return out;
}

}  // namespace

void CAd::init(const std::string& platformCode, bool english, unsigned count, TouchHandler onTouched) {
  // The default count of 3 becomes 2 here, and 1 on Android below.
  numAd = std::min(count, MAX_AD);
  hButtonTouched = std::move(onTouched);
  const char* path;
  if (platformCode == CPlatform::IOS) {
    path = english ? URL_IOS_EN : URL_IOS;
  } else {
    // Any platform other than iOS takes the Android list, but only Android itself is cut to one
    // banner.
    if (platformCode == CPlatform::ANDROID) numAd = 1;
    path = english ? URL_AND_EN : URL_AND;
  }
  url = baseURL + path;
  platform = platformCode;
}

CAd::CAd() { listen(); }

CAd::CAd(const rt::ClipInit& init) : rt::MovieClip(init) { listen(); }

CAd::~CAd() { stopWatchingTouches(); }

void CAd::listen() {
  addLog("Created");
  addEventListener(rt::events::ADDED_TO_STAGE, [this](rt::Event&) { addedToStage(); });
  addEventListener(rt::events::REMOVED_FROM_STAGE, [this](rt::Event&) { removedFromStage(); });
}

void CAd::addedToStage() {
  enable = true;
  addLog("Added to Stage");
  // Without this, being added again with no removal between would leave the earlier listener on
  // the stage, and one touch would be handled twice.
  stopWatchingTouches();
  if (rt::Stage* s = stage()) {
    _stage = s->weak_from_this();
    std::weak_ptr<rt::DisplayObject> self = weak_from_this();
    _touchListener = s->addEventListener(rt::events::MOUSE_UP, [self](rt::Event& e) {
      auto& m = static_cast<rt::MouseEvent&>(e);
      if (auto panel = std::static_pointer_cast<CAd>(self.lock())) panel->touchUp(m.stageX, m.stageY);
    });
  }
  // The request may outlast the panel; a weak reference neither keeps the panel alive nor reaches
  // it once it is gone.
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  rt::Http::shared().get(url, [self](rt::HttpResponse r) {
    auto panel = std::static_pointer_cast<CAd>(self.lock());
    if (!panel) return;
    if (r.ok()) panel->listArrived(r.body);
    else panel->addLog("IOError(" + r.error + ")");
  });
  addLog("Load(" + url + ")");
}

void CAd::removedFromStage() {
  addLog("Removed from Stage");
  stopWatchingTouches();
}

void CAd::stopWatchingTouches() {
  if (auto s = _stage.lock(); s && _touchListener) s->removeEventListener(_touchListener);
  _stage.reset();
  _touchListener = 0;
}

void CAd::listArrived(const std::string& text) {
  for (const std::string& line : lines(text)) {
    std::size_t comma = line.find(',');
    if (comma == std::string::npos) continue;
    std::string image = line.substr(0, comma);
    std::string rest = line.substr(comma + 1);
    // Fields after the second are ignored: "image,link,more" gives just link.
    std::string link = rest.substr(0, rest.find(','));
    // Both go out of the app (a download and a browser), so both must be web addresses; anything
    // else would make the server's list name a local file.
    if (!rt::isWebUrl(image) || !rt::isWebUrl(link)) {
      rt::trace("CAd: skipped a list entry that is not two web addresses: " + line);
      continue;
    }
    _images.push_back(image);
    _urls.push_back(link);
  }
  std::size_t n = _images.size();
  if (n > 0) {
    for (int i = 0; i < SHUFFLE_SWAPS; ++i) {
      // Each swap is made in both vectors with the same index, or a banner would open another
      // one's link.
      auto k = std::size_t(rt::random() * double(n));
      std::swap(_images[k], _images[0]);
      std::swap(_urls[k], _urls[0]);
    }
  }
  addLog("Shuffled");
  startLoads();
}

void CAd::startLoads() {
  _loadCount = 0;
  // The count restarts with each list, so every loader remembers its round; one finishing late
  // from an earlier round no longer matches and is not counted.
  std::uint64_t round = ++_loadRound;
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  for (unsigned i = 0; i < numAd && i < _images.size(); ++i) {
    auto slot = child<rt::Container>("btnAd" + std::to_string(i));
    if (!slot) continue;
    auto loader = std::make_shared<rt::Loader>();
    loader->addEventListener(rt::events::COMPLETE, [self, round](rt::Event&) {
      auto panel = std::static_pointer_cast<CAd>(self.lock());
      if (!panel || panel->_loadRound != round) return;
      panel->addLog("Loaded");
      ++panel->_loadCount;
    });
    loader->load(_images[i]);
    slot->removeChildren();
    slot->addChild(loader);
  }
  addLog("Load Start");
}

void CAd::touchUp(double stageX, double stageY) {
  // Taps are ignored until as many banners have loaded as numAd asks for.
  if (_loadCount != numAd || !parent() || !enable || !visible()) return;
  for (unsigned i = 0; i < numAd && i < _urls.size(); ++i) {
    auto slot = getChildByName("btnAd" + std::to_string(i));
    if (!slot || !slot->hitTestPoint(stageX, stageY, true)) continue;
    // Calls a copy, so a handler that replaces hButtonTouched does not destroy itself while
    // running.
    if (TouchHandler touched = hButtonTouched) touched(i, _urls[i]);
    else rt::openInBrowser(_urls[i]);
  }
}
