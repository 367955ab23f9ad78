/*
 * Offers a boolean preference that makes playing an animation start a paused simulation, and
 * registers its owner as a plugin singleton. The constructor makes the preference over a member
 * flag and publishes it, then puts its control into a group that is handed to the base class.
 */
#include "zsscene/AnimationPreferences.h"

#include "zsframework/PluginRegistration.h"
#include "zsframework/PreferenceBases.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace StdObjAnimationHelpers {

namespace {

class Preferences final : public PreferencePluginBase {
public:
    Preferences()
        : mAutostartPreference(ZUtils::make<BoolPreference>(
              kAnimationAutostartPreference, &mAutostart, "zstudio:animation:autostart",
              "Always start simulation when playing animations.",
              "If simulation is paused, objects do not move even if they play animations. This start the "
              "simulation automatically when playing an animation.",
              nullptr, 0, false, 2u))
    {
        // Registered with the host, and shown on the page "Scene", "Animations" under
        // "Simulation".
        if (mAutostartPreference)
            mAutostartPreference->publish();
        ZUtils::Ptr<PreferenceGroup> page =
            createPreferenceGroup("Scene", "Animations", "Simulation", nullptr, nullptr, 0);
        ZUtils::Ptr<Control> control;
        // The group takes controls, so the preference is first asked for its Control interface.
        // Nothing is added when that query fails.
        if (page && mAutostartPreference &&
            ZUtils::succeeded(control.query(static_cast<Preference*>(mAutostartPreference.get()))))
            page->addControl(control.get());
        addPreference(page.get());
    }

private:
    // Declared before the preference that is given its address, so the flag is initialised first
    // and destroyed after this object's reference.
    bool mAutostart = false;
    ZUtils::Ptr<BoolPreference> mAutostartPreference;
};

const PluginSingleton<Preferences> sPreferences(kAnimationPreferencesClass,
                                                "ZStudio::StdObjAnimationHelpers::Preferences", "Preferences",
                                                "zsscene");

} // namespace

} // namespace StdObjAnimationHelpers

} // namespace ZStudio
