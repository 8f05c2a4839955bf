/*
 * Checks and measures UTF-8 text byte by byte: FirstInvalidUtf8 validates it, while
 * CountCharacters and CharacterLength take it as already valid.
 */
#include "classfile/utf8.h"

#include <cstdint>
#include <cstring>

namespace vantor::classfile {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::size_t FirstInvalidUtf8(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size) {
    // Class files are nearly all ASCII: skip it eight bytes at a time.
    if (i + 8 <= size) {
      std::uint64_t word;
      // memcpy loads eight bytes at any alignment without breaking aliasing rules; if none has its
      // top bit set, all eight are ASCII.
      std::memcpy(&word, bytes + i, sizeof word);
      if ((word & 0x8080808080808080ULL) == 0) {
        i += 8;
        continue;
      }
    }
    const unsigned char lead = bytes[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    // The first continuation byte's range rules out overlong forms, surrogates and values
    // above U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      // Continuation bytes in the lead position, C0 and C1 (which only start overlong two-byte
      // forms), and F5 and above all fail here.
      return i;
    }
    // A character cut off by the end of the text fails too; the offset returned is that of the
    // lead byte, not of the faulty continuation.
    if (i + length > size || bytes[i + 1] < low || bytes[i + 1] > high) return i;
    for (std::size_t k = 2; k < length; ++k) {
      if (!IsContinuation(bytes[i + k])) return i;
    }
    i += length;
  }
  return std::string_view::npos;
}

std::size_t CountCharacters(std::string_view utf8) {
  std::size_t count = 0;
  // Counts every byte that is not 10xxxxxx, which equals the number of code points only in valid
  // UTF-8.
  for (const char c : utf8) count += IsContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
  return count;
}

std::size_t CharacterLength(char lead) {
  const auto byte = static_cast<unsigned char>(lead);
  // A continuation byte, 80 to BF, also gives 1.
  if (byte < 0xC0) return 1;
  if (byte < 0xE0) return 2;
  if (byte < 0xF0) return 3;
  return 4;
}

}  // namespace vantor::classfile
