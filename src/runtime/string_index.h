#pragma once
// An open-addressing hash index from strings to small integer ids, for tables that already
// keep their strings (map entries, the AMF 3 string table). The index holds only hashes and
// ids; the caller's keyOf(id) gives the string back for comparison. No allocation per entry.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace rt {

class StringIndex {
 public:
  static constexpr std::uint32_t npos = UINT32_MAX;

  // Eight bytes at a time, then a final mix so that the low bits (the slot) depend on all.
  static std::uint32_t hash(std::string_view s) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ s.size();
    const char* p = s.data();
    std::size_t n = s.size();
    for (; n >= 8; p += 8, n -= 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      h = (h ^ w) * 0xFF51AFD7ED558CCDull;
      h ^= h >> 32;
    }
    if (n) {
      // The last 1 to 7 bytes, read without going past the end (two overlapping halves).
      std::uint64_t w;
      if (n >= 4) {
        std::uint32_t a, b;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + n - 4, 4);
        w = std::uint64_t(a) << 32 | b;
      } else {
        w = std::uint64_t(std::uint8_t(p[0])) << 16 | std::uint64_t(std::uint8_t(p[n / 2])) << 8 | std::uint8_t(p[n - 1]);
      }
      h = (h ^ w) * 0xC4CEB9FE1A85EC53ull;
    }
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return std::uint32_t(h ^ (h >> 32));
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
