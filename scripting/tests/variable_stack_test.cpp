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

} // namespace
