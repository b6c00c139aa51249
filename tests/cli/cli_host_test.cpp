// The terminal host runs what worker threads hand to the user-interface thread on the main thread.
#include "cli/cli_host.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(CliHost, WorkersReachTheMainThreadThroughRunOnUiThread) {
  CliHost host(false);
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<int> cells;  // touched only on the main thread, like the track list
  int ranOnMain = 0;
  const int result = host.RunWorker([&] {
    std::thread helper([&] {
      for (int i = 0; i < 50; ++i) host.RunOnUiThread([&] { cells.push_back(1000 + i); });
    });
    for (int i = 0; i < 50; ++i)
      host.RunOnUiThread([&] {
        ranOnMain += std::this_thread::get_id() == mainThread;
        cells.push_back(i);
      });
    helper.join();
    return 7;
  });
  EXPECT_EQ(result, 7);
  EXPECT_EQ(ranOnMain, 50);
  EXPECT_EQ(cells.size(), 100u);
  // Called on the main thread itself it runs at once.
  bool ran = false;
  host.RunOnUiThread([&] { ran = true; });
  EXPECT_TRUE(ran);
}

}  // namespace
