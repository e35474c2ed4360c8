/*
 * Lends out database connections and reads numbers from text results. lease reuses an idle
 * connection, opens one while fewer than maxSize_ are open, or waits. A Lease's destructor returns
 * its connection through giveBack, which wakes one waiter.
 */
#include "sql.h"

#include "text.h"

namespace gallery {

int64_t Rows::num(size_t r, size_t c) const {
  auto v = parseInt(text(r, c));
  return v ? *v : 0;
}

ConnPool::ConnPool(Factory factory, size_t maxSize) : factory_(std::move(factory)), maxSize_(maxSize ? maxSize : 1) {}
ConnPool::~ConnPool() = default;

ConnPool::Lease ConnPool::lease() {
  std::unique_lock lock(mu_);
  for (;;) {
    if (!idle_.empty()) {
      auto c = std::move(idle_.back());
      idle_.pop_back();
      return Lease(this, std::move(c));
    }
    if (open_ < maxSize_) {
      // Counted before unlocking, so threads that open connections at the same time cannot pass
      // the limit; a failed open takes the count back.
      ++open_;
      lock.unlock();
      try {
        return Lease(this, factory_());
      } catch (...) {
        std::lock_guard relock(mu_);
        --open_;
        cv_.notify_one();
        throw;
      }
    }
    cv_.wait(lock);
  }
}

void ConnPool::giveBack(std::unique_ptr<SqlConn> c) {
  std::lock_guard lock(mu_);
  if (c && c->healthy()) idle_.push_back(std::move(c));
  else --open_;  // a broken connection is dropped; the next lease opens a fresh one
  cv_.notify_one();
}

ConnPool::Lease::~Lease() {
  if (pool_ && conn_) pool_->giveBack(std::move(conn_));
}

}  // namespace gallery
