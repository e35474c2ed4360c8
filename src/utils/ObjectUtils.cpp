/*
 * Counts, prints and merges keyed values; printing descends into nested maps, while merging sets a
 * nested map as one value.
 */
#include "utils/ObjectUtils.h"

std::size_t ObjectUtils::GetLength(const rt::Value& object) { return object.asMap().size(); }

std::string ObjectUtils::Dump(const rt::Value& object, const std::string& indent) {
  std::string out = "{\n";
  for (const auto& [key, value] : object.asMap()) {
    out += indent + " " + key + " = ";
    if (value.isMap()) {
      // The nested text already ends with a line break, so none is added here.
      out += Dump(value, indent + " ");
    } else {
      out += (value.isNullOrUndefined() ? std::string("null") : value.toString()) + "\n";
    }
  }
  return out + indent + "}\n";
}

void ObjectUtils::Merge(rt::Value& target, const rt::Value& source, bool overwrite) {
  for (const auto& [key, value] : source.asMap())
    if (overwrite || !target.at(key).toBool()) target.mutableMap().set(key, value);
}
