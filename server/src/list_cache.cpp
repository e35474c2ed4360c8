#include "list_cache.h"

namespace gallery {

std::shared_ptr<const EntryPage> ListCache::get(const std::string& key) const {
  std::shared_lock lock(mu_);
  auto it = slots_.find(key);
  if (it == slots_.end() || it->second.generation != generation_ ||
      it->second.expires < std::chrono::steady_clock::now())
    return nullptr;  // a stale slot is overwritten by the next put
  return it->second.page;
}

// `generation` is the one read before the page was fetched: a write that landed meanwhile makes
// the page stale, and it is then not kept.
void ListCache::put(const std::string& key, EntryPage page, uint64_t generation) {
  auto shared = std::make_shared<const EntryPage>(std::move(page));
  std::unique_lock lock(mu_);
  if (generation != generation_) return;
  if (slots_.size() >= kMaxSlots) slots_.clear();
  slots_[key] = {std::move(shared), generation, std::chrono::steady_clock::now() + ttl_};
}

uint64_t ListCache::generation() const {
  std::shared_lock lock(mu_);
  return generation_;
}

void ListCache::invalidate() {
  std::unique_lock lock(mu_);
  ++generation_;
  slots_.clear();
}

}  // namespace gallery
