#include <gtest/gtest.h>

#include "RuntimeTestSupport.h"
#include "runtime/VariableStack.h"

using namespace RuntimeTest;
using ZScripting::Value;
using ZScripting::VariableStack;

namespace {

// Above its top the stack keeps only number cells that nothing else holds; the next frame
// reaching a slot takes the kept cell (nulled unless it overwrites it), other slots get new
// nulls, and slots skipped over come into use empty.
TEST(VariableStack, KeepsOnlyNumberCellsNothingElseHoldsAboveItsTop)
{
    auto binding = defaultBinding();
    VariableStack stack;
    Value* number = stack.make(0, false);
    number->setInt(5);
    stack.make(1, false)->setString("text");
    Value* shared = stack.make(2, false);
    shared->setInt(7);
    ZUtils::Ptr<Value> holder(shared);
    stack[0].name = "n";
    ASSERT_EQ(stack.size(), 3u);

    stack.shrink(0);
    EXPECT_EQ(stack.size(), 0u);
    EXPECT_EQ(static_cast<ZScripting::ValueImpl*>(holder.get())->references(), 1u) << "the stack let it go";

    EXPECT_EQ(stack.make(0, true), number) << "the kept cell, its number as it was";
    EXPECT_EQ(number->toInt(), 5);
    EXPECT_EQ(stack[0].name, nullptr);
    Value* text = stack.make(1, false);
    EXPECT_EQ(typeCharOf(text), '0') << "the string was not kept";
    EXPECT_NE(stack.make(2, true), holder.get()) << "a cell held elsewhere was not kept";

    stack.shrink(0);
    EXPECT_EQ(stack.make(0, false), number);
    EXPECT_EQ(typeCharOf(number), '0') << "a kept cell read as a fresh slot is nulled";
    Value* far = stack.make(3, false);
    EXPECT_EQ(stack.size(), 4u);
    EXPECT_FALSE(stack[1].value) << "a slot skipped over is empty, not the cell kept there";
    EXPECT_FALSE(stack[2].value);
    EXPECT_EQ(typeCharOf(far), '0');
    stack.clear();
    EXPECT_EQ(stack.size(), 0u);
}

// An int step takes the cell kept just above the top only when it is of the type asked
// for, as it is and where it is; a kept cell of another type, or one above a slot not in
// use, stays for make().
TEST(VariableStack, TakesAKeptCellOfTheTypeAskedForJustAboveItsTop)
{
    auto binding = defaultBinding();
    VariableStack stack;
    Value* number = stack.make(0, false);
    number->setInt(5);
    stack.make(1, false)->setFloat(2.5f);
    stack.make(2, false)->setInt(9);
    ZUtils::Ptr<ZScripting::Class> ints;
    number->getClass(ints.put());
    stack.shrink(0);

    EXPECT_EQ(stack.takeKept(1, ints.get()), nullptr) << "not just above the top";
    EXPECT_EQ(stack.size(), 0u);
    ZScripting::ValueImpl* taken = stack.takeKept(0, ints.get());
    EXPECT_EQ(taken, number);
    EXPECT_EQ(taken->intPayload(), 5) << "taken as it is";
    EXPECT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack.takeKept(1, ints.get()), nullptr) << "a float is kept there";
    EXPECT_EQ(stack.size(), 1u);
    EXPECT_EQ(typeCharOf(stack.make(1, true)), 'f') << "the float cell stayed for make";
    EXPECT_NE(stack.takeKept(2, ints.get()), nullptr);
    EXPECT_EQ(stack.size(), 3u);
    stack.clear();
}

} // namespace
