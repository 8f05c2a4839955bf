// vantor-scan: prints the answer sheet, and reads filled sheets back from scans and photos
// into the answers file that vantor-score reads.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "classfile/blanks.h"
#include "classfile/csv_reader.h"
#include "classfile/diagnostics.h"
#include "classfile/sheet_columns.h"
#include "cli/named_file.h"
#include "cli/program.h"
#include "cli/progress.h"
#include "files/input_file.h"
#include "files/output_file.h"
#include "files/report_folder.h"
#include "platform/locale_paper.h"
#include "platform/offscreen_toolkit.h"
#include "platform/report_name.h"
#include "scan/answers_csv.h"
#include "scan/page_reader.h"
#include "scan/scan_source.h"
#include "scan/sheet_collector.h"
#include "sheet/sheet_code.h"
#include "ui/answer_sheet_page.h"

namespace {

using namespace vantor;
using namespace vantor::cli;

// Name, version, usage and help handed to RunProgram at the end of main.
constexpr Program kProgram = {
    .name = "vantor-scan",
    .version = VANTOR_VERSION,
    .usage = "Usage: vantor-scan --blank FILE.pdf [--roster FILE.csv | --copies N]\n"
             "                   [--paper a4|letter] [--layout FILE.json]\n"
             "       vantor-scan [-o FILE] [--review DIR] SCAN...\n",
    .help =
        "Prints the answer sheet, and reads filled sheets back from scans and photos into the\n"
        "answers file that vantor-score reads.\n"
        "\n"
        "Printing:\n"
        "  --blank FILE.pdf    write the sheets to print into FILE.pdf\n"
        "  --roster FILE.csv   one sheet per row, for the id its id column holds (id, name,\n"
        "                      student, roll or file_id)\n"
        "  --copies N          without a roster, N unnamed sheets (1 by default)\n"
        "  --paper a4|letter   the sheet's paper; without it, the one the system's locale uses\n"
        "  --layout FILE.json  also write where everything stands on the sheet, in points\n"
        "\n"
        "Reading:\n"
        "  SCAN...             PNG, JPEG or TIFF pictures and PDF files of filled sheets, pages in\n"
        "                      any order, at any angle\n"
        "  -o, --output FILE   write FILE instead of standard output; it is replaced only when\n"
        "                      every page has been read\n"
        "  --review DIR        for each page with a doubtful question, a PNG of it in DIR with\n"
        "                      the doubtful bubbles circled\n"
        "\n"
        "  -h, --help          show this help and end\n"
        "  --version           show the version and end\n"
        "\n"
        "The answers file has a column id, one per question (E1 to E75, M1 to M60, R1 to R40,\n"
        "S1 to S40) and a last column doubtful. A question the program could not decide holds '?'\n"
        "and is listed in doubtful: look at it, type its letter, then score the file.\n"
        "\n"
        "Exit status: 0 when every page was read (doubtful questions included), 1 when a file or a\n"
        "page could not be read or a sheet is incomplete (the sheets read whole are still\n"
        "written), or an output could not be written, 2 for wrong usage.\n"
        "See vantor-scan(1).\n",
};

// More sheets than any class prints at once is a slip of the keyboard.
constexpr int kMostCopies = 10000;

// Which fields are set decides the mode: --blank or --layout prints, and anything else reads scans
// (see CheckUsage).
struct Options {
  std::optional<std::string> blank;
  std::optional<std::string> roster;
  // Holds only values Copies has checked, 1 to kMostCopies; unset means one unnamed sheet.
  std::optional<int> copies;
  std::optional<Paper> paper;
  std::optional<std::string> layout;
  // '-' is standard output, the default for the answers file.
  std::string output = "-";
  // Set by -o even when its value is '-', so that CheckUsage can refuse -o in printing mode
  // whatever its value.
  bool output_given = false;
  std::optional<std::string> review;
};

// Parses the value as a whole decimal number: '12' gives 12, while '12x' (characters left over),
// '0', '10001' or a number too large for int each end in a UsageError that quotes the word.
int Copies(std::string_view word) {
  int copies = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), copies);
  if (error != std::errc{} || end != word.data() + word.size() || copies < 1 ||
      copies > kMostCopies) {
    throw UsageError("--copies takes a number from 1 to " + std::to_string(kMostCopies) +
                     ", not '" + std::string(word) + "'");
  }
  return copies;
}

