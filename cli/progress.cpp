/*
 * Draws one line of progress on a terminal stream, limited by the clock. Update looks at the clock
 * only on every 256th call, and Due lets a line through only 500 ms after construction and 100 ms
 * after the last drawing. Show rewrites the line in place behind a carriage return, and Clear
 * blanks it only if something was shown.
 */
#include "cli/progress.h"

#include <unistd.h>

#include <string>

namespace vantor::cli {
namespace {

constexpr auto kQuiet = std::chrono::milliseconds(500);
constexpr auto kRedraw = std::chrono::milliseconds(100);
constexpr std::uint64_t kCallsPerClockLook = 256;
constexpr std::string_view kBlankLine = "\r                                                  \r";

}  // namespace

Progress::Progress(int fd, std::uint64_t total_bytes, std::string_view program)
    : fd_(fd), terminal_(isatty(fd) == 1), program_(program), total_bytes_(total_bytes) {}

void Progress::Update(std::uint64_t bytes, std::uint64_t sheets, std::uint64_t pages) {
  // Calls 1 to 255 return at once; the 256th reaches Due.
  if (!terminal_ || ++calls_ % kCallsPerClockLook != 0 || !Due()) return;
  std::string line = std::to_string(sheets) + " sheets";
  if (pages > 0) line += ", " + std::to_string(pages) + " reports";
  // Bytes beyond the known size give no percent; 3 MB of 12 MB shows 25%.
  if (total_bytes_ > 0 && bytes <= total_bytes_) {
    line += ", " + std::to_string(bytes * 100 / total_bytes_) + "%";
  }
  Show(line);
}

void Progress::UpdatePages(std::uint64_t pages, std::uint64_t total) {
  if (!terminal_ || !Due()) return;
  Show(std::to_string(pages) + " of " + std::to_string(total) + " pages");
}

bool Progress::Due() const {
  const Clock::time_point now = Clock::now();
  return now - start_ >= kQuiet && now - shown_at_ >= kRedraw;
}

void Progress::Show(const std::string& text) {
  const std::string line = "\r" + program_ + ": " + text + ' ';
  // Progress is a courtesy: a terminal that cannot take it changes nothing.
  if (write(fd_, line.data(), line.size()) > 0) shown_ = true;
  // Set even when the write fails, so a failing terminal is retried only at redraw pace.
  shown_at_ = Clock::now();
}

void Progress::Clear() {
  if (!shown_) return;
  if (write(fd_, kBlankLine.data(), kBlankLine.size()) > 0) shown_ = false;
}

}  // namespace vantor::cli
