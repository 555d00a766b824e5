// CUIntArray: the framework's growable array of UINT.

#include "platform/base/UIntArray.h"

#include <gtest/gtest.h>

namespace {

TEST(UIntArray, AddInsertRemoveAndGrow) {
    CUIntArray array;
    EXPECT_TRUE(array.IsEmpty());
    EXPECT_EQ(array.GetUpperBound(), -1);
    EXPECT_EQ(array.Add(9035), 0);
    EXPECT_EQ(array.Add(9044), 1);
    // Inserting at 1 moves 9044 up to index 2.
    array.InsertAt(1, 9036);
    EXPECT_EQ(array.GetSize(), 3);
    EXPECT_EQ(array[0], 9035u);
    EXPECT_EQ(array[1], 9036u);
    EXPECT_EQ(array.GetAt(2), 9044u);
    array.RemoveAt(0);
    EXPECT_EQ(array.GetAt(0), 9036u);
    // Two elements are left here. Writing index 4 grows the array to five, and the skipped indexes
    // 2 and 3 are filled with 0.
    array.SetAtGrow(4, 7);
    EXPECT_EQ(array.GetSize(), 5);
    EXPECT_EQ(array.GetAt(3), 0u);
    array[3] = 3;
    EXPECT_EQ(array.ElementAt(3), 3u);
    CUIntArray copy;
    copy.Copy(array);
    // Append returns the index of the first element it added, which is the old size, 5.
    EXPECT_EQ(copy.Append(array), 5);
    EXPECT_EQ(copy.GetSize(), 10);
    array.RemoveAll();
    EXPECT_EQ(array.GetCount(), 0);
}

TEST(UIntArray, OutOfRangeIsRefusedNotUndefined) {
    CUIntArray array;
    array.Add(1);
    EXPECT_THROW(array.GetAt(1), std::out_of_range);
    EXPECT_THROW(array.GetAt(-1), std::out_of_range);
    EXPECT_THROW(array.SetAt(5, 1), std::out_of_range);
    // Two elements are asked for and one exists. The whole call is refused, so the size below is
    // still 1.
    EXPECT_THROW(array.RemoveAt(0, 2), std::out_of_range);
    EXPECT_EQ(array.GetSize(), 1);
}

} // namespace
