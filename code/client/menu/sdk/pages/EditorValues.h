// The planet and star editors' values: a section's values read into a list, stepped by
// a "-" or "+" command within their bounds, and printed into the section's labels.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "uihelp/UIAttributeAccess.h"
#include "uihelp/UIButton.h"
#include "uihelp/UILabel.h"
#include "uihelp/UIPanel.h"
#include "zutils/Ptr.h"

namespace HV::EditorValues {

// One adjustable value of a section: its "-" and "+" commands, its index among the
// section's values, its step and its bounds.
struct Adjuster {
    uint32_t minus, plus;
    size_t index;
    float step, lower, upper;
};

// Steps the value of the command down to its lower or up to its upper bound.
inline void stepValue(std::vector<float>& values, uint32_t symbol, std::initializer_list<Adjuster> adjusters)
{
    for (const Adjuster& adjuster : adjusters) {
        float& value = values[adjuster.index];
        if (symbol == adjuster.plus)
            value = std::min(value + adjuster.step, adjuster.upper);
        else if (symbol == adjuster.minus)
            value = std::max(value - adjuster.step, adjuster.lower);
    }
}

// Reads the edited object's values, steps the command's value within its bounds and
// writes them back; false (nothing done) without an object.
template <class T, class Read, class Write>
bool stepEdited(T* edited, uint32_t symbol, Read read, Write write, std::initializer_list<Adjuster> adjusters)
{
    if (!edited)
        return false;
    std::vector<float> values = read(edited);
    stepValue(values, symbol, adjusters);
    write(edited, values);
    return true;
}

// How a value is printed in its label.
enum class Shown { Real, Whole, Red, Green, Blue };

// Prints "%f " for a real, "%d " for a whole value and "R : %d" for a colour
// component, with a blank after it when `colourBlank`.
inline void showValues(const std::vector<ZUtils::Ptr<UILabel>>& labels, const std::vector<float>& values,
                       std::initializer_list<Shown> kinds, bool colourBlank = false)
{
    size_t i = 0;
    for (Shown kind : kinds) {
        if (i >= labels.size() || i >= values.size())
            return;
        char text[64];
        switch (kind) {
        case Shown::Real:
            snprintf(text, sizeof text, "%f ", double(values[i]));
            break;
        case Shown::Whole:
            snprintf(text, sizeof text, "%d ", int(values[i]));
            break;
        case Shown::Red:
        case Shown::Green:
        case Shown::Blue:
            snprintf(text, sizeof text, "%s : %d%s",
                     kind == Shown::Red     ? "R"
                     : kind == Shown::Green ? "G"
                                            : "B",
                     int(values[i]), colourBlank ? " " : "");
            break;
        }
        if (labels[i])
            labels[i]->setText(text);
        ++i;
    }
}

inline void showSection(UIPanel* section, bool shown)
{
    if (!section)
        return;
    setUIBool(section, UIAttrVisible, shown);
    setUIFloat(section, UIAttrAlpha, shown ? 1.0f : 0.0f);
}

// A section's switch names what a click does: enable while off, disable while on; the
// section's values show only while it is on.
inline void showSwitch(UIButton* button, UIPanel* controls, bool on, const char* enable, const char* disable)
{
    if (button)
        button->setLabel(on ? disable : enable);
    showSection(controls, on);
}

} // namespace HV::EditorValues