// Refuses mixes of printing and reading options before any file is opened. --layout alone counts
// as printing, so a layout can be written without a PDF; --paper may go with it, but --roster and
// --copies need --blank.
void CheckUsage(const Options& options, std::span<const std::string> operands) {
  const bool printing = options.blank || options.layout;
  if (printing) {
    if (!operands.empty()) throw UsageError("scans are read without --blank and --layout");
    if (options.output_given || options.review) {
      throw UsageError("-o and --review go with scans, not with --blank or --layout");
    }
    if (options.roster && options.copies) throw UsageError("--roster or --copies, not both");
    if ((options.roster || options.copies) && !options.blank) {
      throw UsageError("--roster and --copies go with --blank");
    }
    return;
  }
  if (options.roster || options.copies || options.paper) {
    throw UsageError("--roster, --copies and --paper go with --blank");
  }
  // Reading needs at least one scan.
  if (operands.empty()) throw UsageError("no scans to read");
}

// No output may be an input or another output: a slip of the keyboard must not destroy the
// scans or the roster.
void RefuseSameFiles(const Options& options, std::span<const std::string> scans) {
  // Each file carries the words a refusal names it by, such as '-o answers.csv'.
  std::vector<NamedFile> outputs;
  if (options.blank) outputs.push_back({"--blank " + *options.blank, *options.blank});
  if (options.layout) outputs.push_back({"--layout " + *options.layout, *options.layout});
  // The answers file is compared only when -o was given; its default, standard output, is left
  // out.
  if (options.output_given) outputs.push_back({"-o " + options.output, options.output});
  std::vector<NamedFile> inputs;
  if (options.roster) inputs.push_back({"the roster " + *options.roster, *options.roster});
  for (const std::string& scan : scans) inputs.push_back({"the scan " + scan, scan});
  // With no roster and no scans, as when printing without --roster, standard input is the one
  // input the outputs are compared with.
  if (inputs.empty()) inputs.push_back({"standard input", "-"});
  for (const NamedFile& input : inputs) cli::RefuseSameFiles(input, outputs);
}

// Every message goes to standard error after the program's name, passed through
// classfile::Printable first.
void Say(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", kProgram.name.data(), classfile::Printable(message).c_str());
}

// --- Printing ---

