/*
 * Makes the hidden editor windows and fills them with rows of "-" and "+" buttons around value
 * labels. The buttons only carry command symbols, while the labels are handed back to the caller,
 * who prints values into them by position. The order of the rows therefore decides which value a
 * label shows.
 */
#include "EditorRows.h"

#include "hui/Layouts.h"
#include "uihelp/UIAttributeAccess.h"
#include "uihelp/UIImage.h"

namespace HV::EditorRows {

ZUtils::Ptr<UIWindow> makeEditorWindow(MenuContext& menu, uint32_t symbol, const char* title)
{
    ZUtils::Ptr<UIWindow> window = menu.makeControl<UIWindow>(kUIWindowClass, menu.root.get());
    if (!window)
        return nullptr;
    menu.keepOverlay(window.get());
    window->setCommand(symbol);
    ZUtils::Ptr<UILayout> layout(kVerticalLayoutClass);
    window->setLayout(layout.get());
    window->setTitle(title);
    setUIVec2f(window.get(), UIAttrPosition, kPagePosition);
    setUIVec2f(window.get(), UIAttrSize, ZMath::Vec2<float>(820.0f, 200.0f));
    // Starts fully transparent; whoever opens the window has to raise the alpha.
    setUIFloat(window.get(), UIAttrAlpha, 0.0f);
    if (ZUtils::Ptr<UIControl> spacer = menu.makeControl<UIControl>(kUISpacerClass, window.get()))
        setUIFloat(spacer.get(), UIAttrAlpha, 0.0f);
    return window;
}

ZUtils::Ptr<UILabel> addAdjusterRow(MenuContext& menu, UIControlContainer* container, const char* caption,
                                    uint32_t minus, uint32_t plus)
{
    ZUtils::Ptr<UIControlContainer> row = menu.addGroup(container, false);
    if (!row)
        return nullptr;
    menu.addLabel(row.get(), caption);
    // The Ptr from makeControl is a temporary that lives to the end of this statement, so the raw
    // pointer stays valid during the call.
    menu.makeTextButton(menu.makeControl<UIButton>(kUIButtonClass, row.get()).get(), minus, "-", UIButton::Push);
    // Made between the two buttons so that it also stands between them among the row's children.
    ZUtils::Ptr<UILabel> value = menu.makeControl<UILabel>(kUILabelClass, row.get());
    menu.makeTextButton(menu.makeControl<UIButton>(kUIButtonClass, row.get()).get(), plus, "+", UIButton::Push);
    return value;
}

void addColourAdjusterRow(MenuContext& menu, UIControlContainer* container, const char* caption, uint32_t redMinus,
                          uint32_t redPlus, std::vector<ZUtils::Ptr<UILabel>>& labels)
{
    ZUtils::Ptr<UIControlContainer> row = menu.addGroup(container, false);
    if (!row)
        return;
    menu.addLabel(row.get(), caption);
    // Green and blue follow red, two symbols apart.
    for (uint32_t component = 0; component < 3; ++component) {
        // With red on 100 and 101, green gets 102 and 103 and blue 104 and 105, so the six symbols
        // have to be consecutive, minus before plus.
        menu.makeTextButton(menu.makeControl<UIButton>(kUIButtonClass, row.get()).get(), redMinus + 2 * component, "-",
                            UIButton::Push);
        labels.push_back(menu.makeControl<UILabel>(kUILabelClass, row.get()));
        menu.makeTextButton(menu.makeControl<UIButton>(kUIButtonClass, row.get()).get(), redPlus + 2 * component, "+",
                            UIButton::Push);
    }
}

void addAdjusterRows(MenuContext& menu, UIControlContainer* container, std::initializer_list<AdjusterRow> rows,
                     std::vector<ZUtils::Ptr<UILabel>>& labels)
{
    // A plain row adds one label and a colour row three: plain, colour, plain fill the places 0, 1
    // to 3 and 4 of an empty list.
    for (const AdjusterRow& row : rows) {
        if (row.colour)
            addColourAdjusterRow(menu, container, row.caption, row.minus, row.plus, labels);
        else
            labels.push_back(addAdjusterRow(menu, container, row.caption, row.minus, row.plus));
    }
}

} // namespace HV::EditorRows
