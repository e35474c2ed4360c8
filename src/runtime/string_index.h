#pragma once
// An open-addressing hash index from strings to small integer ids, for tables that already
// keep their strings (map entries, the AMF 3 string table). The index holds only hashes and
// ids; the caller's keyOf(id) gives the string back for comparison. No allocation per entry.
#include <cstdint>
#include <string_view>
#include <vector>

namespace rt {

class StringIndex {
 public:
  static constexpr std::uint32_t npos = UINT32_MAX;

  static std::uint32_t hash(std::string_view s) {
    std::uint32_t h = 2166136261u;  // FNV-1a, then a mix: its low bits alone cluster
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    return h ^ (h >> 16);
  }

  template <class KeyOf>
  std::uint32_t find(std::string_view key, const KeyOf& keyOf) const {
    return find(key, hash(key), keyOf);
  }
  template <class KeyOf>
  std::uint32_t find(std::string_view key, std::uint32_t h, const KeyOf& keyOf) const {
    if (slots_.empty()) return npos;
    for (std::size_t i = h & mask(); slots_[i].id != 0; i = (i + 1) & mask()) {
      if (slots_[i].hash == h && keyOf(slots_[i].id - 1) == key) return slots_[i].id - 1;
    }
    return npos;
  }

  // The key must not be in the index yet; h is its hash when the caller has it already.
  void insert(std::string_view key, std::uint32_t id) { insert(hash(key), id); }
  void insert(std::uint32_t h, std::uint32_t id) {
    if ((size_ + 1) * 2 > slots_.size()) grow();
    place(h, id + 1);
    ++size_;
  }

  void clear() {
    slots_.clear();
    size_ = 0;
  }
  void reserve(std::size_t n) {
    while (slots_.size() < n * 2) grow();
  }

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t id = 0;  // id + 1; 0 is an empty slot
  };

  std::size_t mask() const { return slots_.size() - 1; }

  void place(std::uint32_t h, std::uint32_t storedId) {
    std::size_t i = h & mask();
    while (slots_[i].id != 0) i = (i + 1) & mask();
    slots_[i] = {h, storedId};
  }

  void grow() {
    std::vector<Slot> old(slots_.empty() ? 16 : slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& s : old) {
      if (s.id != 0) place(s.hash, s.id);
    }
  }

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
};

}  // namespace rt
