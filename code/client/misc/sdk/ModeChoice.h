// Which full-screen display modes the application offers and which one it takes first:
// 32 bits per pixel at 60 Hz, at least the minimum size, and of an aspect that suits the
// desktop; then the user's stored choice while the monitor is unchanged, else the
// desktop's own mode, else the mode nearest the monitor's aspect.
#pragma once

#include <stdint.h>

#include <vector>

#include "zwindow/Display.h"

namespace HV {

struct OfferedMode {
    uint32_t width = 0;
    uint32_t height = 0;
    // |width / height − estimated aspect| for a mode found in the display's list.
    float rank = 0.0f;
};

// The monitor's aspect ratio from its physical size and its desktop size in pixels: the
// pixels' unless they are 4:3 or 5:4 (or equal the physical), which a monitor of
// another shape may be run at; 4/3 when a height is 0.
float estimateAspect(uint32_t widthMm, uint32_t heightMm, uint32_t pixelWidth, uint32_t pixelHeight);

struct ModeList {
    std::vector<OfferedMode> modes;
    // Indices into modes; -1 when none.
    int32_t stored = -1;
    int32_t desktop = -1;
    int32_t best = -1;
};

// The modes of `available` worth offering, in their order, with the stored, desktop
// and best indices noted.
ModeList offeredModes(const std::vector<ZWindow::DisplayMode>& available, float estimate,
                      const ZWindow::DisplayMode& desktop, uint32_t storedWidth, uint32_t storedHeight);

// The index to select first; -1 when the list is empty.
int32_t firstChoice(const ModeList& list, bool monitorChanged);

} // namespace HV
