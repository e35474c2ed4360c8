/*
 * Formats a vector as text, leaving number formatting to rt::Value.
 */
#include "geom/Vec2.h"

#include "runtime/value.h"

std::string Vec2::toString() const {
  return "[x:" + rt::Value(_x).toString() + ", y:" + rt::Value(_y).toString() + "]";
}
