#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "classfile/diagnostics.h"
#include "core/test_id.h"

namespace vantor::classfile {

// Where one test's answers stand in a row: one field per question, or all in one field.
struct TestColumns {
  std::vector<std::size_t> question_fields;  // question 1 first; empty for the one-field form
  std::size_t test_field = 0;                // the one field, where question_fields is empty

  [[nodiscard]] bool one_field() const { return question_fields.empty(); }
};

// What the header of a class file says about every row under it, worked out once.
struct SheetColumns {
  std::vector<std::string> names;      // as the header writes them, without surrounding blanks
  std::optional<std::size_t> id_field;  // the first of id, name, student, roll, file_id
  std::array<TestColumns, kAllTests.size()> tests;
};

// The field of a header that names the sheet's id: the first of id, name, student, roll and
// file_id, case aside, that it has. A roster needs nothing else.
std::optional<std::size_t> IdField(std::span<const std::string_view> header);

// Reads the header row, which starts on `line`. Columns it does not know are left alone. Every
// fault (a test missing, incomplete or given twice) goes to `diagnostics`, and then there are
// no columns.
std::optional<SheetColumns> ReadHeader(std::span<const std::string_view> header, long line,
                                       Diagnostics& diagnostics);
}  // namespace vantor::classfile
