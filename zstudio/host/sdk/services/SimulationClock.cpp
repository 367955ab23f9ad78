/*
 * Turns the central object's periodic messages into engine ticks, scaled by a speed preference and
 * held back by a pause preference. The clock owns a ticker that registers both preferences when
 * made and reads them again at each periodic message, so a changed setting takes effect at the
 * next one. The subscription lasts exactly as long as the clock.
 */
#include "SimulationClock.h"

#include "MessageServiceImpl.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zmessage/TickBroadcaster.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostPreferences.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/StudioServices.h"

namespace ZStudioHost {

namespace {

ZUtils::Ptr<ZStudio::Value> registerPreference(const ZUtils::UUID& id, const char* key, const char* label,
                                               ZStudio::Variant* defaultValue)
{
    ZUtils::Ptr<ZStudio::PreferenceRegistry> preferences(ZStudio::kPreferenceManagerClass);
    ZUtils::Ptr<ZStudio::Value> value;
    // Without a registry or a default the result stays null, which isPaused and speed both allow
    // for.
    if (preferences && defaultValue)
        preferences->registerPreference(id, key, label, defaultValue, value.put());
    return value;
}

} // namespace

class SimulationClock::Ticker final : public ZUtils::Implement<ZMessage::Receiver> {
public:
    Ticker()
    {
        ZUtils::Ptr<ZStudio::Variant> paused = ZStudio::newVariant();
        ZUtils::Ptr<ZStudio::Variant> speed = ZStudio::newVariant();
        if (paused && speed) {
            paused->setBool(true);
            speed->setFloat(1.0f);
        }
        mPaused = registerPreference(ZStudio::kSimulationPausedPreference, "zstudio:host:simulationPaused",
                                     "Pause simulation", paused.get());
        mSpeed = registerPreference(ZStudio::kSimulationSpeedPreference, "zstudio:host:simulationSpeed",
                                    "Simulation speed", speed.get());
        // The value is set as well as the default, because a default alone would not override a
        // setting already kept as off.
        if (mPaused)
            mPaused->setValue(paused.get());
    }

    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        ZUtils::Ptr<ZMessage::Field> field;
        // Other messages, a paused clock and a missing elapsed time are all ignored with success;
        // none of them counts as an error.
        if (!message || message->getType() != ZStudio::kPeriodicMessage || isPaused() ||
            ZUtils::failed(message->getField(ZStudio::kElapsedSecondsField, field.put())) || !field)
            return ZUtils::kSuccess;
        // An elapsed time of 0.02 seconds at speed 2 ticks the engine by 0.04.
        if (ZMessage::CTickBroadcaster ticks; ticks)
            ticks->tick(field->getFloat() * speed());
        return ZUtils::kSuccess;
    }

private:
    // Paused unless the switch reads off.
    bool isPaused() const
    {
        ZUtils::Ptr<ZStudio::Variant> value;
        // Stays true when the preference is missing or cannot be read, so the simulation does not
        // run by accident.
        bool paused = true;
        if (mPaused && ZUtils::succeeded(mPaused->getValue(value.put())) && value)
            value->getBool(&paused);
        return paused;
    }
    float speed() const
    {
        ZUtils::Ptr<ZStudio::Variant> value;
        float speed = 1.0f;
        if (mSpeed && ZUtils::succeeded(mSpeed->getValue(value.put())) && value)
            value->getFloat(&speed);
        return speed;
    }

    ZUtils::Ptr<ZStudio::Value> mPaused;
    ZUtils::Ptr<ZStudio::Value> mSpeed;
};

SimulationClock::SimulationClock() : mTicker(ZUtils::make<Ticker>())
{
    followCentral(mTicker.get(), true);
}

SimulationClock::~SimulationClock()
{
    // Unsubscribes while mTicker still holds the receiver; the member is released after this body.
    followCentral(mTicker.get(), false);
}

} // namespace ZStudioHost
