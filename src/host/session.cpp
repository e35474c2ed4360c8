#include "host/session.h"

#include "host/demo.h"
#include "host/frame_demo.h"
#include "runtime/storage.h"

namespace host {

Session::~Session() {
  player.reset();
  if (rt::Library::current() == library.get()) rt::Library::setCurrent(nullptr);
}

rt::Result<std::unique_ptr<Session>> startSession(const SessionConfig& config) {
  using R = rt::Result<std::unique_ptr<Session>>;
  if (!config.storage.empty()) rt::Storage::setCurrent(config.storage);
  auto s = std::make_unique<Session>();
  s->library = std::make_unique<rt::Library>();
  // Checking the whole only makes sense once every file has been read.
  bool ok = s->library->loadDirectory(config.assets.string()) && s->library->validate();
  if (!ok) {
    std::string all;
    for (const auto& e : s->library->errors()) all += (all.empty() ? "" : "\n") + e;
    return R::failure(all);
  }
  rt::Library::setCurrent(s->library.get());
  rt::Player::Options options;
  options.virtualClock = config.virtualClock;
  if (config.seed) options.seed = *config.seed;
  s->player = std::make_unique<rt::Player>(options);
  if (auto shown = startDemo(*s->library, s->player->stage()); !shown) return R::failure(shown.error());
  auto frame = startFrameDemo(*s->library, s->player->stage());
  if (!frame) return R::failure(frame.error());
  s->frameDemo = std::move(frame).value();
  return s;
}

}  // namespace host
