// vantor-score: scores a class file of answer letters and writes every sheet's scores.
#include <fcntl.h>
#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <stdexcept>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/csv_reader.h"
#include "cli/diagnostics.h"
#include "cli/output_file.h"
#include "cli/progress.h"
#include "cli/report_pages.h"
#include "cli/score_output.h"
#include "cli/sheet_file.h"

namespace {

using namespace vantor::cli;

constexpr int kBadInput = 1;
constexpr int kBadUsage = 2;
// Output is handed on in pieces of this size, so that memory stays the same for any class.
constexpr std::size_t kOutputPiece = std::size_t{1} << 20;

constexpr char kUsage[] =
    "Usage: vantor-score [--format csv|json] [-o FILE] [--same-letters]\n"
    "                    [--pdf DIR [--paper a4|letter]] [FILE]\n";

constexpr char kHelp[] =
    "Scores a class: reads a CSV file of answer sheets (FILE, or standard input without it or\n"
    "with -) and writes every sheet's scores.\n"
    "\n"
    "  --format csv|json  what to write: CSV (the default) with each row's raw score, scale\n"
    "                     score and percent at or below, or JSON with next scores and the\n"
    "                     questions missed and omitted too\n"
    "  -o, --output FILE  write FILE instead of standard output; it is replaced only when\n"
    "                     every sheet has been scored\n"
    "  --same-letters     the sheets write A, B, C, D (and E) on every question; read them as\n"
    "                     F, G, H, J (and K) on even-numbered questions\n"
    "  --pdf DIR          also write one PDF report per sheet into DIR, named after its id\n"
    "  --paper a4|letter  the reports' paper; without it, the one the system's locale uses\n"
    "  -h, --help         show this help and end\n"
    "  --version          show the version and end\n"
    "\n"
    "The header row names an id column (id, name, student, roll or file_id) and, for each test,\n"
    "either one column per question (E1 to E75, M1 to M60, R1 to R40, S1 to S40) or one column\n"
    "with all its answers (english, math, reading, science).\n"
    "\n"
    "Exit status: 0 when every sheet was scored, 1 for faults in the file or an output that\n"
    "could not be written (nothing is written then), 2 for wrong usage.\n"
    "See vantor-score(1).\n";

struct Options {
  OutputFormat format = OutputFormat::Csv;
  LetterScheme letters = LetterScheme::Form;
  std::string input = "-";
  std::string output = "-";
  std::optional<std::string> reports;  // the folder of --pdf
  std::optional<Paper> paper;
};

template <typename Value>
using Choices = std::pair<std::string_view, Value>[2];
constexpr Choices<OutputFormat> kFormats = {{"csv", OutputFormat::Csv}, {"json", OutputFormat::Json}};
constexpr Choices<Paper> kPapers = {{"a4", Paper::A4}, {"letter", Paper::Letter}};

// The value an option's word names, or none.
template <typename Value>
std::optional<Value> Chosen(std::string_view word, const Choices<Value>& choices) {
  for (const auto& [name, value] : choices) {
    if (name == word) return value;
  }
  return std::nullopt;
}

int UsageError(const std::string& message) {
  std::fprintf(stderr, "vantor-score: %s\n%sTry 'vantor-score --help'.\n", message.c_str(),
               kUsage);
  return kBadUsage;
}

// Parses the command line; an exit status where the run ends here.
std::optional<int> ParseOptions(int argc, char* argv[], Options& options) {
  enum { kFormat = 256, kSameLetters, kVersion, kPdf, kPaper };
  const option long_options[] = {
      {"format", required_argument, nullptr, kFormat},
      {"output", required_argument, nullptr, 'o'},
      {"same-letters", no_argument, nullptr, kSameLetters},
      {"pdf", required_argument, nullptr, kPdf},
      {"paper", required_argument, nullptr, kPaper},
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, kVersion},
      {nullptr, 0, nullptr, 0},
  };
  opterr = 0;
  for (;;) {
    const int previous = optind;
    const int option = getopt_long(argc, argv, ":ho:", long_options, nullptr);
    if (option == -1) break;
    switch (option) {
      case kFormat:
        if (const auto format = Chosen(optarg, kFormats)) {
          options.format = *format;
        } else {
          return UsageError(std::string("unknown format '") + optarg + "'; use csv or json");
        }
        break;
      case 'o': options.output = optarg; break;
      case kSameLetters: options.letters = LetterScheme::Same; break;
      case kPdf: options.reports = optarg; break;
      case kPaper:
        options.paper = Chosen(optarg, kPapers);
        if (!options.paper) {
          return UsageError(std::string("unknown paper '") + optarg + "'; use a4 or letter");
        }
        break;
      case 'h': std::fputs(kUsage, stdout); std::fputs(kHelp, stdout); return 0;
      case kVersion: std::puts("vantor-score " VANTOR_VERSION); return 0;
      case ':':
        return UsageError(std::string(argv[previous]) + " needs a value");
      default:
        return UsageError(std::string("unknown option ") + argv[previous]);
    }
  }
  const int operands = argc - optind;
  if (operands > 1) {
    return UsageError("one input file at most, not " + std::to_string(operands));
  }
  if (operands == 1) options.input = argv[optind];
  if (options.paper && !options.reports) return UsageError("--paper goes with --pdf");
  return std::nullopt;
}