// The ids of a roster, in its order; none, with the faults on stderr, when it has any.
std::optional<std::vector<std::string>> RosterIds(const std::string& path) {
  files::InputFile in(path);
  // The CSV reader pulls bytes from the file in pieces through this callback.
  classfile::CsvReader csv([&in](char* into, std::size_t most) { return in.Read(into, most); });
  classfile::Diagnostics diagnostics;
  std::vector<std::string> ids;
  // Faults are gathered rather than thrown, so that one run lists every bad row; a CsvError stops
  // the reading but keeps the faults gathered before it.
  try {
    // The first row must be the header; IdField picks the id column from it.
    if (!csv.Next()) {
      diagnostics.Add({std::nullopt, "", "the roster is empty; it needs a header row"});
    } else if (const auto id_field = classfile::IdField(csv.fields()); !id_field) {
      diagnostics.Add({csv.line(), "",
                       "the header names no id column; it needs id, name, student, roll or file_id"});
    } else {
      // The header's own name for the id column, used to label each row's fault.
      const std::string column(csv.fields()[*id_field]);
      std::map<std::string, long> lines;
      while (csv.Next()) {
        // A row with a single empty field is an empty line and is skipped rather than reported.
        if (csv.fields().size() == 1 && csv.fields().front().empty()) continue;  // a blank line
        // A row shorter than the header has no id field and is read as an empty id, which is
        // reported below.
        const std::string id(classfile::TrimBlanks(
            *id_field < csv.fields().size() ? csv.fields()[*id_field] : std::string_view()));
        if (id.empty()) {
          diagnostics.Add({csv.line(), column, "the id is empty"});
        } else if (id.size() > sheet::kMaxIdBytes) {
          diagnostics.Add({csv.line(), column,
                           "the id is longer than the sheet's code holds (" +
                               std::to_string(sheet::kMaxIdBytes) + " bytes)"});
        } else if (const auto [at, added] = lines.try_emplace(id, csv.line()); !added) {
          diagnostics.Add({csv.line(), column,
                           "'" + id + "' is on line " + std::to_string(at->second) +
                               " too; two sheets of one id could not be told apart"});
        } else {
          ids.push_back(id);
        }
      }
    }
  } catch (const classfile::CsvError& error) {
    diagnostics.Add({error.line, "", error.what()});
  }
  // A header with no rows after it, or only blank ones, is a fault too.
  if (ids.empty() && diagnostics.empty()) {
    diagnostics.Add({std::nullopt, "", "the roster names no student"});
  }
  // Any fault at all discards every id, so no sheets are printed from a roster that is partly
  // wrong.
  if (!diagnostics.empty()) {
    std::fputs(diagnostics.Format(path).c_str(), stderr);
    return std::nullopt;
  }
  return ids;
}

// A name for this printing of unnamed sheets, so that copy 1 of a stack printed today is not
// taken for copy 1 of last week's: six letters or digits, at random.
std::string PrintingName() {
  constexpr std::string_view kSymbols = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::random_device random;
  std::string name;
  // Each of the six characters is taken from the 36 symbols by the random device.
  for (int i = 0; i < 6; ++i) name += kSymbols[random() % kSymbols.size()];
  return name;
}

int Print(const Options& options) {
  // The paper decides the layout, and so the pages and the codes drawn on them.
  const Paper paper = options.paper.value_or(platform::LocalePaper());
  const sheet::SheetLayout& layout = sheet::LayoutFor(paper);
  std::vector<sheet::SheetCode> pages;
  // Each id or copy adds every page code PageCodes gives for it. A rostered sheet carries its id
  // with copy 0 and no printing name; an unnamed one carries an empty id, its copy number and the
  // run's one printing name, so --copies 3 gives copies 1, 2 and 3 of the same printing.
  if (options.roster) {
    const auto ids = RosterIds(*options.roster);
    if (!ids) return kBadInput;
    for (const std::string& id : *ids) {
      for (const sheet::SheetCode& code : sheet::PageCodes(layout, id, 0, "")) {
        pages.push_back(code);
      }
    }
  } else {
    const std::string printing = PrintingName();
    for (int copy = 1; copy <= options.copies.value_or(1); ++copy) {
      for (const sheet::SheetCode& code : sheet::PageCodes(layout, "", copy, printing)) {
        pages.push_back(code);
      }
    }
  }
  // The layout JSON is written before the PDF is drawn, but neither file is committed until both
  // are written, so a throw while drawing reaches neither Commit.
  std::unique_ptr<files::OutputFile> layout_file;
  if (options.layout) {
    layout_file = std::make_unique<files::OutputFile>(*options.layout);
    layout_file->Write(sheet::LayoutJson(layout));
  }
  std::unique_ptr<files::OutputFile> blank_file;
  if (options.blank) {
    // The offscreen toolkit is started only when a PDF is drawn, and lasts to the end of this
    // block, past the drawing.
    const auto toolkit = platform::StartOffscreenToolkit("vantor-scan");
    const QByteArray pdf = AnswerSheetsPdf(pages);
    // An empty PDF counts as a failure to draw.
    if (pdf.isEmpty()) throw std::runtime_error("the sheets could not be drawn");
    blank_file = std::make_unique<files::OutputFile>(*options.blank);
    blank_file->Write({pdf.constData(), static_cast<std::size_t>(pdf.size())});
  }
  if (blank_file) blank_file->Commit();
  if (layout_file) layout_file->Commit();
  return kSuccess;
}

