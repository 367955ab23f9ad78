#include "DialogTemplates.h"

#include <map>

namespace HvInstUi {
namespace {

using K = ControlKind;

// The option check boxes sit at x 50, their labels at x 60 on the same rows.
ControlTemplate optionBox(int id, int y)
{
    return {id, K::CheckBox, {50, y, 8, 10}, "", true};
}

ControlTemplate optionLabel(int id, int y, const char* text, int width = 130)
{
    return {id, K::Text, {60, y, width, 10}, text, true, false, true};
}

const std::map<int, DialogTemplate>& templates()
{
    static const std::map<int, DialogTemplate> all = {
        {105,
         {105,
          293,
          246,
          {{2110, K::Picture, {0, 0, 293, 246}},
           {3, K::Button, {356, 212, 50, 14}, "", true},
           {2202, K::Button, {140, 212, 50, 14}, "", true},
           {1, K::Button, {207, 212, 50, 14}},
           {2, K::Button, {37, 212, 50, 14}},
           {-1, K::EtchedLine, {7, 200, 267, 1}, "", true},
           {1018, K::Text, {27, 74, 240, 123}, "", true},
           {1028, K::Text, {59, 205, 108, 8}, "", false, true}}}},
        {106,
         {106,
          240,
          123,
          {{2111, K::Picture, {0, 0, 240, 123}},
           {2120, K::Picture, {91, 7, 137, 76}},
           {2121, K::Text, {10, 7, 70, 78}},
           {1004, K::ProgressBar, {10, 108, 220, 12}, "", true},
           {2122, K::ProgressBar, {10, 108, 220, 12}},
           {1006, K::Text, {24, 100, 241, 8}, "", true},
           {2200, K::Text, {20, 0, 200, 34}, "", true},
           {2201, K::Text, {20, 0, 200, 120}, "", true},
           {2124, K::Text, {10, 90, 220, 8}, "Installing"},
           {1016, K::ListView, {0, 25, 265, 104}, "", true},
           {1027, K::Button, {0, 28, 60, 14}},
           optionBox(2125, 10),
           optionLabel(2126, 10, "Install desktop shortcut"),
           optionBox(2127, 30),
           optionLabel(2128, 30, "Install Halvoran screensaver"),
           optionBox(2129, 50),
           optionLabel(2130, 50, "Set Halvoran screensaver as default"),
           optionBox(2135, 70),
           optionLabel(2136, 70, "Only exit screensaver when Q is pressed", 150),
           optionBox(2133, 110),
           optionLabel(2134, 110, "Start Halvoran when setup is complete"),
           {2131, K::ComboBox, {50, 88, 80, 12}, "", true},
           // Beside the combo box, on its row, inside the page.
           {2132, K::Text, {134, 90, 80, 10}, "Screensaver content", true, false, true}}}},
        {102, {102, 240, 123, {{2111, K::Picture, {0, 0, 240, 123}}, {1000, K::RichEdit, {0, 0, 240, 123}}}}},
        {103,
         {103,
          266,
          130,
          {{1019, K::Edit, {8, 49, 187, 12}},
           {1001, K::Button, {202, 48, 55, 14}},
           {1031, K::Icon, {0, 0, 22, 20}},
           {1024, K::Text, {0, 122, 265, 8}},
           {1023, K::Text, {0, 111, 265, 8}},
           {1008, K::CheckBox, {8, 71, 118, 10}, "", true},
           {1006, K::Text, {25, 0, 241, 34}},
           {1020, K::GroupBox, {1, 38, 264, 30}}}}},
        {104,
         {104,
          266,
          130,
          {{1017, K::DropDownList, {114, 25, 152, 102}, "", true},
           {1031, K::Icon, {0, 0, 22, 20}},
           {1022, K::Text, {0, 40, 108, 65}},
           {1021, K::Text, {0, 27, 108, 8}},
           {1023, K::Text, {0, 111, 111, 18}},
           {1006, K::Text, {25, 0, 241, 25}},
           {1032, K::TreeView, {114, 39, 151, 90}}}}},
        {107,
         {107,
          240,
          123,
          {{2111, K::Picture, {0, 0, 240, 123}},
           {1031, K::Icon, {0, 1, 22, 20}, "", true},
           {1029, K::Text, {0, 45, 55, 8}, "", true},
           {1000, K::Edit, {56, 43, 109, 12}, "", true},
           {1006, K::Text, {30, 0, 200, 34}}}}},
        {108,
         {108,
          266,
          130,
          {{1031, K::Icon, {0, 0, 22, 20}},
           {1006, K::Text, {25, 0, 241, 23}},
           {1000, K::RichEdit, {0, 24, 266, 85}},
           {1034, K::RadioButton, {0, 110, 266, 9}},
           {1035, K::RadioButton, {0, 120, 266, 9}}}}},
        {109,
         {109,
          266,
          130,
          {{1031, K::Icon, {0, 0, 22, 20}},
           {1006, K::Text, {25, 0, 241, 23}},
           {1000, K::RichEdit, {0, 24, 266, 95}},
           {1034, K::CheckBox, {0, 120, 266, 9}}}}},
        {111, {111, 162, 22, {{1030, K::Text, {7, 7, 148, 8}}}}},
    };
    return all;
}

void addControls(Window& dialog, const DialogTemplate& form)
{
    for (const ControlTemplate& control : form.controls) {
        Window* made = dialog.addChild("control", control.kind, control.id, control.rect);
        made->setText(control.text);
        made->show(!control.hidden);
        made->enable(!control.disabled);
        made->setNotifies(control.notifies);
    }
}

} // namespace

const DialogTemplate* dialogTemplate(int id)
{
    auto found = templates().find(id);
    return found == templates().end() ? nullptr : &found->second;
}

std::unique_ptr<Window> createDialog(int templateId, Window* parent)
{
    const DialogTemplate* form = dialogTemplate(templateId);
    if (!form)
        return nullptr;
    auto dialog =
        std::make_unique<Window>(kDialogClass, K::Dialog, templateId, Rect{0, 0, form->width, form->height}, parent);
    addControls(*dialog, *form);
    return dialog;
}

Window* createChildDialog(int templateId, Window& parent, Point at)
{
    const DialogTemplate* form = dialogTemplate(templateId);
    if (!form)
        return nullptr;
    Window* dialog = parent.addChild(kDialogClass, K::Dialog, templateId, Rect{at.x, at.y, form->width, form->height});
    addControls(*dialog, *form);
    return dialog;
}

} // namespace HvInstUi
