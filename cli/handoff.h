#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

namespace vantor::cli {

// Hands batches of work from one thread to another. At most `most` wait at a time, so memory
// stays the same however much work goes through.
template <typename Batch>
class Handoff {
 public:
  explicit Handoff(std::size_t most) : most_(most) {}

  // Waits while `most` batches wait, then hands this one on. Once the taker has stopped, the
  // batch goes nowhere and nothing waits.
  void Put(Batch batch) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return waiting_.size() < most_ || stopped_; });
    if (stopped_) return;
    waiting_.push_back(std::move(batch));
    changed_.notify_all();
  }

  // The oldest batch, once there is one; nothing once the giver has closed the handoff and
  // every batch is taken, or once the taker has stopped.
  std::optional<Batch> Take() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !waiting_.empty() || closed_ || stopped_; });
    if (stopped_ || waiting_.empty()) return std::nullopt;
    Batch batch = std::move(waiting_.front());
    waiting_.pop_front();
    changed_.notify_all();
    return batch;
  }

  // The giver has no more batches.
  void Close() { Set(closed_); }

  // The work is given up: what waits is dropped, and neither side waits any longer.
  void Stop() { Set(stopped_); }

  [[nodiscard]] bool stopped() const {
    std::scoped_lock lock(mutex_);
    return stopped_;
  }

 private:
  void Set(bool& flag) {
    std::scoped_lock lock(mutex_);
    flag = true;
    if (stopped_) waiting_.clear();
    changed_.notify_all();
  }

  const std::size_t most_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Batch> waiting_;
  bool closed_ = false;
  bool stopped_ = false;
};

}  // namespace vantor::cli
