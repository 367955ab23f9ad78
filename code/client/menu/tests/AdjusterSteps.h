// The editors' adjusters in a table: the values their "-" and "+" commands step, and the
// steps a test runs through the menu, each checking the value and the label showing it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "HalvoranUIImpl.h"
#include "MenuTestSupport.h"

namespace MenuTest {

// One value of an editor: how to set it and read it back, and the label that prints it.
struct AdjustedValue {
    std::function<void(float)> set;
    std::function<float()> get;
    size_t label;
    Print print = Print::Real;
};

// One step: the value set to `start`, the command run, `expected` read back; a step that
// ends at a bound is run twice, and the value holds there.
struct AdjusterStep {
    const char* what;
    const AdjustedValue& value;
    uint32_t command;
    float start, expected;
    bool atBound;
};

// How a label prints its value: printed(value.print, ...) unless a test gives its own.
using LabelText = std::function<std::string(const AdjustedValue&, float)>;

// Runs the steps through the menu, the values within `tolerance`, each label among
// `labels` printing its value.
void runAdjusterSteps(HV::HalvoranUIImpl& menu, const std::vector<AdjusterStep>& steps,
                      const std::vector<ZUtils::Ptr<HV::UILabel>>& labels, float tolerance,
                      const LabelText& text = nullptr);

} // namespace MenuTest
