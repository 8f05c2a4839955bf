#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/paper.h"
#include "core/word_list.h"

namespace vantor::cli {

// The exit statuses of every command-line program.
enum ExitStatus : int {
  kSuccess = 0,
  kBadInput = 1,  // faults in the input, or an output that could not be written
  kBadUsage = 2,
};

// A command line that asks for something the program cannot do. The run ends with its message,
// the usage and status 2, before anything is read or written.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A word among an option's choices, and the value it stands for.
template <typename Value>
struct Choice {
  std::string_view word;
  Value value;
};

// The value that `word` names among `choices`. Throws UsageError, such as "unknown format 'x';
// use csv or json", for any other word.
template <typename Value, std::size_t N>
Value Chosen(std::string_view kind, std::string_view word, const Choice<Value> (&choices)[N]) {
  std::vector<std::string> words;
  for (const auto& [name, value] : choices) {
    if (name == word) return value;
    words.emplace_back(name);
  }
  throw UsageError("unknown " + std::string(kind) + " '" + std::string(word) + "'; use " +
                   WordList(words, " or "));
}

// The words of --paper.
inline constexpr Choice<Paper> kPapers[] = {{"a4", Paper::A4}, {"letter", Paper::Letter}};

// One option of a program: its long name, its one-letter form (or none), and what it does
// with its value, or with nothing for an option that takes none.
struct Option {
  enum Takes { kNothing, kValue };

  std::string_view name;
  char letter;
  Takes takes;
  std::function<void(std::string_view value)> take;
};

// What a program says of itself.
struct Program {
  std::string_view name;
  std::string_view version;
  std::string_view usage;  // "Usage: ..." lines, each ending in a newline
  std::string_view help;   // what --help shows after the usage
};

// Runs a command-line program: reads the options, answering -h, --help and --version itself,
// then calls `run` with the operands, and returns its exit status. A UsageError ends the run
// with the message and the usage, status 2; any other exception with the message alone,
// status 1. The temporaries of the program's outputs are removed when it is interrupted.
int RunProgram(const Program& program, int argc, char* argv[], std::span<const Option> options,
               const std::function<int(std::span<const std::string> operands)>& run);

}  // namespace vantor::cli