// --- Reading ---

// Reads every page of `source` on every core. A PDF's pages are drawn one at a time. Pages keep
// their upright pictures only when `keep_pictures`: they are drawn for the review folder alone.
std::vector<scan::PageRead> ReadPages(const scan::ScanSource& source, bool keep_pictures,
                                      Progress& progress, std::uint64_t& pages_done,
                                      std::uint64_t pages_known) {
  const int pages = source.pages();
  // One slot per page, filled by index, so the reads come back in page order whichever thread read
  // them.
  std::vector<scan::PageRead> reads(static_cast<std::size_t>(pages));
  // Each thread takes the next page number from this counter until it passes the last page.
  std::atomic<int> next = 0;
  std::atomic<std::uint64_t> done = 0;
  // Lets only one thread at a time call source.Page, while ReadPage runs on all threads at once.
  std::mutex drawing;
  auto work = [&](bool shows_progress) {
    for (int page; (page = next++) < pages;) {
      scan::PageRead& read = reads[static_cast<std::size_t>(page)];
      try {
        cv::Mat picture;
        {
          const std::lock_guard lock(drawing);
          picture = source.Page(page);
        }
        read = scan::ReadPage(picture, keep_pictures);
      } catch (const scan::ScanSourceError& error) {
        read.error = error.what();
      } catch (const cv::Exception& error) {
        read.error = "the picture could not be read (" + std::string(error.what()) + ")";
      }
      // Failed pages are counted too, so the progress reaches its total.
      ++done;
      // pages_done holds the pages of earlier files, and pages_known the pages of every file
      // opened so far: after 3 pages of a first file, with 5 in this one, the progress moves from
      // 3 to 8 of 8.
      if (shows_progress) progress.UpdatePages(pages_done + done, pages_known);
    }
  };
  // No more threads than pages, and at least one even when the core count is unknown (0) or the
  // file has no pages; with 0 pages the one thread finds nothing to read.
  const unsigned threads = std::max(1u, std::min(std::thread::hardware_concurrency(),
                                                 static_cast<unsigned>(pages)));
  std::vector<std::jthread> workers;
  // Starts at 1 because this thread is the first reader.
  for (unsigned i = 1; i < threads; ++i) workers.emplace_back(work, false);
  // This thread reads too, and alone shows how far the run has got.
  work(true);
  // Every reader is joined before done is added, so its count is final.
  for (auto& worker : workers) worker.join();
  pages_done += done;
  return reads;
}

