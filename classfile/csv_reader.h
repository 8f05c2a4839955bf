#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::classfile {

// Fills `into` with up to `most` bytes of input and returns how many; 0 at the end of the
// input. Throws on a read error.
using ReadBlock = std::function<std::size_t(char* into, std::size_t most)>;

// A fault that stops reading the file: an unclosed quote, say, leaves no row after it that
// could be trusted.
class CsvError : public std::runtime_error {
 public:
  CsvError(long line, std::optional<std::size_t> field, const std::string& message)
      : std::runtime_error(message), line(line), field(field) {}

  long line;                         // where the record starts
  std::optional<std::size_t> field;  // from 0, when the fault lies in one field
};

// Reads RFC 4180 records one at a time, in blocks, whatever the size of the file. Besides the
// RFC, it takes LF or CR line ends, a UTF-8 byte-order mark, and a semicolon or a tab as the
// delimiter where the first line has more of them than commas. Every field must be UTF-8.
class CsvReader {
 public:
  static constexpr std::size_t kBlockSize = std::size_t{1} << 20;
  // A class file's row is short; one this long has a quote left open, and reading on would take
  // the rest of the file into memory.
  static constexpr std::size_t kLongestRecord = std::size_t{64} << 20;

  explicit CsvReader(ReadBlock read, std::size_t block_size = kBlockSize);

  // Reads the next record; false at the end of the input. Throws CsvError.
  bool Next();

  // The fields of the record last read, quotes removed. Valid until the next call of Next.
  [[nodiscard]] std::span<const std::string_view> fields() const {
    return {fields_.data(), field_count_};
  }
  // The physical line on which the record last read starts, from 1.
  [[nodiscard]] long line() const { return line_; }
  [[nodiscard]] char delimiter() const { return delimiter_; }
  // How much of the input has been taken in so far.
  [[nodiscard]] std::uint64_t bytes_read() const { return bytes_read_; }

 private:
  enum class Parse { Record, NeedMore, End };

  // A field whose doubled quotes had to be undone, in scratch_.
  struct Unescaped {
    std::size_t field;
    std::size_t begin;
    std::size_t size;
  };

  void Start();
  bool Fill();
  Parse ParseRecord();
  void CheckUtf8(std::string_view record) const;

  ReadBlock read_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;  // the first byte not yet parsed
  std::size_t end_ = 0;    // the end of the bytes read
  bool at_end_ = false;
  bool started_ = false;
  char delimiter_ = ',';
  std::array<bool, 256> ends_field_{};

  std::vector<Unescaped> unescaped_;
  std::string scratch_;
  // Grown, never shrunk, so that a record's fields are written without a check per field.
  std::vector<std::string_view> fields_;
  std::size_t field_count_ = 0;
  long line_ = 0;
  long next_line_ = 1;
  std::uint64_t bytes_read_ = 0;
};

}  // namespace vantor::classfile
