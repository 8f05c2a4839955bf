#include "cli/handoff.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace vantor::cli {
namespace {

TEST(Handoff, GivesEveryBatchInOrderThenNothingOnceClosed) {
  Handoff<int> handoff(2);
  // More batches than may wait, so that the giver waits on the taker.
  std::thread giver([&] {
    for (int batch = 1; batch <= 50; ++batch) handoff.Put(batch);
    handoff.Close();
  });
  std::vector<int> taken;
  while (const std::optional<int> batch = handoff.Take()) taken.push_back(*batch);
  giver.join();
  ASSERT_EQ(taken.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(taken[static_cast<std::size_t>(i)], i + 1);
  EXPECT_FALSE(handoff.stopped());
}

TEST(Handoff, StoppingFreesAGiverThatWaitsOnAFullHandoff) {
  Handoff<int> handoff(1);
  handoff.Put(1);
  std::thread giver([&] { handoff.Put(2); });  // waits: one batch waits already
  handoff.Stop();
  giver.join();
  EXPECT_TRUE(handoff.stopped());
  EXPECT_FALSE(handoff.Take()) << "a stopped handoff still gave a batch";
  handoff.Put(3);  // nothing waits once stopped
  EXPECT_FALSE(handoff.Take());
}

TEST(Handoff, StoppingFreesATakerThatWaitsOnAnEmptyHandoff) {
  Handoff<int> handoff(1);
  std::optional<int> taken = 0;
  std::thread taker([&] { taken = handoff.Take(); });
  handoff.Stop();
  taker.join();
  EXPECT_FALSE(taken);
}

}  // namespace
}  // namespace vantor::cli
