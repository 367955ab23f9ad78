/*
 * Looks up the dialogs' colours in the host's preferences and falls back to built-in ones.
 * curveColour and keyMarkerColour choose a key and a fallback by component and leave the rest to
 * dialogColour.
 */
#include "DialogColours.h"

#include "zmath/Vec4f.h"
#include "zsdescriptions/HostServices.h"
#include "zutils/Ptr.h"

namespace ZStudio::EditorDlgHelpers {

QColor dialogColour(const char* key, const QColor& fallback)
{
    ZUtils::Ptr<PreferenceManager> preferences(kPreferenceManagerClass);
    ZMath::Vec4f colour;
    if (!preferences || ZUtils::failed(preferences->getColour(key, &colour)))
        return fallback;
    // Cuts off the fraction: 0.5 gives 127 and 1.0 gives 255.
    auto channel = [](float value) { return static_cast<int>(value * 255.0f) & 0xFF; };
    // The fourth component is not used, so the colour is always opaque.
    return QColor(channel(colour.x), channel(colour.y), channel(colour.z));
}

// Both tables are indexed by component and must keep the same order and length; component 1 pairs
// the second key with dark green.
QColor curveColour(int component)
{
    static const char* const kKeys[] = {
        "{9A60B5BA-9101-11DA-8CCC-00FFC29517CE}", "{9A60B5BB-9101-11DA-8CCC-00FFC29517CE}",
        "{9A60B5BC-9101-11DA-8CCC-00FFC29517CE}", "{9A60B5BD-9101-11DA-8CCC-00FFC29517CE}",
        "{9A60B5BE-9101-11DA-8CCC-00FFC29517CE}", "{9A60B5BF-9101-11DA-8CCC-00FFC29517CE}"};
    static const QColor kOwn[] = {Qt::red, Qt::darkGreen, Qt::blue, Qt::darkMagenta, Qt::darkCyan, Qt::darkYellow};
    // Checked before the tables are read, so 6 gives black without asking the host.
    if (component < 0 || component >= 6)
        return Qt::black;
    return dialogColour(kKeys[component], kOwn[component]);
}

QColor keyMarkerColour(int component)
{
    static const char* const kKeys[] = {
        "{9A60B5C0-9101-11DA-8CCC-00FFC29517CE}", "{9A60B5C1-9101-11DA-8CCC-00FFC29517CE}",
        "{9A60B5C2-9101-11DA-8CCC-00FFC29517CE}", "{9A60B5C3-9101-11DA-8CCC-00FFC29517CE}",
        "{7228EEF7-9D72-11DA-8CCC-00FFC29517CE}", "{7228EEF8-9D72-11DA-8CCC-00FFC29517CE}"};
    // Lighter tones in the same order as the curves' own colours: red becomes (255, 128, 128).
    static const QColor kOwn[] = {QColor(255, 128, 128), QColor(64, 192, 64),  QColor(128, 128, 255),
                                  QColor(192, 64, 192),  QColor(64, 192, 192), QColor(192, 192, 64)};
    if (component < 0 || component >= 6)
        return Qt::black;
    return dialogColour(kKeys[component], kOwn[component]);
}

} // namespace ZStudio::EditorDlgHelpers
