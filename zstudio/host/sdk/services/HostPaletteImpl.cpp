/*
 * Keeps the drawing colours in a fixed list and ties each to a preference of the host by its
 * position in that list. The preferences are made on the first read of a colour or of its
 * preference, which also takes over the colours stored earlier. A change can start at either end:
 * setColor writes the preference, and the follower passes a preference's change back to setColor.
 * That circle ends because setColor stores the new colour before it writes the preference and
 * returns early when the colour is already held.
 */
#include "HostPaletteImpl.h"

#include <iterator>

#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostPreferences.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/StudioServices.h"

namespace ZStudioHost {

// The order matters: makePreferences pairs these entries with its keys by index, so the third,
// kLineColour[2], belongs to "zstudio:host:paletteLine3". A new colour needs a key at the same
// position. The follower gets a plain pointer to the palette, so it does not keep the palette
// alive.
HostPaletteImpl::HostPaletteImpl()
    : mColours{{ZStudio::kLineColour[0], {0.1f, 0.1f, 0.1f, 1.0f}},
               {ZStudio::kLineColour[1], {0.9f, 0.55f, 0.1f, 1.0f}},
               {ZStudio::kLineColour[2], {0.2f, 0.4f, 0.9f, 1.0f}},
               {ZStudio::kFillColour[0], {0.85f, 0.85f, 0.85f, 1.0f}},
               {ZStudio::kFillColour[1], {1.0f, 0.85f, 0.5f, 1.0f}},
               {ZStudio::kFillColour[2], {0.7f, 0.8f, 1.0f, 1.0f}},
               {ZStudio::kTextColour[0], {0.0f, 0.0f, 0.0f, 1.0f}},
               {ZStudio::kTextColour[1], {0.1f, 0.1f, 0.3f, 1.0f}}},
      mFollower(ZUtils::make<Follower>(this))
{}

HostPaletteImpl::~HostPaletteImpl()
{
    // The registry holds the preferences too, so they can outlive the palette and go on sending.
    if (mMessages && mFollower)
        for (const ZUtils::Ptr<ZStudio::Value>& preference : mPreferences)
            mMessages->unsubscribe(static_cast<ZStudio::Control*>(preference.get()), mFollower.get());
    // Whoever else still holds the follower then reaches an object without an owner, whose receive
    // does nothing.
    if (mFollower)
        mFollower->leave();
}

void HostPaletteImpl::makePreferences()
{
    if (mMade)
        return;
    // Set before the work, so a call that comes back here does not register twice, and a failed
    // attempt is not repeated: the palette then goes on without preferences.
    mMade = true;
    // Keys and titles in the order of the colours.
    static constexpr const char* kKeys[][2] = {
        {"zstudio:host:paletteLine1", "Line 1"}, {"zstudio:host:paletteLine2", "Line 2"},
        {"zstudio:host:paletteLine3", "Line 3"}, {"zstudio:host:paletteFill1", "Fill 1"},
        {"zstudio:host:paletteFill2", "Fill 2"}, {"zstudio:host:paletteFill3", "Fill 3"},
        {"zstudio:host:paletteText1", "Text 1"}, {"zstudio:host:paletteText2", "Text 2"}};
    ZUtils::Ptr<ZStudio::PreferenceRegistry> registry(ZStudio::kPreferenceManagerClass);
    if (!registry)
        return;
    mMessages = ZStudio::getMessageService();
    // Both lengths bound the loop, so a colour without a key gets no preference.
    for (size_t i = 0; i < mColours.size() && i < std::size(kKeys); ++i) {
        ZUtils::Ptr<ZStudio::Variant> initial = ZStudio::newVariant();
        ZUtils::Ptr<ZStudio::Value> preference;
        ZUtils::Ptr<ZStudio::Variant> held;
        // The present colour serves as the preference's default. One failure empties the whole
        // list, because a gap would pair later colours with the wrong preferences.
        if (!initial || ZUtils::failed(initial->setVec4(mColours[i].second)) ||
            ZUtils::failed(registry->registerPreference(mColours[i].first, kKeys[i][0], kKeys[i][1], initial.get(),
                                                        preference.put())) ||
            !preference) {
            mPreferences.clear();
            return;
        }
        // The colour the user chose in an earlier run.
        if (ZUtils::succeeded(preference->getValue(held.put())) && held && held->getType() == ZStudio::Variant::kVec4)
            held->getVec4(&mColours[i].second);
        mPreferences.push_back(preference);
        if (mMessages && mFollower)
            mMessages->subscribe(static_cast<ZStudio::Control*>(preference.get()), mFollower.get());
    }
}

ZUtils::Result HostPaletteImpl::Follower::receive(ZMessage::MessageManager*, ZUtils::Unknown* sender,
                                                  ZMessage::Message* message)
{
    // Messages of other kinds are answered with success, as there is nothing to do for them.
    if (!mOwner || !message || message->getType() != ZStudio::kValueChangedMessage)
        return ZUtils::kSuccess;
    for (size_t i = 0; i < mOwner->mPreferences.size(); ++i) {
        ZUtils::Ptr<ZStudio::Variant> held;
        // Uses the same cast to Control as the subscription: an object with several interfaces can
        // have several Unknown addresses, and only the matching one compares equal.
        if (static_cast<ZStudio::Control*>(mOwner->mPreferences[i].get()) != sender ||
            ZUtils::failed(mOwner->mPreferences[i]->getValue(held.put())) || !held ||
            held->getType() != ZStudio::Variant::kVec4)
            continue;
        ZMath::Vec4f colour;
        held->getVec4(&colour);
        // For a change that setColor itself began, the colour is already held and this call
        // returns at once.
        mOwner->setColor(mOwner->mColours[i].first, colour);
    }
    return ZUtils::kSuccess;
}

// The pointer leads into mColours, which keeps its size after construction, so it stays valid
// while setColor notifies others. Null means an id the palette does not have.
ZMath::Vec4f* HostPaletteImpl::find(const ZUtils::UUID& id)
{
    for (auto& [colourId, colour] : mColours)
        if (colourId == id)
            return &colour;
    return nullptr;
}

ZUtils::Result HostPaletteImpl::getColor(const ZUtils::UUID& id, ZMath::Vec4f* out)
{
    // Comes before the search, so that even the first read gives the user's stored colour and not
    // the default.
    makePreferences();
    const ZMath::Vec4f* colour = find(id);
    if (!colour || !out)
        return ZUtils::kInvalidData;
    *out = *colour;
    return ZUtils::kSuccess;
}

ZUtils::Result HostPaletteImpl::getColorPreference(const ZUtils::UUID& id, ZUtils::Unknown** out)
{
    if (!out)
        return ZUtils::kInvalidData;
    *out = nullptr;
    makePreferences();
    for (size_t i = 0; i < mPreferences.size(); ++i)
        if (mColours[i].first == id) {
            *out = ZUtils::Ptr<ZUtils::Unknown>(static_cast<ZStudio::Control*>(mPreferences[i].get())).detach();
            return ZUtils::kSuccess;
        }
    // Tells two cases apart: a colour of the palette that has no preference, and an id that is no
    // colour at all.
    return find(id) ? ZUtils::kNotImplemented : ZUtils::kInvalidData;
}

ZUtils::Result HostPaletteImpl::setColor(const ZUtils::UUID& id, const ZMath::Vec4f& colour)
{
    ZMath::Vec4f* held = find(id);
    if (!held)
        return ZUtils::kInvalidData;
    // An equal colour sends nothing and writes nothing, which is what ends the circle with the
    // preference.
    if (*held == colour)
        return ZUtils::kSuccess;
    *held = colour;
    // Its preference holds it too (its change comes back here as the colour it is).
    for (size_t i = 0; i < mPreferences.size(); ++i)
        if (mColours[i].first == id)
            if (ZUtils::Ptr<ZStudio::Variant> kept = ZStudio::newVariant();
                kept && ZUtils::succeeded(kept->setVec4(colour)))
                mPreferences[i]->setValue(kept.get());
    ZMessage::CMessage message;
    ZMessage::CField value;
    ZUtils::Ptr<ZStudio::MessageService> messages = ZStudio::getMessageService();
    // The colour has already changed by now, so being unable to tell others still counts as
    // success.
    if (!message || !value || !messages)
        return ZUtils::kSuccess;
    message->setType(ZStudio::kPaletteChangedMessage);
    message->setInterfaceId(ZStudio::Palette::kIID);
    // The message names the colour by its id and carries the new value in a field of its own, so a
    // receiver need not ask the palette again.
    message->addUUIDField(ZStudio::kPaletteColourField, id);
    value->setId(ZStudio::kNewValueField);
    value->setVec4f(colour);
    message->addField(value.get());
    messages->send(static_cast<ZStudio::Palette*>(this), nullptr, message.get());
    return ZUtils::kSuccess;
}

} // namespace ZStudioHost
