#include "list_cache.h"

namespace gallery {

std::optional<EntryPage> ListCache::get(const std::string& key) {
  std::lock_guard lock(mu_);
  auto it = slots_.find(key);
  if (it == slots_.end()) return std::nullopt;
  if (it->second.generation != generation_ || it->second.expires < std::chrono::steady_clock::now()) {
    slots_.erase(it);
    return std::nullopt;
  }
  return it->second.page;
}

// `generation` is the one read before the page was fetched: a write that landed meanwhile makes
// the page stale, and it is then not kept.
void ListCache::put(const std::string& key, EntryPage page, uint64_t generation) {
  std::lock_guard lock(mu_);
  if (generation != generation_) return;
  if (slots_.size() >= kMaxSlots) slots_.clear();
  slots_[key] = {std::move(page), generation, std::chrono::steady_clock::now() + ttl_};
}

uint64_t ListCache::generation() const {
  std::lock_guard lock(mu_);
  return generation_;
}

void ListCache::invalidate() {
  std::lock_guard lock(mu_);
  ++generation_;
  slots_.clear();
}

}  // namespace gallery
