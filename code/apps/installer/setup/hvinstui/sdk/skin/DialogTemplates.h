// The dialog templates the plug-in carries for the installer: its main window (105), its
// pages (102-104, 106-109) and the pop-up 111, in dialog units, with the control
// numbers the plug-in addresses. The installer makes its windows from them.
#pragma once

#include <memory>
#include <vector>

#include "zsetupwindows/WindowModel.h"

namespace HvInstUi {

// The installer's windows.
using namespace ZSetupWindows;

// The window class of dialogs: the installer's pages are its dialog-class children.
inline constexpr const char* kDialogClass = "#32770";

struct ControlTemplate {
    int id;
    ControlKind kind;
    Rect rect;
    const char* text = "";
    bool hidden = false;
    bool disabled = false;
    bool notifies = false;
};

struct DialogTemplate {
    int id;
    int width;
    int height;
    std::vector<ControlTemplate> controls;
};

// The template, or none for a number the module does not carry.
const DialogTemplate* dialogTemplate(int id);

// A dialog made from the template, with its controls; a child of `parent` when given.
// None for an unknown template.
std::unique_ptr<Window> createDialog(int templateId, Window* parent = nullptr);
Window* createChildDialog(int templateId, Window& parent, Point at);

} // namespace HvInstUi
