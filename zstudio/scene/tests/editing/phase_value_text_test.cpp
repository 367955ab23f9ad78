// The render phase description's texts of two values read side by side (as a sort
// compares them): each stays its own value's text.
#include <gtest/gtest.h>

#include <string>

#include "zsdescriptions/Controls.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/HeldValues.h"
#include "zsscene/PhaseValueDesc.h"

namespace {

using ZUtils::Ptr;

Ptr<ZStudio::Value> phaseValue(uint32_t* phase)
{
    Ptr<ZStudio::Value> value;
    value.attach(new (ZUtils::CAllocator::theAllocator()) ZStudio::VarValueImpl<uint32_t>(nullptr, phase));
    return value;
}

TEST(PhaseValueText, TwoValuesKeepTheirOwnTexts)
{
    Ptr<ZStudio::ValueDesc> description(ZStudio::kPhaseValueDescClass);
    ASSERT_TRUE(description);
    description->setLabel("Start phase");
    uint32_t depth = 0x00010000;
    uint32_t foreground = 0x06080000;
    Ptr<ZStudio::Value> first = phaseValue(&depth);
    Ptr<ZStudio::Value> second = phaseValue(&foreground);
    const char* firstText = description->getValueText(first.get(), 0);
    const char* secondText = description->getValueText(second.get(), 0);
    EXPECT_STREQ(firstText, "Start phase PhaseDepth");
    EXPECT_STREQ(secondText, "Start phase PhaseForeground");
    EXPECT_EQ(description->getValueKey(second.get()), 0x06080000);
}

} // namespace
