// The colours of the element editor dialogs, from the editor host's colour
// preferences by key (a UUID's text), with the dialog's own colour where the host has
// no such preference.
#pragma once

#include <QColor>

namespace ZStudio::EditorDlgHelpers {

// Keys of the colours the dialogs read.
inline constexpr const char* kGridMajorColour = "{9C2F89E7-2B8E-11DA-8002-000EA6B57523}";
inline constexpr const char* kGridMinorColour = "{9C2F89E8-2B8E-11DA-8002-000EA6B57523}";
inline constexpr const char* kGridLabelColour = "{9A60B5B9-9101-11DA-8CCC-00FFC29517CE}";
inline constexpr const char* kAxisColour = "{9C2F89E6-2B8E-11DA-8002-000EA6B57523}";
inline constexpr const char* kFrameColour = "{7228EEF9-9D72-11DA-8CCC-00FFC29517CE}";
inline constexpr const char* kListBackgroundColour = "{7228EEFA-9D72-11DA-8CCC-00FFC29517CE}";
inline constexpr const char* kGraphBackgroundColour = "{A6457547-FA95-11D9-8002-000EA6B57523}";
inline constexpr const char* kTagTextColour = "{7228EEFB-9D72-11DA-8CCC-00FFC29517CE}";
inline constexpr const char* kSelectedFillColour = "{7228EEFD-9D72-11DA-8CCC-00FFC29517CE}";
inline constexpr const char* kSelectedPenColour = "{7228EEFC-9D72-11DA-8CCC-00FFC29517CE}";
inline constexpr const char* kSelectedTextColour = "{7228EEFE-9D72-11DA-8CCC-00FFC29517CE}";
inline constexpr const char* kHoveredFillColour = "{7228EF00-9D72-11DA-8CCC-00FFC29517CE}";
inline constexpr const char* kHoveredPenColour = "{7228EEFF-9D72-11DA-8CCC-00FFC29517CE}";
inline constexpr const char* kHoveredTextColour = "{7228EF01-9D72-11DA-8CCC-00FFC29517CE}";
inline constexpr const char* kOutsideFillColour = "{5E1C41FA-ADD1-11DA-8CCC-00FFC29517CE}";
inline constexpr const char* kOutsidePenColour = "{5E1C41F9-ADD1-11DA-8CCC-00FFC29517CE}";

// The preference's colour (three floats 0 ... 1 times 255), else `fallback`.
QColor dialogColour(const char* key, const QColor& fallback);

// The colour of a curve and of its key markers, by component (0 ... 5); black
// beyond.
QColor curveColour(int component);
QColor keyMarkerColour(int component);

} // namespace ZStudio::EditorDlgHelpers
