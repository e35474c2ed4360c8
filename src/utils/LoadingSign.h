#pragma once
// The turning sign of a picture or a list that is still coming (the library's SocialLoading), so
// that a cell waiting for its picture does not look like a cell with nothing to show.
#include <memory>

#include "runtime/container.h"
#include "runtime/geom.h"
#include "runtime/loader.h"

namespace loadingsign {

constexpr const char* SYMBOL = "SocialLoading";
constexpr const char* NAME = "loading";  // of every sign made here

// A new sign centred at `at`, scaled; null (traced) without the library's symbol.
std::shared_ptr<rt::DisplayObject> make(rt::Point at, double scale = 1);
// A sign over the loader in container, gone once the load completes or fails. A loader that has
// its picture already gets none.
void over(rt::Container& container, rt::Loader& loader, rt::Point at, double scale = 1);
// Takes a sign away from wherever it is shown.
void remove(const std::shared_ptr<rt::DisplayObject>& sign);

}  // namespace loadingsign
