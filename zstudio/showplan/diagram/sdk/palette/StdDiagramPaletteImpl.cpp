/*
 * Answers colour requests from a table of its own and passes ids it does not hold to the host's
 * palette. The constructor fills the table with defaults, replaces them with the values held by
 * the registered preferences, and subscribes a follower to those preferences and to the host's
 * palette. A changed preference goes from the follower to takePreference(), which updates the
 * table and sends a palette message; a change of the host's palette is sent on the same way.
 * Listeners thus need to watch this palette alone.
 */
#include "StdDiagramPaletteImpl.h"

#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostPreferences.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/StudioServices.h"
#include "zsshowplandiagram/DiagramPalette.h"

namespace ZStudio {

namespace {

// The id is held by reference, so a row must name a constant that lives as long as the table.
struct PaletteColour {
    const ZUtils::UUID& id;
    const char* key;
    const char* label;
    ZMath::Vec4f initial;
};

// In the order the Preferences dialog lists them.
const PaletteColour kColours[] = {
    {kGroupForegroundFillColour,
     "zstudio:showplan:paletteGroupForegroundFill",
     "Group Foreground Fill",
     {0.6f, 0.6f, 0.6f, 1.0f}},
    {kGroupSelectedFillColour,
     "zstudio:showplan:paletteGroupSelectedFill",
     "Group Selected Fill",
     {0.6f, 0.6f, 0.4f, 1.0f}},
    {kTimeVerticalGuideLineColour,
     "zstudio:showplan:paletteTimeVerticalGuideLine",
     "Time Vertical Guide Line",
     {0.1f, 0.1f, 0.4f, 1.0f}},
    {kTimeExecuteGuideLineColour,
     "zstudio:showplan:paletteTimeExecuteGuideLine",
     "Time Execute Guide Line",
     {0.1f, 0.1f, 0.2f, 1.0f}},
    {kTimeExecuteGuideFillColour,
     "zstudio:showplan:paletteTimeExecuteGuideFill",
     "Time Execute Guide Fill",
     {0.4f, 0.4f, 0.6f, 0.5f}},
    {kTimeAxisLineColour, "zstudio:showplan:paletteTimeAxisLine", "Time Axis Line", {0.1f, 0.1f, 0.2f, 1.0f}},
    {kTimeAxisFillColour, "zstudio:showplan:paletteTimeAxisFill", "Time Axis Fill", {0.4f, 0.4f, 0.6f, 0.5f}},
    {kTimeAxisTextColour, "zstudio:showplan:paletteTimeAxisText", "Time Axis Text", {0.1f, 0.1f, 0.2f, 1.0f}},
};

// A null value, or one holding something other than a four-part vector, answers false before *out
// is written. The constructor relies on this to keep the default colour.
bool colourOf(Value* value, ZMath::Vec4f* out)
{
    ZUtils::Ptr<Variant> held;
    return value && ZUtils::succeeded(value->getValue(held.put())) && held && held->getType() == Variant::kVec4 &&
           ZUtils::succeeded(held->getVec4(out));
}

} // namespace

StdDiagramPaletteImpl::StdDiagramPaletteImpl() : mFollower(ZUtils::make<Follower>(this))
{
    if (ZUtils::Ptr<PaletteSource> host(kInterfaceCommandServiceClass); host)
        host->getPalette(mFallback.put());
    mMessages = getMessageService();
    ZUtils::Ptr<PreferenceRegistry> registry(kPreferenceManagerClass);
    for (const PaletteColour& colour : kColours) {
        // The default goes in ahead of anything that can fail, so getColor() knows the colour even
        // when its preference could not be registered.
        mColours[colour.id] = colour.initial;
        ZUtils::Ptr<Variant> initial = newVariant();
        ZUtils::Ptr<Value> preference;
        if (!registry || !initial || ZUtils::failed(initial->setVec4(colour.initial)) ||
            ZUtils::failed(
                registry->registerPreference(colour.id, colour.key, colour.label, initial.get(), preference.put())) ||
            !preference)
            continue;
        // The colour the user chose in an earlier run.
        colourOf(preference.get(), &mColours[colour.id]);
        // Only colours with a registered preference get here, so mPreferences may hold fewer ids
        // than mColours.
        mPreferences[colour.id] = preference;
        if (mMessages && mFollower)
            mMessages->subscribe(static_cast<Control*>(preference.get()), mFollower.get());
    }
    if (mFallback && mMessages && mFollower)
        mMessages->subscribe(mFallback.get(), mFollower.get());
}

StdDiagramPaletteImpl::~StdDiagramPaletteImpl()
{
    // Mirrors the constructor's subscriptions, using the same sender pointers.
    if (mMessages && mFollower) {
        for (auto& [id, preference] : mPreferences)
            mMessages->unsubscribe(static_cast<Control*>(preference.get()), mFollower.get());
        if (mFallback)
            mMessages->unsubscribe(mFallback.get(), mFollower.get());
    }
    // The follower is a counted object that others may still hold after the palette is gone, which
    // is why receive() tests mOwner before using it.
    if (mFollower)
        mFollower->leave();
}

ZUtils::Result StdDiagramPaletteImpl::getColor(const ZUtils::UUID& id, ZMath::Vec4f* out)
{
    if (!out)
        return ZUtils::kInvalidData;
    // The palette's own colours come before the host's, even for an id both know.
    if (const auto found = mColours.find(id); found != mColours.end()) {
        *out = found->second;
        return ZUtils::kSuccess;
    }
    return mFallback ? mFallback->getColor(id, out) : ZUtils::kInvalidData;
}

ZUtils::Result StdDiagramPaletteImpl::getColorPreference(const ZUtils::UUID& id, ZUtils::Unknown** out)
{
    if (!out)
        return ZUtils::kInvalidData;
    *out = nullptr;
    if (const auto found = mPreferences.find(id); found != mPreferences.end()) {
        *out = ZUtils::Ptr<ZUtils::Unknown>(static_cast<Control*>(found->second.get())).detach();
        return ZUtils::kSuccess;
    }
    // Tells a colour that exists here without a preference (not implemented) from an id this
    // palette does not know, which is left to the host's palette.
    if (mColours.count(id))
        return ZUtils::kNotImplemented;
    return mFallback ? mFallback->getColorPreference(id, out) : ZUtils::kInvalidData;
}

void StdDiagramPaletteImpl::takePreference(ZUtils::Unknown* sender)
{
    for (auto& [id, preference] : mPreferences) {
        // The sender is compared through the same cast to Control that was used to subscribe; with
        // several base classes, another cast could give a different address for the same object.
        if (static_cast<Control*>(preference.get()) != sender)
            continue;
        ZMath::Vec4f colour;
        // A notice that repeats the stored colour sends nothing. The table is updated before the
        // message goes out, so a listener that calls getColor() in response reads the new colour.
        if (colourOf(preference.get(), &colour) && !(colour == mColours[id])) {
            mColours[id] = colour;
            sendChange(id, colour);
        }
        return;
    }
}

void StdDiagramPaletteImpl::sendChange(const ZUtils::UUID& id, const ZMath::Vec4f& colour)
{
    ZMessage::CMessage message;
    ZMessage::CField value;
    // Without a message service the change is not announced, but a colour stored by
    // takePreference() stays in the table.
    if (!message || !value || !mMessages)
        return;
    message->setType(kPaletteChangedMessage);
    message->setInterfaceId(Palette::kIID);
    // The message carries the colour's id in one field and the new colour in another, the same two
    // fields that receive() reads from the host's message.
    message->addUUIDField(kPaletteColourField, id);
    value->setId(kNewValueField);
    value->setVec4f(colour);
    message->addField(value.get());
    // The sender is this palette for changes of the host's colours too, so listeners need not tell
    // the two sources apart.
    mMessages->send(static_cast<Palette*>(this), nullptr, message.get());
}

ZUtils::Result StdDiagramPaletteImpl::Follower::receive(ZMessage::MessageManager*, ZUtils::Unknown* sender,
                                                        ZMessage::Message* message)
{
    if (!mOwner || !message)
        return ZUtils::kSuccess;
    // The type alone is enough here because takePreference() ignores senders that are not among
    // its preferences.
    if (message->getType() == kValueChangedMessage) {
        mOwner->takePreference(sender);
    } else if (message->getType() == kPaletteChangedMessage && mOwner->mFallback &&
               sender == static_cast<ZUtils::Unknown*>(mOwner->mFallback.get())) {
        // Every change of the host's palette is passed on, for ids of ours too.
        ZUtils::Ptr<ZMessage::Field> idField, colourField;
        ZUtils::UUID id{};
        ZMath::Vec4f colour;
        // The change is passed on only if both the id and the colour can be read; an incomplete
        // message is dropped, still with success.
        if (ZUtils::succeeded(message->getField(kPaletteColourField, idField.put())) && idField &&
            ZUtils::succeeded(idField->getUUID(id)) &&
            ZUtils::succeeded(message->getField(kNewValueField, colourField.put())) && colourField &&
            ZUtils::succeeded(colourField->getVec4f(colour)))
            mOwner->sendChange(id, colour);
    }
    return ZUtils::kSuccess;
}

} // namespace ZStudio
