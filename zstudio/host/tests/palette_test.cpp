// The host's palette as the editors reach it, through the user-interface service made
// by class id: one palette, the item colours of every display state, unknown colour
// ids refused, and a colour the host changes sent once from the palette with its id
// and its new value.
#include <vector>

#include <gtest/gtest.h>

#include "HostPaletteImpl.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zmessage/Receiver.h"
#include "zsdescriptions/HostPalette.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/StudioServices.h"
#include "zutils/Implement.h"
#include "zutils/String.h"

namespace {

// Two tests fetch the palette through hostPalette and look its colours up by id. The first reads:
// it walks the known ids, compares each colour with the preference that holds it, and tries an id
// the palette must refuse. The second subscribes a ChangeRecorder to the palette, sets one colour
// several times and then reads the recorded messages. Both tests work on the same palette object,
// so the second puts the original colour back before it ends.
constexpr ZUtils::UUID kUnknownColour = ZUtils::UUID::literal("{7228EF01-9D72-11DA-8CCC-00FFC29517CE}");

// Null stands for both a service that could not be made and a getPalette that failed, so a caller
// has one thing to check.
ZUtils::Ptr<ZStudio::Palette> hostPalette()
{
    ZUtils::Ptr<ZStudio::PaletteSource> source(ZStudio::kInterfaceCommandServiceClass);
    ZUtils::Ptr<ZStudio::Palette> palette;
    if (source && ZUtils::failed(source->getPalette(palette.put())))
        palette = nullptr;
    return palette;
}

// What one message said. The defaults stay where a message lacks a field, so a missing field shows
// up as a wrong id or colour in the comparisons.
struct Change {
    uint32_t type = 0;
    ZUtils::UUID interfaceId{};
    ZUtils::UUID colourId{};
    ZMath::Vec4f colour{0.0f};
};

class ChangeRecorder final : public ZUtils::Implement<ZMessage::Receiver> {
public:
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        // The values are copied out here, so the recorded changes do not depend on the message
        // once receive has returned.
        Change change;
        change.type = message->getType();
        change.interfaceId = message->getInterfaceId();
        ZUtils::Ptr<ZMessage::Field> id, value;
        if (ZUtils::succeeded(message->getField(ZStudio::kPaletteColourField, id.put())))
            id->getUUID(change.colourId);
        if (ZUtils::succeeded(message->getField(ZStudio::kNewValueField, value.put())))
            value->getVec4f(change.colour);
        changes.push_back(change);
        return ZUtils::kSuccess;
    }
    std::vector<Change> changes;
};

