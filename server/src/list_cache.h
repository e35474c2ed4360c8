#pragma once
// A short-lived cache of the public list pages ("new", "pop"), which nearly every visit reads
// and which change far less often. Writes of this process clear it at once; changes made by
// another process (the admin command, other servers on one PostgreSQL) show within the TTL.
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>

#include "store.h"

namespace gallery {

class ListCache {
 public:
  explicit ListCache(std::chrono::milliseconds ttl) : ttl_(ttl) {}

  bool enabled() const { return ttl_.count() > 0; }
  // Readers share the lock and the page; 64 clients reading the first pages must not queue.
  std::shared_ptr<const EntryPage> get(const std::string& key) const;
  void put(const std::string& key, EntryPage page, uint64_t generation);
  uint64_t generation() const;
  void invalidate();

 private:
  struct Slot {
    std::shared_ptr<const EntryPage> page;
    uint64_t generation;
    std::chrono::steady_clock::time_point expires;
  };
  static constexpr size_t kMaxSlots = 4096;
  std::chrono::milliseconds ttl_;
  mutable std::shared_mutex mu_;
  uint64_t generation_ = 0;
  std::unordered_map<std::string, Slot> slots_;
};

}  // namespace gallery
