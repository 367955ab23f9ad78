// The controls the planet and star editors are made of: the editor window and the
// adjuster rows of a caption, "-" buttons, value labels and "+" buttons.
#pragma once

#include <stdint.h>

#include <vector>

#include "MenuContext.h"

namespace HV::EditorRows {

// An adjuster row: its caption and its "-" and "+" symbols; a colour row holds red's
// symbols, and green's and blue's stand two and four further on.
struct AdjusterRow {
    const char* caption;
    uint32_t minus, plus;
    bool colour = false;
};

// A hidden editor window in the root with the command symbol and the title, at the page
// position, laid out vertically, beginning with a hidden spacer.
ZUtils::Ptr<UIWindow> makeEditorWindow(MenuContext& menu, uint32_t symbol, const char* title);
// A row of a caption, a "-" button, a value label and a "+" button; the label.
ZUtils::Ptr<UILabel> addAdjusterRow(MenuContext& menu, UIControlContainer* container, const char* caption,
                                    uint32_t minus, uint32_t plus);
// A row of a caption and, for red, green and blue, a "-" button, a value label
// (appended to `labels`) and a "+" button.
void addColourAdjusterRow(MenuContext& menu, UIControlContainer* container, const char* caption, uint32_t redMinus,
                          uint32_t redPlus, std::vector<ZUtils::Ptr<UILabel>>& labels);
// The rows in the container, their value labels appended to `labels`.
void addAdjusterRows(MenuContext& menu, UIControlContainer* container, std::initializer_list<AdjusterRow> rows,
                     std::vector<ZUtils::Ptr<UILabel>>& labels);

} // namespace HV::EditorRows
