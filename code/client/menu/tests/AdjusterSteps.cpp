/*
 * Drives each step through the menu's command entry and compares both the value and its label with
 * what is expected.
 */
#include "AdjusterSteps.h"

#include <gtest/gtest.h>

namespace MenuTest {

void runAdjusterSteps(HV::HalvoranUIImpl& menu, const std::vector<AdjusterStep>& steps,
                      const std::vector<ZUtils::Ptr<HV::UILabel>>& labels, float tolerance, const LabelText& text)
{
    for (const AdjusterStep& step : steps) {
        SCOPED_TRACE(step.what);
        const AdjustedValue& value = step.value;
        value.set(step.start);
        // A start value that the setter altered would make the step's result meaningless, so the
        // run ends here.
        ASSERT_NEAR(value.get(), step.start, tolerance) << "the value to step from";
        menu.runMenuCommand(step.command, nullptr, nullptr);
        EXPECT_NEAR(value.get(), step.expected, tolerance);
        ASSERT_LT(value.label, labels.size());
        EXPECT_EQ(labels[value.label]->getText(), text ? text(value, value.get()) : printed(value.print, value.get()));
        // The second run starts from the bound itself and must leave the value there.
        if (step.atBound) {
            menu.runMenuCommand(step.command, nullptr, nullptr);
            EXPECT_NEAR(value.get(), step.expected, tolerance) << "held at the bound";
        }
    }
}

} // namespace MenuTest
