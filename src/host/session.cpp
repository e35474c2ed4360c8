#include "host/session.h"

#include "app/AppLibrary.h"
#include "app/AppMain.h"
#include "network/Settings.h"
#include "runtime/desktop.h"
#include "runtime/storage.h"
#include "runtime/trace.h"

namespace host {

Session::~Session() {
  // The application holds the root clip and listens to the stage: it goes before both.
  AppMain::destroy();
  player.reset();
  if (rt::Library::current() == library.get()) rt::Library::setCurrent(nullptr);
  if (storage && &rt::Storage::current() == storage.get()) rt::Storage::setCurrent(nullptr);
  Settings::resetToDefaults();
}

rt::Result<std::unique_ptr<Session>> startSession(const SessionConfig& config) {
  using R = rt::Result<std::unique_ptr<Session>>;
  if (!config.server.empty())
    if (auto usable = Settings::checkServer(config.server); !usable)
      return R::failure("cannot use the server " + config.server + ": " + usable.error());
  auto s = std::make_unique<Session>();
  if (config.server.empty()) {
    Settings::resetToDefaults();
  } else {
    Settings::setServer(config.server);
  }
  s->storage = std::make_unique<rt::Storage>(config.storage.empty() ? rt::Storage::defaultRoot() : config.storage);
  rt::Storage::setCurrent(s->storage.get());
  // A crash between a temporary file and its rename leaves the file; nothing else removes it.
  if (std::size_t swept = s->storage->sweepTemporaries())
    rt::trace("Storage: removed " + std::to_string(swept) + " temporary files of earlier runs");
  s->library = std::make_unique<rt::Library>();
  bindAppLibrary(*s->library);
  // Checking the whole only makes sense once every file has been read.
  bool ok = s->library->loadDirectory(config.assets.string()) && s->library->validate();
  if (!ok) {
    std::string all;
    for (const auto& e : s->library->errors()) all += (all.empty() ? "" : "\n") + e;
    return R::failure(all);
  }
  rt::Library::setCurrent(s->library.get());
  Settings::setOnlineByDefault(config.online);
  rt::setPicturesDirectory(config.pictures);
  rt::Player::Options options;
  options.virtualClock = config.virtualClock;
  options.lockstep = config.virtualClock;
  if (config.seed) options.seed = *config.seed;
  s->player = std::make_unique<rt::Player>(options);
  auto root = s->library->create(APP_ROOT_SYMBOL);
  if (!root) return R::failure(std::string("the library has no clip ") + APP_ROOT_SYMBOL);
  s->player->stage().addChild(root);
  return s;
}

}  // namespace host
