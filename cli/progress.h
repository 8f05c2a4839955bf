#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace vantor::cli {

// How far a long run has got, on one line of a terminal: shown only when the run has lasted
// half a second, and never when the stream is not a terminal, so that logs and pipes stay clean.
class Progress {
 public:
  // `total_bytes` is the size of the input, or 0 where it is not known (a pipe). The line
  // starts with the program's name.
  Progress(int fd, std::uint64_t total_bytes, std::string_view program);
  ~Progress() { Clear(); }
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  // Cheap enough for every sheet: it looks at the clock only now and then. `pages` counts the
  // reports drawn, where there are any.
  void Update(std::uint64_t bytes, std::uint64_t sheets, std::uint64_t pages = 0);
  // For runs whose every step is slow, pages of a known number: "12 of 40 pages".
  void UpdatePages(std::uint64_t pages, std::uint64_t total);
  // Takes the line away again, before messages or at the end.
  void Clear();

 private:
  using Clock = std::chrono::steady_clock;

  [[nodiscard]] bool Due() const;
  void Show(const std::string& text);

  int fd_;
  bool terminal_;
  std::string program_;
  std::uint64_t total_bytes_;
  std::uint64_t calls_ = 0;
  Clock::time_point start_ = Clock::now();
  Clock::time_point shown_at_{};
  bool shown_ = false;
};

}  // namespace vantor::cli
