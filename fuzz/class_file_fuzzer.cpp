// Fuzzes the whole road of a class file: bytes through the CSV reader, the header, the answer
// judge, both score writers and the class tally with its item analysis, in both letter schemes
// and with blocks of any size.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "classfile/class_tally.h"
#include "classfile/csv_reader.h"
#include "classfile/diagnostics.h"
#include "classfile/item_writer.h"
#include "classfile/score_writer.h"
#include "classfile/sheet_file.h"

namespace {

using namespace vantor::classfile;

void Score(std::string_view bytes, LetterScheme letters, std::size_t block_size) {
  CsvReader csv(
      [bytes](char* into, std::size_t most) mutable {
        const std::size_t n = std::min(most, bytes.size());
        std::memcpy(into, bytes.data(), n);
        bytes.remove_prefix(n);
        return n;
      },
      block_size);
  Diagnostics diagnostics;
  SheetFile sheets(csv, letters, diagnostics);
  sheets.KeepResponses();
  ClassTally tally;
  const auto csv_writer = MakeScoreWriter(OutputFormat::Csv);
  const auto json_writer = MakeScoreWriter(OutputFormat::Json);
  std::string text;
  if (sheets.ReadHeader()) {
    csv_writer->Begin(text);
    json_writer->Begin(text);
    ScoredSheet sheet;
    for (SheetFile::Status status; (status = sheets.Next(sheet)) != SheetFile::Status::End;) {
      if (status != SheetFile::Status::Scored) continue;
      csv_writer->Add(sheet, text);
      json_writer->Add(sheet, text);
      tally.Add(TalliedSheet(sheet));
      // Memory stays bounded however long the input.
      if (text.size() > (1 << 16)) text.clear();
    }
    csv_writer->End(text);
    json_writer->End(text);
    text += ItemAnalysisCsv(tally.Summary("fuzz.csv"));
  }
  if (!diagnostics.empty()) text = diagnostics.Format("fuzz.csv");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the scheme and the reader's block size, so that every split of a
  // field across blocks is tried.
  const LetterScheme letters = (data[0] & 1) != 0 ? LetterScheme::Same : LetterScheme::Form;
  const std::size_t block_size = 1 + (data[0] >> 1);
  Score({reinterpret_cast<const char*>(data + 1), size - 1}, letters, block_size);
  return 0;
}
