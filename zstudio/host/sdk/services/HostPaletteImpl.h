// The host palette (ZStudio::Palette): the colours of the items that the editors draw,
// with their defaults, one palette for the host's lifetime (kHostPaletteClass, a
// singleton of the host that the user-interface service hands out). The host changes a
// colour with setColor (its preferences); each change is sent from the palette as
// kPaletteChangedMessage. Each colour is also a preference of the host (a colour value
// under "zstudio:host:palette..." in the Preferences dialog, kept across runs), made on
// the palette's first use; a change of the preference changes the colour.
#pragma once

#include <utility>
#include <vector>

#include "zmessage/Receiver.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostPalette.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudioHost {

inline constexpr ZUtils::UUID kHostPaletteClass = ZUtils::UUID::literal("{5C2E8A42-7D3B-4F19-A6E2-0B94C1D7E385}");

class HostPaletteImpl final : public ZUtils::Implement<ZStudio::Palette> {
public:
    HostPaletteImpl();
    ~HostPaletteImpl() override;

    ZUtils::Result getColor(const ZUtils::UUID& id, ZMath::Vec4f* out) override;
    ZUtils::Result getColorPreference(const ZUtils::UUID& id, ZUtils::Unknown** out) override;

    // The colour of an id the palette holds (0x80000003 for another); the change is
    // sent when the colour is a new one.
    ZUtils::Result setColor(const ZUtils::UUID& id, const ZMath::Vec4f& colour);

private:
    // Sets the palette's colour from its preference when that one changes.
    class Follower final : public ZUtils::Implement<ZMessage::Receiver> {
    public:
        explicit Follower(HostPaletteImpl* owner) : mOwner(owner) {}
        ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown* sender, ZMessage::Message* message) override;
        void leave() { mOwner = nullptr; }

    private:
        HostPaletteImpl* mOwner;
    };

    ZMath::Vec4f* find(const ZUtils::UUID& id);
    // Registers the colours' preferences once and takes the colours they hold.
    void makePreferences();

    std::vector<std::pair<ZUtils::UUID, ZMath::Vec4f>> mColours;
    // One per colour, in the same order (empty before makePreferences or without a
    // registry).
    std::vector<ZUtils::Ptr<ZStudio::Value>> mPreferences;
    bool mMade = false;
    ZUtils::Ptr<ZStudio::MessageService> mMessages;
    ZUtils::Ptr<Follower> mFollower;
};

} // namespace ZStudioHost