int Read(const Options& options, std::span<const std::string> scans) {
  files::OutputFile output(options.output);
  std::unique_ptr<files::ReportFolder> review;
  // Exists only with --review; its PNGs are held until Publish.
  if (options.review) review = std::make_unique<files::ReportFolder>(*options.review);
  Progress progress(STDERR_FILENO, 0, kProgram.name);
  scan::SheetCollector collector;
  bool faults = false;
  // Each fault clears the progress line before its message, and sets the exit status to 1 while
  // the reading goes on.
  auto fault = [&](const std::string& message) {
    progress.Clear();
    Say(message);
    faults = true;
  };

  std::uint64_t pages_done = 0;
  std::uint64_t pages_known = 0;
  for (const std::string& file : scans) {
    std::optional<scan::ScanSource> source;
    try {
      // A file that cannot be opened is reported and skipped; the other files are still read.
      source = scan::ScanSource::FromFile(file);
    } catch (const scan::ScanSourceError& error) {
      fault(file + ": " + error.what());
      continue;
    }
    // Counted before reading, so the progress total includes this file's pages.
    pages_known += static_cast<std::uint64_t>(source->pages());
    std::vector<scan::PageRead> reads =
        ReadPages(*source, options.review.has_value(), progress, pages_done, pages_known);
    for (std::size_t i = 0; i < reads.size(); ++i) {
      // Pages are numbered from 1, in the PageSource and in the messages.
      const scan::PageSource where{file, static_cast<int>(i) + 1};
      const std::string shown_as = scan::Describe(where, source->pages());
      // A page with a read error is never given to the collector.
      if (!reads[i].error.empty()) {
        fault(shown_as + ": " + reads[i].error);
      } else if (const auto refused = collector.Add(where, shown_as, std::move(reads[i]))) {
        fault(shown_as + ": " + *refused);
      }
    }
  }
  std::vector<std::string> problems;
  // Finish returns the sheets it assembled and adds to problems what it found wrong across pages.
  const std::vector<scan::ScannedSheet> sheets = collector.Finish(problems);
  for (const std::string& problem : problems) fault(problem);
  progress.Clear();

  std::string text = scan::AnswersHeader();
  platform::ReportNames names;
  // Counts every sheet written, with reviews or not, so Claim sees each sheet's place in the file.
  long long number = 0;
  for (const scan::ScannedSheet& sheet : sheets) {
    text += scan::AnswersRow(sheet);
    ++number;
    if (!review || sheet.reviews.empty()) continue;
    // Each sheet gets one name, shared by its pages: page 1 is NAME.png, page 2 is NAME-page2.png.
    const std::string name =
        names.Claim(QString::fromStdString(sheet.id), number).toStdString();
    for (const scan::ReviewPage& page : sheet.reviews) {
      const std::string suffix = page.page > 1 ? "-page" + std::to_string(page.page) : "";
      review->Hold(name + suffix + ".png",
                   {reinterpret_cast<const char*>(page.png.data()), page.png.size()});
    }
  }
  // The answers are written even when some pages faulted, so the sheets read whole are kept; the
  // exit status is still 1.
  output.Write(text);
  // The review pictures are published before the answers file is committed.
  if (review) review->Publish();
  output.Commit();
  return faults ? kBadInput : kSuccess;
}

}  // namespace

int main(int argc, char* argv[]) {
  // OpenCV decodes pictures of up to a gigapixel; a phone's largest photo or a 600 dpi scan of a
  // tabloid page is under a tenth of that, and a small file that claims more would take
  // gigabytes of memory to decode. OpenCV reads this once, at its first decoding.
  setenv("CV_IO_MAX_IMAGE_PIXELS", "134217728", 0);
  Options options;
  const Option kOptions[] = {
      {"blank", 0, Option::kValue, [&](std::string_view path) { options.blank = path; }},
      {"roster", 0, Option::kValue, [&](std::string_view path) { options.roster = path; }},
      {"copies", 0, Option::kValue, [&](std::string_view word) { options.copies = Copies(word); }},
      {"paper", 0, Option::kValue,
       [&](std::string_view word) { options.paper = Chosen("paper", word, kPapers); }},
      {"layout", 0, Option::kValue, [&](std::string_view path) { options.layout = path; }},
      {"output", 'o', Option::kValue,
       [&](std::string_view path) {
         options.output = path;
         options.output_given = true;
       }},
      {"review", 0, Option::kValue, [&](std::string_view folder) { options.review = folder; }},
  };
  // RunProgram fills options from the command line and hands the operands to this function, where
  // usage is checked, then clashes between files, before either mode opens a file.
  return RunProgram(kProgram, argc, argv, kOptions, [&](std::span<const std::string> operands) {
    CheckUsage(options, operands);
    RefuseSameFiles(options, operands);
    // Printing when --blank or --layout is given, reading otherwise, as CheckUsage expects.
    return options.blank || options.layout ? Print(options) : Read(options, operands);
  });
}
