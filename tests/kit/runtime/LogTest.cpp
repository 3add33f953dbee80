#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/runtime/Log.h"

namespace {

// A long run keeps only the recent lines in memory, while the listener (the driver's log file) gets all.
TEST(LogTest, KeepsABoundedTailWhileTheListenerGetsEveryLine) {
    auto& log = kit::Log::inst();
    log.clear();
    log.setEcho(false);
    std::size_t heard = 0;
    std::string last;
    log.setListener([&](const std::string& line) {
        ++heard;
        last = line;
    });
    const std::size_t total = kit::Log::TAIL_LINES + 500;
    for (std::size_t i = 0; i < total; ++i) kit::trace("line ", i);
    log.setListener(nullptr);
    log.setEcho(true);

    const std::vector<std::string> kept = log.lines();
    EXPECT_EQ(heard, total);
    EXPECT_EQ(last, "line " + std::to_string(total - 1));
    ASSERT_EQ(kept.size(), kit::Log::TAIL_LINES);
    EXPECT_EQ(kept.front(), "line 500");
    EXPECT_EQ(kept.back(), "line " + std::to_string(total - 1));
    EXPECT_FALSE(log.contains("line 0"));  // the oldest line is gone
    EXPECT_TRUE(log.contains("line 500"));
    log.clear();
}

}  // namespace
