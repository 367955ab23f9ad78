// The codecs' table of objects read, by stream id: ids in order and ids out of order
// (a stream from another writer, or a damaged one) find the object bound last.
#include <gtest/gtest.h>

#include "PersistTestClasses.h"
#include "ReadObjectTable.h"

namespace {

using PersistTest::Point;

TEST(ReadObjectTable, EveryIdFindsTheObjectBoundToItLast)
{
    Point a, b, c, d;
    ZIO::ReadObjectTable table;
    table.assign(1, &a);
    table.assign(2, &b);
    table.assign(5, &c); // out of order
    table.assign(0, &d); // the null object's id, bound by a damaged stream
    EXPECT_EQ(table.find(1), &a);
    EXPECT_EQ(table.find(2), &b);
    EXPECT_EQ(table.find(5), &c);
    EXPECT_EQ(table.find(0), &d);
    EXPECT_EQ(table.find(3), nullptr);
    EXPECT_EQ(table.find(0xFFFFFFFFu), nullptr);

    table.assign(3, &d);
    table.assign(4, &a);
    table.assign(5, &b); // in order now: in place of the object bound before
    EXPECT_EQ(table.find(5), &b);
    table.assign(2, &c);
    EXPECT_EQ(table.find(2), &c);

    table.erase(5);
    table.erase(2);
    EXPECT_EQ(table.find(5), nullptr);
    EXPECT_EQ(table.find(2), nullptr);
    EXPECT_EQ(table.find(4), &a);

    table.clear();
    for (uint32_t id : {0u, 1u, 3u, 4u})
        EXPECT_EQ(table.find(id), nullptr) << id;
}

} // namespace
