#include <NotesPointList.h>

#include <gtest/gtest.h>

namespace {

// What an undo step or a replay took stays as it was, whatever the notes do next.
TEST(NotesPointList, ASharedListStaysAsItWasTaken) {
    NotesPointList list;
    list.append(QPointF(1, 1), 3);
    const NotesPointList::Points taken = list.shared();
    const std::uint64_t changeCount = list.changeCount();

    list.append(QPointF(2, 2));
    EXPECT_EQ(taken->size(), 3u);
    EXPECT_EQ(list.points().size(), 4u);
    EXPECT_GT(list.changeCount(), changeCount);

    list.replace(std::vector<QPointF>{});
    EXPECT_EQ(taken->size(), 3u);
    list.replace(taken);
    list.append(QPointF(3, 3));
    EXPECT_EQ(taken->size(), 3u) << "a list given back is copied before it changes";
    EXPECT_EQ(list.points().size(), 4u);
    EXPECT_EQ(list.snapshot().points, list.points());
}

} // namespace
