// The installer's skinned look: the main window's and the page's window procedures
// (transparent static controls over the background pictures, dragging by any point, the
// options button, the failure page's buttons, close requests), the page modes, the
// option bits and the release of the skin.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "zsetupwindows/WindowModel.h"

namespace HvInstUi {

// The installer's windows.
using namespace ZSetupWindows;

// Control numbers of the main window (105) and the install page (106).
enum ControlId : int {
    kNextButton = 1,
    kCancelButton = 2,
    kBackButton = 3,
    kRichText = 1000,
    kMainPicture = 2110,
    kPagePicture = 2111,
    kBrandPicture = 2120,
    kBrandText = 2121,
    kProgressBar = 2122,
    kActionText = 2124,
    kEditionCombo = 2131,
    kEditionLabel = 2132,
    kInstallText = 2200,
    kFailureText = 2201,
    kInstallButton = 2202,
};

enum class PageMode { Normal, Options, Failure };

// The page: the first dialog-class child of the main window, or none.
Window* findPage(Window* mainWindow);

void showPageMode(Window* page, PageMode mode);

// The option bits of the page's check boxes and combo box.
uint32_t readOptionBits(Window& page);
// Checks the boxes (and selects the second edition) of the set bits; unset bits change
// nothing.
void applyOptionBits(Window& page, uint32_t bits);

// The picture of the file as a bitmap of its own, or none when it does not load.
std::shared_ptr<const Picture> loadPictureFile(const std::string& path);

// The text of the main window's button 1, enabled.
void setNextButton(Window* mainWindow, const char* text);

// A click of button 1 while the options button is active: opens or closes the panel.
void toggleOptionsPanel(Window* mainWindow);

intptr_t outerWindowProc(Window& window, const Message& message);
intptr_t innerPageProc(Window& window, const Message& message);

// Subclass the main window or a page, putting back an earlier one first.
void subclassMainWindow(Window* mainWindow);
void subclassPage(Window* page);

// Stops the slideshow timer and puts back the replaced window procedures.
void releaseSkin();

} // namespace HvInstUi
