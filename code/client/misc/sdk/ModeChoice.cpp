/*
 * Filters a display's modes down to those worth offering and picks the one to select first. The
 * desktop's aspect is sorted into a shape, which decides the aspects that may be listed, while the
 * estimated monitor aspect ranks the listed modes. offeredModes notes the stored, desktop and best
 * indices as it builds the list, and firstChoice weighs them afterwards.
 */
#include "ModeChoice.h"

#include <math.h>

namespace HV {

namespace {

constexpr float kWide = 16.0f / 9.0f;
constexpr float kFourThirds = 4.0f / 3.0f;

enum class DesktopShape { Ordinary, Wide, UltraWide, Upright };

// The order of the tests matters, since an ultra-wide desktop would also pass the wide one. The
// 0.2 margin puts the wide limit near 1.58: 16:10 (1.6) is Wide, 3:2 (1.5) is Ordinary.
DesktopShape shapeOf(float desktop)
{
    if (desktop > 2.0f)
        return DesktopShape::UltraWide;
    if (desktop + 0.2f > kWide)
        return DesktopShape::Wide;
    if (desktop < 1.0f)
        return DesktopShape::Upright;
    return DesktopShape::Ordinary;
}

bool suits(DesktopShape shape, float desktop, float aspect)
{
    switch (shape) {
    case DesktopShape::UltraWide:
        // Rounded down to leave room for near shapes: a 3440x1440 desktop (2.39) accepts aspects
        // from 2.0 up.
        return aspect >= floorf(desktop);
    case DesktopShape::Wide:
        return aspect + 0.2f >= kWide;
    case DesktopShape::Upright:
        return true;
    case DesktopShape::Ordinary:
        break;
    }
    // The exact opposite of the Wide test, so 4:3 (1.53 with the margin) passes and 16:10 (1.8)
    // doesn't.
    return aspect + 0.2f < kWide;
}

bool within(float a, float b, float c)
{
    return fabsf(a - b) <= c;
}

bool beats(const OfferedMode& challenger, const OfferedMode& best)
{
    // Ranks this close count as equal and size decides. The challenger must be at least as large
    // both ways, so one that is wider but lower doesn't replace the best.
    if (within(challenger.rank, best.rank, 0.001f))
        return challenger.width >= best.width && challenger.height >= best.height;
    return challenger.rank < best.rank;
}

} // namespace

float estimateAspect(uint32_t widthMm, uint32_t heightMm, uint32_t pixelWidth, uint32_t pixelHeight)
{
    if (heightMm == 0 || pixelHeight == 0)
        return kFourThirds;
    const float physical = static_cast<float>(widthMm) / static_cast<float>(heightMm);
    const float pixel = static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight);
    // For a panel of 520x320 mm (1.625), a 1920x1080 desktop gives 1.78 from the pixels, but a
    // 1280x1024 one (1.25) gives the physical 1.625.
    if (!within(physical, pixel, 0.001f) && !within(pixel, kFourThirds, 0.001f) && !within(pixel, 1.25f, 0.001f))
        return pixel;
    return physical;
}

ModeList offeredModes(const std::vector<ZWindow::DisplayMode>& available, float estimate,
                      const ZWindow::DisplayMode& desktop, uint32_t storedWidth, uint32_t storedHeight)
{
    uint32_t minimumWidth = 1024;
    uint32_t minimumHeight = 768;
    // An upright monitor swaps the minimum sides, else 768x1024 would be refused for its width.
    if (estimate < 1.0f) {
        minimumWidth = 768;
        minimumHeight = 1024;
    }
    const float desktopAspect =
        desktop.height ? static_cast<float>(desktop.width) / static_cast<float>(desktop.height) : kFourThirds;
    const DesktopShape shape = shapeOf(desktopAspect);

    ModeList list;
    for (const ZWindow::DisplayMode& mode : available) {
        // A display that does not say its rate (a virtual one) is taken to run at 60 Hz.
        const bool sixtyHertz = mode.refreshRate == 60 || mode.refreshRate == 0;
        if (mode.bitsPerPixel != 32 || !sixtyHertz || mode.width < minimumWidth || mode.height < minimumHeight)
            continue;
        bool listed = false;
        // The same size can occur more than once, for instance at 60 Hz and with no rate given;
        // the first suitable one is kept.
        for (const OfferedMode& offered : list.modes)
            listed = listed || (offered.width == mode.width && offered.height == mode.height);
        const float aspect = static_cast<float>(mode.width) / static_cast<float>(mode.height);
        if (listed || !suits(shape, desktopAspect, aspect))
            continue;
        const OfferedMode offered{mode.width, mode.height, fabsf(aspect - estimate)};
        // The position the mode gets from the push_back below, so nothing may be added to or
        // skipped from the list between the two.
        const auto index = static_cast<int32_t>(list.modes.size());
        if (mode.width == storedWidth && mode.height == storedHeight)
            list.stored = index;
        if (mode.width == desktop.width && mode.height == desktop.height)
            list.desktop = index;
        if (list.best < 0 || beats(offered, list.modes[static_cast<size_t>(list.best)]))
            list.best = index;
        list.modes.push_back(offered);
    }
    return list;
}

int32_t firstChoice(const ModeList& list, bool monitorChanged)
{
    if (list.stored >= 0 && !monitorChanged)
        return list.stored;
    if (list.desktop >= 0)
        return list.desktop;
    if (list.best >= 0)
        return list.best;
    // The first mode listed always becomes best, so for a list from offeredModes this is reached
    // only when it is empty, and stored is then -1.
    return list.stored;
}

} // namespace HV
