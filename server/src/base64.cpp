/*
 * Turns bytes into padded Base64 text and back, with one alphabet string serving both directions:
 * the encoder indexes it and the decoder uses a reverse table built from it at compile time.
 * Decoding is strict, so malformed text gives nullopt instead of partial bytes.
 */
#include "base64.h"

#include <array>

namespace gallery {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> makeTable() {
  std::array<int, 256> t{};
  for (auto& v : t) v = -1;
  for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = i;
  return t;
}
constexpr auto kTable = makeTable();
}  // namespace

std::string base64Encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 | (unsigned char)bytes[i + 2];
    out += kAlphabet[v >> 18 & 63];
    out += kAlphabet[v >> 12 & 63];
    out += kAlphabet[v >> 6 & 63];
    out += kAlphabet[v & 63];
  }
  if (size_t rest = bytes.size() - i; rest) {
    // One or two bytes remain: the missing ones count as zero and their digits become '='. "M"
    // gives "TQ==", "Ma" gives "TWE=".
    unsigned v = (unsigned char)bytes[i] << 16 | (rest == 2 ? (unsigned char)bytes[i + 1] << 8 : 0);
    out += kAlphabet[v >> 18 & 63];
    out += kAlphabet[v >> 12 & 63];
    out += rest == 2 ? kAlphabet[v >> 6 & 63] : '=';
    out += '=';
  }
  return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
  std::string out;
  out.reserve(text.size() / 4 * 3);
  unsigned acc = 0;
  int bits = 0, quads = 0, pad = 0;
  for (char c : text) {
    if (c == '\r' || c == '\n') continue;
    if (c == ' ') c = '+';
    if (c == '=') {
      ++pad;
      ++quads;
      if (pad > 2) return std::nullopt;
      continue;
    }
    if (pad) return std::nullopt;  // nothing may follow the padding
    int v = kTable[static_cast<unsigned char>(c)];
    if (v < 0) return std::nullopt;
    ++quads;
    // Old bits run off the top of acc, which does not matter, since at most the low 12 are read.
    // For "TQ==", 19 and 16 make 1232, whose upper eight bits are 77, 'M'.
    acc = acc << 6 | unsigned(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += char(acc >> bits & 0xFF);
    }
  }
  if (quads % 4 != 0) return std::nullopt;
  // The bits a padded quad leaves over must be zero, so one text has one meaning.
  if (bits && (acc & ((1u << bits) - 1))) return std::nullopt;
  return out;
}

}  // namespace gallery
