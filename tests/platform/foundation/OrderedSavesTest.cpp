#include <OrderedSaves.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

TEST(OrderedSavesTest, AnOlderSaveAfterANewerOneWritesNothing) {
    OrderedSaves saves;
    std::vector<std::uint64_t> written;
    const auto save = [&](std::uint64_t changeCount, bool succeeds = true) {
        return saves.write(changeCount, [&] {
            written.push_back(changeCount);
            return succeeds;
        });
    };
    EXPECT_TRUE(save(5));
    EXPECT_TRUE(save(3)); // overtaken: nothing to do is no failure
    EXPECT_TRUE(save(5)); // the same change again may write again
    EXPECT_FALSE(save(9, false));
    EXPECT_TRUE(save(7)); // a failed newer write does not hold older ones back
    EXPECT_EQ(written, (std::vector<std::uint64_t>{5, 5, 9, 7}));
}

// Saves from many threads (run under ThreadSanitizer too): the writes never overlap
// and the counts that reach the file never go down.
TEST(OrderedSavesTest, WritesFromManyThreadsNeverGoBack) {
    OrderedSaves saves;
    std::vector<std::uint64_t> written; // guarded by the saves' own ordering
    int inside = 0;
    bool overlapped = false;
    std::vector<std::thread> threads;
    for (std::uint64_t t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (std::uint64_t round = 0; round < 200; ++round) {
                const std::uint64_t changeCount = round * 8 + t;
                (void)saves.write(changeCount, [&] {
                    overlapped = overlapped || ++inside > 1;
                    written.push_back(changeCount);
                    --inside;
                    return true;
                });
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_FALSE(overlapped);
    EXPECT_TRUE(std::is_sorted(written.begin(), written.end()));
    EXPECT_EQ(written.back(), 199u * 8 + 7);
}
