#include "runtime/loader.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>

#include "runtime/http.h"
#include "runtime/png.h"
#include "runtime/timer.h"

namespace rt {
namespace {

// Loads started and not yet delivered or dropped, and those of them still in an HTTP transfer.
std::atomic<int> loadsInFlight{0}, loadsInTransfer{0};

// Counts one load for deliverLoads while any step of it is still to run; whoever holds the last
// copy (a transfer's handler, a decode job, a queued hand-over) lets it go.
class Ticket {
 public:
  explicit Ticket(bool transfer) : transfer_(transfer) {
    ++loadsInFlight;
    if (transfer_) ++loadsInTransfer;
  }
  ~Ticket() {
    transferDone();
    --loadsInFlight;
  }
  Ticket(const Ticket&) = delete;
  Ticket& operator=(const Ticket&) = delete;
  void transferDone() {
    if (transfer_) --loadsInTransfer;
    transfer_ = false;
  }

 private:
  bool transfer_;
};

// One thread that decodes, job after job. Its destructor (at exit) finishes the running job and
// drops the rest.
class DecodeWorker {
 public:
  DecodeWorker() : thread_([this] { run(); }) {}
  ~DecodeWorker() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

  void post(std::function<void()> job) {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
      ++outstanding_;
    }
    wake_.notify_one();
  }

  // Until every job posted so far has run.
  void waitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return outstanding_ == 0; });
  }

 private:
  void run() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (stop_) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      job();
      job = nullptr;  // its captures go before anyone is told it ran
      {
        std::lock_guard lock(mutex_);
        --outstanding_;
      }
      idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::function<void()>> jobs_;
  int outstanding_ = 0;
  bool stop_ = false;
  std::thread thread_;  // last: starts once everything it uses exists
};

DecodeWorker& decodeWorker() {
  static DecodeWorker worker;
  return worker;
}

bool isWeb(std::string_view url) { return url.starts_with("http://") || url.starts_with("https://"); }

}  // namespace

// The loader a load belongs to, cleared when the loader forgets the load or goes away. Read and
// cleared only on the main thread.
struct Loader::Pending {
  Loader* owner;
};

Loader::~Loader() {
  if (pending_) pending_->owner = nullptr;
}

void Loader::load(const std::string& url) {
  unload();
  url_ = url;
  pending_ = std::make_shared<Pending>(Pending{this});
  auto pending = pending_;
  auto ticket = std::make_shared<Ticket>(isWeb(url));
  // Runs on the worker: hands the outcome to the main thread, where the loader (if it still
  // wants it) takes it.
  auto handOver = [pending, ticket](Result<BitmapDataPtr> decoded) {
    postToMain([pending, ticket, decoded = std::move(decoded)]() mutable {
      if (pending->owner) pending->owner->finish(std::move(decoded));
    });
  };

  if (!isWeb(url)) {
    std::string path = url.starts_with("file://") ? url.substr(7) : url;
    decodeWorker().post([path, handOver] { handOver(decodePNGFile(path)); });
    return;
  }
  Http::shared().get(url, [pending, ticket, handOver, url](HttpResponse response) {
    ticket->transferDone();
    if (!pending->owner) return;
    if (!response.ok()) {
      pending->owner->finish(Result<BitmapDataPtr>::failure(url + ": " + response.error));
      return;
    }
    decodeWorker().post([url, body = std::move(response.body), handOver] {
      auto decoded = decodePNG(body);
      handOver(decoded ? std::move(decoded) : Result<BitmapDataPtr>::failure(url + ": " + decoded.error()));
    });
  });
}

void Loader::unload() {
  if (pending_) {
    pending_->owner = nullptr;
    pending_.reset();
  }
  if (content_) {
    removeChild(content_.get());
    content_.reset();
  }
}

void Loader::setSmoothing(bool s) {
  smoothing_ = s;
  if (content_) content_->setSmoothing(s);
}

void Loader::finish(Result<BitmapDataPtr> decoded) {
  pending_->owner = nullptr;
  pending_.reset();
  // A listener may drop the last reference to this loader.
  auto keep = weak_from_this().lock();
  if (!decoded) {
    IOErrorEvent failed("Loader: " + decoded.error());
    dispatchEvent(failed);
    return;
  }
  content_ = std::make_shared<Bitmap>(std::move(decoded).value(), smoothing_);
  addChild(content_);
  Event complete(events::COMPLETE);
  dispatchEvent(complete);
}

void waitForDecodes() { decodeWorker().waitIdle(); }

void deliverLoads() {
  for (;;) {
    runDue();
    if (loadsInFlight == 0) return;
    if (loadsInTransfer > 0)
      Http::shared().waitForCompletion(std::chrono::steady_clock::now() + Http::DEFAULT_STALL_TIMEOUT);
    else
      decodeWorker().waitIdle();
  }
}

}  // namespace rt
