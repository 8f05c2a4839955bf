// vantor-score: scores a class file of answer letters and writes every sheet's scores.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "classfile/csv_reader.h"
#include "classfile/diagnostics.h"
#include "classfile/score_writer.h"
#include "classfile/sheet_file.h"
#include "cli/class_analysis.h"
#include "cli/named_file.h"
#include "cli/program.h"
#include "cli/progress.h"
#include "cli/report_pages.h"
#include "files/input_file.h"
#include "files/output_file.h"

namespace {

using namespace vantor::classfile;
using namespace vantor::cli;
using vantor::Paper;
using vantor::files::InputFile;
using vantor::files::OutputFile;

// Output is handed on in pieces of this size, so that memory stays the same for any class.
constexpr std::size_t kOutputPiece = std::size_t{1} << 20;

constexpr Program kProgram = {
    .name = "vantor-score",
    .version = VANTOR_VERSION,
    .usage = "Usage: vantor-score [--format csv|json] [-o FILE] [--same-letters]\n"
             "                    [--pdf DIR] [--items FILE.csv] [--summary FILE.pdf]\n"
             "                    [--paper a4|letter] [FILE]\n",
    .help =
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
        "  --items FILE       also write the item analysis as CSV: one row per question with its\n"
        "                     percent correct, discrimination and how many chose each letter\n"
        "  --summary FILE     also write a PDF summary of the class: its Composites, each test's\n"
        "                     and area's scores, reliability and hardest questions, then every\n"
        "                     question with the questions to check marked\n"
        "  --paper a4|letter  the paper of the reports and the summary; without it, the one the\n"
        "                     system's locale uses\n"
        "  -h, --help         show this help and end\n"
        "  --version          show the version and end\n"
        "\n"
        "The header row names an id column (id, name, student, roll or file_id) and, for each test,\n"
        "either one column per question (E1 to E75, M1 to M60, R1 to R40, S1 to S40) or one column\n"
        "with all its answers (english, math, reading, science).\n"
        "\n"
        "Exit status: 0 when every sheet was scored, 1 for faults in the file or an output that\n"
        "could not be written (nothing is written then), 2 for wrong usage.\n"
        "See vantor-score(1).\n",
};

// The words --format takes and the format each chooses.
constexpr Choice<OutputFormat> kFormats[] = {{"csv", OutputFormat::Csv}, {"json", OutputFormat::Json}};

// '-' in input and output means standard input and standard output.
struct Options {
  OutputFormat format = OutputFormat::Csv;
  // Form unless --same-letters switches it to Same.
  LetterScheme letters = LetterScheme::Form;
  std::string input = "-";
  std::string output = "-";
  std::optional<std::string> reports;  // the folder of --pdf
  // The --items and --summary paths, from which OpenClassAnalysis opens the class analysis.
  AnalysisFiles analysis;
  std::optional<Paper> paper;
};

// Takes the single FILE operand, if there is one, and checks that --paper has a PDF to apply to:
// --items alone draws none.
void TakeOperands(std::span<const std::string> operands, Options& options) {
  if (operands.size() > 1) {
    throw UsageError("one input file at most, not " + std::to_string(operands.size()));
  }
  if (operands.size() == 1) options.input = operands.front();
  if (options.paper && !options.reports && !options.analysis.summary) {
    throw UsageError("--paper goes with --pdf or --summary");
  }
}

// The input under the name a same-file refusal uses, such as 'the input class.csv'.
NamedFile Input(const Options& options) { return {"the input " + options.input, options.input}; }

// Every file the run writes, but for the reports' folder.
std::vector<NamedFile> Outputs(const Options& options) {
  // -o is always listed, even when it is '-'.
  std::vector<NamedFile> outputs = {{"-o " + options.output, options.output}};
  for (const auto& [option, path] : {std::pair{"--items ", options.analysis.items},
                                     std::pair{"--summary ", options.analysis.summary}}) {
    if (path) outputs.push_back({option + *path, *path});
  }
  return outputs;
}

// Reads the class one sheet at a time and streams the scores out, while the reports and the
// analysis are fed the same scored sheets.
int Score(const Options& options) {
  InputFile in(options.input);
  OutputFile output(options.output);
  CsvReader csv([&in](char* into, std::size_t most) { return in.Read(into, most); });
  Diagnostics diagnostics;
  SheetFile sheets(csv, options.letters, diagnostics);
  const auto writer = MakeScoreWriter(options.format);
  std::string text;
  // ReportPages is handed every other file the run reads or writes, with the input last.
  std::vector<NamedFile> others = Outputs(options);
  others.push_back(Input(options));
  const auto reports = options.reports ? std::make_unique<ReportPages>(
                                              NamedFile{"--pdf " + *options.reports,
                                                        *options.reports},
                                              options.paper, std::move(others))
                                        : nullptr;
  const auto analysis = OpenClassAnalysis(options.analysis, options.input, options.paper);
  // Responses are kept on each sheet only when the analysis needs them.
  if (analysis) sheets.KeepResponses();
  // The progress is measured against the input's size in bytes.
  Progress progress(STDERR_FILENO, in.size(), kProgram.name);

  // When ReadHeader returns false, no sheet is read and the writer is never begun.
  if (sheets.ReadHeader()) {
    writer->Begin(text);
    ScoredSheet sheet;
    // Next returns End once the file is read; any status but Scored still updates the progress,
    // but the sheet is skipped.
    for (SheetFile::Status status; (status = sheets.Next(sheet)) != SheetFile::Status::End;) {
      progress.Update(csv.bytes_read(), sheets.sheets(), reports ? reports->pages() : 0);
      if (status != SheetFile::Status::Scored) continue;
      writer->Add(sheet, text);
      // Once the text reaches kOutputPiece it is handed to output and emptied, so memory stays
      // bounded whatever the size of the class.
      if (text.size() >= kOutputPiece) {
        output.Write(text);
        text.clear();
      }
      // The reports get the sheet together with sheets.sheets(), the count of sheets read so far.
      if (reports) reports->Add(sheet, sheets.sheets());
      if (analysis) analysis->Add(sheet);
    }
    writer->End(text);
  }
  progress.Clear();

  // Any fault in the file ends the run here, before the last write and every Commit and Publish,
  // so only the diagnostics come out.
  if (!diagnostics.empty()) {
    std::fputs(diagnostics.Format(options.input).c_str(), stderr);
    return kBadInput;
  }
  output.Write(text);
  // Close comes after the last Add and before Write.
  if (analysis) analysis->Close();
  // On the disk while the analysis is finished on its threads.
  output.Finish();
  if (analysis) analysis->Write();
  // The reports first: the scores appear only once everything else is in place.
  if (reports) reports->Publish();
  // The analysis files are committed before the scores file, which comes last.
  if (analysis) analysis->Commit();
  output.Commit();
  return kSuccess;
}

}  // namespace

// Each option fills options; --same-letters takes no value.
int main(int argc, char* argv[]) {
  Options options;
  const Option kOptions[] = {
      {"format", 0, Option::kValue,
       [&](std::string_view word) { options.format = Chosen("format", word, kFormats); }},
      {"output", 'o', Option::kValue, [&](std::string_view path) { options.output = path; }},
      {"same-letters", 0, Option::kNothing,
       [&](std::string_view) { options.letters = LetterScheme::Same; }},
      {"pdf", 0, Option::kValue, [&](std::string_view folder) { options.reports = folder; }},
      {"items", 0, Option::kValue, [&](std::string_view path) { options.analysis.items = path; }},
      {"summary", 0, Option::kValue,
       [&](std::string_view path) { options.analysis.summary = path; }},
      {"paper", 0, Option::kValue,
       [&](std::string_view word) { options.paper = Chosen("paper", word, kPapers); }},
  };
  // The operand is taken and checked, the files are compared for clashes, and then the class is
  // scored; a UsageError from the first two comes before any file is opened.
  return RunProgram(kProgram, argc, argv, kOptions, [&](std::span<const std::string> operands) {
    TakeOperands(operands, options);
    RefuseSameFiles(Input(options), Outputs(options));
    return Score(options);
  });
}