class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

ReadBlock ReadFrom(int fd, const std::string& name) {
  return [fd, name](char* into, std::size_t most) -> std::size_t {
    for (;;) {
      const ssize_t got = read(fd, into, most);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) throw InputError("cannot read " + name + ": " + std::strerror(errno));
    }
  };
}

int Score(const Options& options) {
  const bool standard_input = options.input == "-";
  const int in = standard_input ? STDIN_FILENO : open(options.input.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) throw InputError("cannot read " + options.input + ": " + std::strerror(errno));
  struct stat status{};
  const std::uint64_t size =
      fstat(in, &status) == 0 && S_ISREG(status.st_mode) ? static_cast<std::uint64_t>(status.st_size) : 0;

  OutputFile output(options.output);
  CsvReader csv(ReadFrom(in, options.input));
  Diagnostics diagnostics;
  SheetFile sheets(csv, options.letters, diagnostics);
  const auto writer = MakeScoreWriter(options.format);
  std::string text;
  std::unique_ptr<ReportPages> reports;
  std::string report_error;
  if (options.reports) {
    reports = OpenReportPages(*options.reports, options.paper, report_error);
    if (!reports) throw std::runtime_error(report_error);
  }
  Progress progress(STDERR_FILENO, size);

  if (sheets.ReadHeader()) {
    writer->Begin(text);
    ScoredSheet sheet;
    for (SheetFile::Status status; (status = sheets.Next(sheet)) != SheetFile::Status::End;) {
      progress.Update(csv.bytes_read(), sheets.sheets(), reports ? reports->pages() : 0);
      if (status != SheetFile::Status::Scored) continue;
      writer->Add(sheet, text);
      if (text.size() >= kOutputPiece) {
        output.Write(text);
        text.clear();
      }
      // After a fault no report will be kept, so none is drawn.
      if (reports && diagnostics.empty() && !reports->Add(sheet, sheets.sheets(), report_error)) {
        throw std::runtime_error(report_error);
      }
    }
    writer->End(text);
  }
  progress.Clear();
  if (!standard_input) close(in);

  if (!diagnostics.empty()) {
    const std::string report = diagnostics.Format(options.input);
    std::fputs(report.c_str(), stderr);
    return kBadInput;
  }
  output.Write(text);
  // The reports first: the scores appear only once everything else is in place.
  if (reports && !reports->Publish(report_error)) throw std::runtime_error(report_error);
  output.Commit();
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  Options options;
  if (const auto status = ParseOptions(argc, argv, options)) return *status;
  try {
    return Score(options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vantor-score: %s\n", error.what());
    return kBadInput;
  }
}
