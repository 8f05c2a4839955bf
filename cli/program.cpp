/*
 * Reads a command line against a table of Option entries with getopt_long, answers help and
 * version itself, then hands the operands to the program's body and turns its exceptions into exit
 * statuses. Options builds getopt_long's short-option string and long-option table from the
 * entries, giving each long option the code 256 plus its index so that Find can map any returned
 * code back to its entry. ReadOptions loops over getopt_long and passes each value to its entry's
 * take; RunProgram wraps the whole run.
 */
#include "cli/program.h"

#include <getopt.h>

#include <cstdio>
#include <exception>

#include "files/temporaries.h"

namespace vantor::cli {
namespace {

// getopt_long's codes for long options: past every character.
constexpr int kLongOption = 256;

class Options {
 public:
  explicit Options(std::span<const Option> options) : options_(options) {
    // The leading ':' makes getopt_long return ':' rather than '?' when a value is missing, and
    // 'h' is the short form of help.
    short_forms_ = ":h";
    // Whole before the table points into it.
    names_.reserve(options.size());
    for (std::size_t i = 0; i < options.size(); ++i) {
      const Option& option = options[i];
      names_.emplace_back(option.name);
      const int has_arg = option.takes == Option::kValue ? required_argument : no_argument;
      // An option at index 2 gets code 258, which Find turns back into index 2.
      long_forms_.push_back({names_.back().c_str(), has_arg, nullptr,
                             kLongOption + static_cast<int>(i)});
      if (option.letter != 0) {
        short_forms_ += option.letter;
        if (option.takes == Option::kValue) short_forms_ += ':';
      }
    }
    long_forms_.push_back({"help", no_argument, nullptr, 'h'});
    // kVersion gives code 255, below every code that Find maps to an entry.
    long_forms_.push_back({"version", no_argument, nullptr, kLongOption + kVersion});
    // The all-zero entry ends the table, as getopt_long requires.
    long_forms_.push_back({nullptr, 0, nullptr, 0});
  }

  static constexpr int kVersion = -1;

  // The option a code from getopt_long stands for, or nullptr.
  [[nodiscard]] const Option* Find(int code) const {
    if (code >= kLongOption && code - kLongOption < static_cast<int>(options_.size())) {
      return &options_[static_cast<std::size_t>(code - kLongOption)];
    }
    // A code below 256 is a letter's own character value, returned for its short form.
    for (const Option& option : options_) {
      if (option.letter != 0 && option.letter == code) return &option;
    }
    return nullptr;
  }

  [[nodiscard]] const char* short_forms() const { return short_forms_.c_str(); }
  [[nodiscard]] const option* long_forms() const { return long_forms_.data(); }

 private:
  std::span<const Option> options_;
  std::vector<std::string> names_;
  std::string short_forms_;
  std::vector<option> long_forms_;
};

enum class Parsed { Run, Answered };

// Reads the options into the program's own; throws UsageError.
Parsed ReadOptions(const Program& program, int argc, char* argv[],
                   std::span<const Option> options) {
  const Options forms(options);
  // Keeps getopt_long silent, so every fault reaches the user as a UsageError.
  opterr = 0;
  for (;;) {
    // optind before the call points at the word being read, so the messages can quote that word.
    const int previous = optind;
    const int code = getopt_long(argc, argv, forms.short_forms(), forms.long_forms(), nullptr);
    if (code == -1) return Parsed::Run;
    if (code == 'h') {
      std::fputs(std::string(program.usage).c_str(), stdout);
      std::fputs(std::string(program.help).c_str(), stdout);
      return Parsed::Answered;
    }
    if (code == kLongOption + Options::kVersion) {
      std::printf("%s %s\n", std::string(program.name).c_str(),
                  std::string(program.version).c_str());
      return Parsed::Answered;
    }
    if (code == ':') throw UsageError(std::string(argv[previous]) + " needs a value");
    const Option* option = forms.Find(code);
    // An unknown option comes back as '?' and finds no entry.
    if (option == nullptr) throw UsageError(std::string("unknown option ") + argv[previous]);
    option->take(option->takes == Option::kValue ? optarg : "");
  }
}

}  // namespace

int RunProgram(const Program& program, int argc, char* argv[], std::span<const Option> options,
               const std::function<int(std::span<const std::string> operands)>& run) {
  const std::string name(program.name);
  try {
    if (ReadOptions(program, argc, argv, options) == Parsed::Answered) return kSuccess;
    // GNU getopt_long moves operands behind the options, so everything from optind on is an
    // operand.
    const std::vector<std::string> operands(argv + optind, argv + argc);
    files::RemoveTemporariesOnSignals();
    return run(operands);
  } catch (const UsageError& error) {
    std::fprintf(stderr, "%s: %s\n%sTry '%s --help'.\n", name.c_str(), error.what(),
                 std::string(program.usage).c_str(), name.c_str());
    return kBadUsage;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), error.what());
    return kBadInput;
  }
}

}  // namespace vantor::cli
