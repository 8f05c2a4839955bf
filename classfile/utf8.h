#pragma once

#include <cstddef>
#include <string_view>

namespace vantor::classfile {

// The offset of the first byte that is not part of well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF), or std::string_view::npos when the text is all UTF-8.
std::size_t FirstInvalidUtf8(std::string_view text);

// The number of characters (code points) in text that is known to be UTF-8.
std::size_t CountCharacters(std::string_view utf8);

// The length in bytes of the UTF-8 character that starts with `lead`.
std::size_t CharacterLength(char lead);

}  // namespace vantor::classfile
