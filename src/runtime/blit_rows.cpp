/*
 * Samples each destination pixel from four texels, mixing the two lines first and then the two
 * neighbouring columns, and lays the result over what is there.
 */
#include "runtime/blit_rows.h"

#include "runtime/blit_weigh.h"

namespace rt::blit::scalar {

void blitRows(const Row* rows, std::size_t count, const Columns& cols) {
  for (const Row* row = rows; row != rows + count; ++row) {
    auto mixed = [row](std::int32_t i) { return weighTwo(row->line0[i], row->top, row->line1[i], row->bottom); };
    for (std::size_t i = 0; i < cols.count; ++i) {
      // The right-hand texel is read even when its weight is 0, so texel[i] + 1 must be readable
      // in both lines.
      std::uint32_t src = weighTwo(mixed(cols.texel[i]), cols.first[i], mixed(cols.texel[i] + 1), cols.second[i]);
      row->out[i] = addSaturated(src, weighOne(row->out[i], keepOf(src)));
    }
  }
}

}  // namespace rt::blit::scalar

#ifndef FETELUNE_VECTOR_BLIT
// Built without the vector path: every blit is the scalar one.
namespace rt::blit {
void blitRows(const Row* rows, std::size_t count, const Columns& cols) { scalar::blitRows(rows, count, cols); }
}  // namespace rt::blit
#endif
