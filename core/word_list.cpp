/*
 * Joins the words with ", " between them and `last_joint` before the last one; an empty span gives
 * empty text.
 */
#include "core/word_list.h"

namespace vantor {

std::string WordList(std::span<const std::string> words, std::string_view last_joint) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) text += i + 1 == words.size() ? last_joint : ", ";
    text += words[i];
  }
  return text;
}

}  // namespace vantor
