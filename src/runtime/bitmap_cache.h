#pragma once
// The pixels of a library's bitmap symbols, made when first asked for: shared by everything that
// shows one, and let go once nothing does and the most recently asked for fill a byte budget
// without it. All of a game's art at once would be far more than any screen shows.
#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "runtime/bitmap_data.h"

namespace rt {

class BitmapCache {
 public:
  // Room for the art of the last screen or two, ready again when the child goes back.
  static constexpr std::size_t DEFAULT_BUDGET_BYTES = 16u << 20;

  explicit BitmapCache(std::size_t budgetBytes = DEFAULT_BUDGET_BYTES) : budget_(budgetBytes) {}

  // The pixels of name: those still shown or kept, else what make returns. A failure (null) is
  // kept, not tried again on every use.
  BitmapDataPtr get(const std::string& name, const std::function<BitmapDataPtr()>& make);
  // What the kept pixels hold, beside those only shown.
  std::size_t keptBytes() const { return bytes_; }

 private:
  using Kept = std::list<std::pair<std::string, BitmapDataPtr>>;
  struct Entry {
    std::weak_ptr<BitmapData> shown;
    bool failed = false;
    Kept::iterator kept;
    bool isKept = false;
  };
  void keep(const std::string& name, Entry& e, const BitmapDataPtr& data);

  std::map<std::string, Entry> entries_;
  Kept kept_;  // most recently asked for first
  std::size_t budget_;
  std::size_t bytes_ = 0;
};

}  // namespace rt
