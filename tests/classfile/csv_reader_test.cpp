/*
 * Checks that CsvReader splits text into records and reports the line on which each record starts.
 * The text comes through a ReadBlock callback that hands it out in small pieces. ReadAll drives
 * the reader by calling Next until it returns false, and copies fields() and line() after each
 * call. Every case runs across several block and buffer sizes and must give identical results. A
 * second table of malformed inputs checks that reading throws a CsvError carrying the row's
 * starting line, a zero-based field index and a fixed message.
 */
#include "classfile/csv_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vantor::classfile {
namespace {

using Records = std::vector<std::vector<std::string>>;

// Hands out `text` at most `block` bytes at a time, as a slow pipe would.
ReadBlock ReadString(std::string text, std::size_t block) {
  // The lambda owns its own copy of the text and keeps its read position in `at`, so each call
  // resumes where the last one stopped. `mutable` lets a call advance `at`.
  return [text = std::move(text), block, at = std::size_t{0}](char* into,
                                                              std::size_t most) mutable {
    // Hands out the smallest of the block size, the room the reader offers and what is left. For 5
    // bytes with block 2 and most 4, the calls return 2, 2, 1 and then 0 for every later call.
    const std::size_t size = std::min({block, most, text.size() - at});
    std::copy_n(text.data() + at, size, into);
    at += size;
    return size;
  };
}

// Kept as parallel vectors: lines[i] is the line on which records[i] starts.
struct Read {
  Records records;
  std::vector<long> lines;
};

Read ReadAll(const std::string& text, std::size_t block, std::size_t buffer) {
  CsvReader reader(ReadString(text, block), buffer);
  Read read;
  while (reader.Next()) {
    // The fields are copied out right after each Next and before the next call.
    read.records.emplace_back(reader.fields().begin(), reader.fields().end());
    read.lines.push_back(reader.line());
  }
  return read;
}

// `proves` is added to each failure message to name the rule that case checks.
struct Case {
  const char* proves;
  std::string text;
  Records records;
  std::vector<long> lines;  // where each record starts
};

const Case kCases[] = {
    {"plain records with CRLF ends", "a,b,c\r\nd,e,f\r\n", {{"a", "b", "c"}, {"d", "e", "f"}}, {1, 2}},
    {"LF ends, as most editors write them", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}, {1, 2}},
    {"the last record may lack a line end", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}, {1, 2}},
    {"empty fields, at the start, middle and end", ",a,,b,\n", {{"", "a", "", "b", ""}}, {1}},
    {"an empty line is one empty field", "a\n\nb\n", {{"a"}, {""}, {"b"}}, {1, 2, 3}},
    {"blanks belong to the field", " a , b \n", {{" a ", " b "}}, {1}},
    {"a quoted field holds the delimiter", "\"a,b\",c\n", {{"a,b", "c"}}, {1}},
    {"a doubled quote is one quote", "\"say \"\"hi\"\"\",x\n", {{"say \"hi\"", "x"}}, {1}},
    {"an empty quoted field", "\"\",a\n", {{"", "a"}}, {1}},
    {"a quoted field holds line breaks, which count as lines",
     "\"one\r\ntwo\nthree\",x\r\nnext,y\r\n", {{"one\r\ntwo\nthree", "x"}, {"next", "y"}}, {1, 4}},
    {"a quote inside an unquoted field is text", "a\"b,c\n", {{"a\"b", "c"}}, {1}},
    {"a byte-order mark is not part of the first field", "\xEF\xBB\xBFid,x\n1,2\n",
     {{"id", "x"}, {"1", "2"}}, {1, 2}},
    {"semicolons, where the header has more of them than commas",
     "id;name\n1;Smith, Ann\n", {{"id", "name"}, {"1", "Smith, Ann"}}, {1, 2}},
    {"tabs, likewise", "id\tname\n1\tAnn, B\n", {{"id", "name"}, {"1", "Ann, B"}}, {1, 2}},
    {"a delimiter inside the header's quotes does not count", "\"a;b;c\",d\n1,2\n",
     {{"a;b;c", "d"}, {"1", "2"}}, {1, 2}},
    {"a lone CR ends a line too", "a,b\rc,d\r", {{"a", "b"}, {"c", "d"}}, {1, 2}},
    {"UTF-8 letters pass", "Zoë,Łukasz\n", {{"Zoë", "Łukasz"}}, {1}},
    {"an empty input has no records", "", {}, {}},
};

// The buffer grows for a record longer than itself, and a record cut by a block boundary is
// read again whole: every size gives the same records.
TEST(CsvReaderTest, ReadsEachCaseAlikeWhateverTheBlockSize) {
  for (const Case& c : kCases) {
    // Blocks of 1, 2 and 5 bytes cut records, quotes, CRLF pairs and multi-byte letters at every
    // offset. A block of 1 << 16 delivers the whole text in one call.
    for (const std::size_t block : {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{1} << 16}) {
      // Buffers of 1 and 4 bytes are smaller than nearly every record here, so the reader has to
      // grow or refill them.
      for (const std::size_t buffer : {std::size_t{1}, std::size_t{4}, CsvReader::kBlockSize}) {
        const Read read = ReadAll(c.text, block, buffer);
        // The block and buffer sizes go into the message so that a failing combination can be told
        // apart from the passing ones.
        EXPECT_EQ(read.records, c.records) << c.proves << ", block " << block << ", buffer " << buffer;
        EXPECT_EQ(read.lines, c.lines) << c.proves << ", block " << block << ", buffer " << buffer;
      }
    }
  }
}

// `line` is where the faulty row starts, `field` is its zero-based index, and `message` is the
// exact what() text.
struct Fault {
  const char* proves;
  std::string text;
  long line;
  std::optional<std::size_t> field;
  std::string message;
};

const Fault kFaults[] = {
    {"a quote left open names the line where its row starts", "a,b\nc,\"d\ne\nf\n", 2, 1,
     "the quote that opens this field is never closed"},
    {"text after a closing quote", "a,b\n\"c\"d,e\n", 2, 0,
     "text after the closing quote; a quote inside a quoted field is written twice (\"\")"},
    {"a byte that is not UTF-8, as Windows-1252 writes an e with an accent", "id,n\n1,Ren\xE9\n", 2, 1,
     "this is not UTF-8 text; save the file as \"CSV UTF-8\" and try again"},
    {"an overlong form is not UTF-8", "a,\xC0\xAF\n", 1, 1,
     "this is not UTF-8 text; save the file as \"CSV UTF-8\" and try again"},
    {"a surrogate is not UTF-8", "\xED\xA0\x80,b\n", 1, 0,
     "this is not UTF-8 text; save the file as \"CSV UTF-8\" and try again"},
};

TEST(CsvReaderTest, StopsAtAFaultAndSaysWhereItIs) {
  for (const Fault& f : kFaults) {
    // Each fault must be found whether its bytes arrive one at a time or all in a single call.
    for (const std::size_t block : {std::size_t{1}, std::size_t{1} << 16}) {
      CsvReader reader(ReadString(f.text, block), 4);
      try {
        // The empty loop consumes records until Next returns false or throws. Reaching ADD_FAILURE
        // means the whole input was read without a fault.
        while (reader.Next()) {
        }
        ADD_FAILURE() << f.proves << ": no fault";
      } catch (const CsvError& error) {
        EXPECT_EQ(error.line, f.line) << f.proves;
        EXPECT_EQ(error.field, f.field) << f.proves;
        EXPECT_EQ(error.what(), f.message) << f.proves;
      }
    }
  }
}

}  // namespace
}  // namespace vantor::classfile
