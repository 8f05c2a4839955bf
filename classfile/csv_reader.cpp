#include "classfile/csv_reader.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "classfile/utf8.h"

namespace vantor::classfile {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Line breaks within text: CR LF counts once, a lone CR or LF once each.
long CountLineBreaks(const char* begin, const char* end) {
  long breaks = 0;
  for (const char* p = begin; p < end; ++p) {
    if (*p == '\n' || (*p == '\r' && (p + 1 == end || p[1] != '\n'))) ++breaks;
  }
  return breaks;
}

// The offset of the first line break outside quotes, or npos.
std::size_t FirstLineEnd(std::string_view text) {
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') quoted = !quoted;
    if (!quoted && (text[i] == '\n' || text[i] == '\r')) return i;
  }
  return std::string_view::npos;
}

// The delimiter that the header uses most, outside quotes; a comma where none appears.
char DetectDelimiter(std::string_view header) {
  constexpr std::array kCandidates{',', ';', '\t'};
  std::array<std::size_t, kCandidates.size()> counts{};
  bool quoted = false;
  for (const char c : header) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    for (std::size_t i = 0; i < kCandidates.size(); ++i) counts[i] += c == kCandidates[i];
  }
  const auto most = std::ranges::max_element(counts);  // the first of equals: comma first
  return kCandidates[static_cast<std::size_t>(most - counts.begin())];
}

}  // namespace

CsvReader::CsvReader(ReadBlock read, std::size_t block_size)
    : read_(std::move(read)), buffer_(std::max<std::size_t>(block_size, 1)) {}

bool CsvReader::Fill() {
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  // A record longer than the buffer makes it grow; nothing else does.
  if (end_ == buffer_.size()) {
    if (end_ >= kLongestRecord) {
      throw CsvError(next_line_, std::nullopt,
                     "this row runs on for more than 64 MiB; is a quote left open?");
    }
    buffer_.resize(buffer_.size() * 2);
  }
  const std::size_t got = read_(buffer_.data() + end_, buffer_.size() - end_);
  end_ += got;
  bytes_read_ += got;
  at_end_ = got == 0;
  return got > 0;
}

void CsvReader::Start() {
  started_ = true;
  while (end_ < kByteOrderMark.size() && Fill()) {
  }
  if (std::string_view(buffer_.data(), end_).starts_with(kByteOrderMark)) {
    begin_ = kByteOrderMark.size();
  }
  for (;;) {
    const std::string_view rest(buffer_.data() + begin_, end_ - begin_);
    const std::size_t line_end = FirstLineEnd(rest);
    if (line_end != std::string_view::npos || at_end_) {
      delimiter_ = DetectDelimiter(rest.substr(0, line_end));
      break;
    }
    Fill();
  }
  for (const char c : {delimiter_, '\n', '\r'}) ends_field_[static_cast<unsigned char>(c)] = true;
}

bool CsvReader::Next() {
  if (!started_) Start();
  for (;;) {
    switch (ParseRecord()) {
      case Parse::Record: return true;
      case Parse::End: return false;
      case Parse::NeedMore: Fill(); break;
    }
  }
}

// Parses the record at begin_ without changing the buffer, so that a record cut off by the end
// of the buffer is parsed again whole once more has been read.
CsvReader::Parse CsvReader::ParseRecord() {
  const char* const data = buffer_.data();
  const char* const end = data + end_;
  const char* p = data + begin_;
  if (p == end) return at_end_ ? Parse::End : Parse::NeedMore;

  unescaped_.clear();
  scratch_.clear();
  long breaks = 0;
  std::string_view* fields = fields_.data();
  std::size_t count = 0;
  const auto add = [&](const char* from, const char* to) {
    if (count == fields_.size()) {
      fields_.resize(fields_.size() * 2 + 16);
      fields = fields_.data();
    }
    fields[count++] = {from, static_cast<std::size_t>(to - from)};
  };
  for (;;) {
    if (p < end && *p == '"') {
      const char* const open = ++p;
      bool doubled = false;
      for (;;) {
        const auto* quote = static_cast<const char*>(std::memchr(p, '"', end - p));
        if (quote == nullptr) {
          if (!at_end_) return Parse::NeedMore;
          throw CsvError(next_line_, count,
                         "the quote that opens this field is never closed");
        }
        breaks += CountLineBreaks(p, quote);
        if (quote + 1 == end && !at_end_) return Parse::NeedMore;
        p = quote + 1;
        if (p < end && *p == '"') {
          doubled = true;
          ++p;
          continue;
        }
        break;
      }
      const char* const close = p - 1;
      if (doubled) {
        const std::size_t from = scratch_.size();
        for (const char* q = open; q < close; ++q) {
          scratch_ += *q;
          if (*q == '"') ++q;  // the second of a doubled quote
        }
        unescaped_.push_back({count, from, scratch_.size() - from});
        add(open, open);
      } else {
        add(open, close);
      }
      if (p < end && !ends_field_[static_cast<unsigned char>(*p)]) {
        throw CsvError(next_line_, count - 1,
                       "text after the closing quote; a quote inside a quoted field is written "
                       "twice (\"\")");
      }
    } else if (end - p >= 2 && p[1] == delimiter_ && !ends_field_[static_cast<unsigned char>(*p)]) {
      // One character and a delimiter: nearly every field of a class file.
      add(p, p + 1);
      p += 2;
      continue;
    } else {
      const char* const from = p;
      while (p < end && !ends_field_[static_cast<unsigned char>(*p)]) ++p;
      if (p == end && !at_end_) return Parse::NeedMore;
      add(from, p);
    }
    if (p == end) break;
    if (*p == delimiter_) {
      ++p;
      continue;
    }
    // A line break ends the record; CR LF is one break, and needs both bytes in hand.
    if (*p == '\r') {
      if (p + 1 == end && !at_end_) return Parse::NeedMore;
      if (p + 1 < end && p[1] == '\n') ++p;
    }
    ++p;
    ++breaks;
    break;
  }

  const std::string_view record(data + begin_, static_cast<std::size_t>(p - (data + begin_)));
  begin_ = static_cast<std::size_t>(p - data);
  line_ = next_line_;
  next_line_ += breaks;
  field_count_ = count;
  for (const Unescaped& field : unescaped_) {
    fields_[field.field] = {scratch_.data() + field.begin, field.size};
  }
  CheckUtf8(record);
  return Parse::Record;
}

// Delimiters, quotes and line breaks are ASCII and so never inside a UTF-8 sequence: a record
// whose bytes are all UTF-8 has only UTF-8 fields, and a fault lies within one field.
void CsvReader::CheckUtf8(std::string_view record) const {
  if (FirstInvalidUtf8(record) == std::string_view::npos) return;
  for (std::size_t i = 0; i < field_count_; ++i) {
    if (FirstInvalidUtf8(fields_[i]) != std::string_view::npos) {
      throw CsvError(line_, i,
                     "this is not UTF-8 text; save the file as \"CSV UTF-8\" and try again");
    }
  }
}

}  // namespace vantor::classfile