TEST(HostPalette, IsOnePaletteWithTheItemColoursOfEveryState)
{
    ZUtils::Ptr<ZStudio::Palette> palette = hostPalette();
    ASSERT_TRUE(palette);
    // Pointers are compared: a second fetch must give the same object, not an equal one.
    EXPECT_EQ(hostPalette().get(), palette.get());
    const ZUtils::UUID ids[] = {ZStudio::kLineColour[0], ZStudio::kLineColour[1], ZStudio::kLineColour[2],
                                ZStudio::kFillColour[0], ZStudio::kFillColour[1], ZStudio::kFillColour[2],
                                ZStudio::kTextColour[0], ZStudio::kTextColour[1]};
    for (const ZUtils::UUID& id : ids) {
        // Starts outside the range from 0 to 1 checked below, so a getColor that reports success
        // without writing is caught.
        ZMath::Vec4f colour{-1.0f};
        ASSERT_EQ(palette->getColor(id, &colour), ZUtils::kSuccess) << id.toString().utf8();
        for (float component : {colour.x, colour.y, colour.z})
            EXPECT_TRUE(component >= 0.0f && component <= 1.0f) << id.toString().utf8();
        EXPECT_EQ(colour.w, 1.0f) << id.toString().utf8();
        // Each colour is a colour preference holding it.
        ZUtils::Ptr<ZUtils::Unknown> preference;
        ASSERT_EQ(palette->getColorPreference(id, preference.put()), ZUtils::kSuccess);
        ZUtils::Ptr<ZStudio::Value> value;
        ASSERT_EQ(value.query(preference.get()), ZUtils::kSuccess);
        ZUtils::Ptr<ZStudio::Variant> held;
        // Starts different from any colour that passed the range check, so a getVec4 that writes
        // nothing fails the comparison.
        ZMath::Vec4f kept{-1.0f};
        ASSERT_EQ(value->getValue(held.put()), ZUtils::kSuccess);
        held->getVec4(&kept);
        EXPECT_TRUE(kept == colour) << id.toString().utf8();
    }
    // A selected or highlighted item stands out from a normal one.
    ZMath::Vec4f normal, selected, highlighted;
    palette->getColor(ZStudio::kLineColour[0], &normal);
    palette->getColor(ZStudio::kLineColour[1], &selected);
    palette->getColor(ZStudio::kLineColour[2], &highlighted);
    EXPECT_FALSE(normal == selected);
    EXPECT_FALSE(normal == highlighted);
    EXPECT_FALSE(selected == highlighted);

    // A refused id must leave the caller's colour as it was, not cleared or set to a fallback.
    const ZMath::Vec4f untouched(0.5f, 0.5f, 0.5f, 0.5f);
    ZMath::Vec4f colour = untouched;
    EXPECT_EQ(palette->getColor(kUnknownColour, &colour), ZUtils::kInvalidData);
    EXPECT_TRUE(colour == untouched);
    ZUtils::Ptr<ZUtils::Unknown> preference;
    EXPECT_EQ(palette->getColorPreference(kUnknownColour, preference.put()), ZUtils::kInvalidData);
}

TEST(HostPalette, AChangedColourIsSentOnceFromThePalette)
{
    ZUtils::Ptr<ZStudio::Palette> palette = hostPalette();
    ZUtils::Ptr<ZStudio::MessageService> messages = ZStudio::getMessageService();
    ASSERT_TRUE(palette && messages);
    // The cast is not checked at run time: it relies on the service handing out a HostPaletteImpl.
    auto* host = static_cast<ZStudioHost::HostPaletteImpl*>(palette.get());
    ZUtils::Ptr<ChangeRecorder> recorder = ZUtils::make<ChangeRecorder>();
    // The recorder must be subscribed before the first setColor, or that change would go
    // unrecorded.
    messages->subscribe(palette.get(), recorder.get());
    ZMath::Vec4f before;
    ASSERT_EQ(palette->getColor(ZStudio::kFillColour[1], &before), ZUtils::kSuccess);
    const ZMath::Vec4f recoloured(0.2f, 0.6f, 0.3f, 1.0f);
    EXPECT_EQ(host->setColor(ZStudio::kFillColour[1], recoloured), ZUtils::kSuccess);
    EXPECT_EQ(host->setColor(ZStudio::kFillColour[1], recoloured), ZUtils::kSuccess) << "no change";
    EXPECT_EQ(host->setColor(kUnknownColour, recoloured), ZUtils::kInvalidData);
    ZMath::Vec4f now;
    ASSERT_EQ(palette->getColor(ZStudio::kFillColour[1], &now), ZUtils::kSuccess);
    EXPECT_TRUE(now == recoloured);
    // Restores the shared palette and gives the second recorded message, so it has to come before
    // unsubscribe.
    host->setColor(ZStudio::kFillColour[1], before);
    messages->unsubscribe(palette.get(), recorder.get());

    // Of the four setColor calls, the repeated colour and the unknown id must send nothing, which
    // leaves two. The check is fatal because both elements are indexed below.
    ASSERT_EQ(recorder->changes.size(), 2u) << "the change and the change back";
    const Change& change = recorder->changes[0];
    EXPECT_EQ(change.type, ZStudio::kPaletteChangedMessage);
    EXPECT_TRUE(change.interfaceId == ZStudio::Palette::kIID);
    EXPECT_TRUE(change.colourId == ZStudio::kFillColour[1]);
    EXPECT_TRUE(change.colour == recoloured);
    EXPECT_TRUE(recorder->changes[1].colour == before);
}

} // namespace
