// The diagram palette (kStandardDiagramPaletteClass, one per process): the colours of
// element groups, the guides and the time axis by colour id, every other id answered
// by the editor host's palette. Each of its eight colours is a preference of the host
// (a colour value under its "zstudio:showplan:palette..." key, kept across runs and
// edited in the Preferences dialog); a change of one, and every change of the host's
// palette, is sent from this palette as kPaletteChangedMessage, so that the items and
// views that read the colour draw it again.
#pragma once

#include <map>

#include "zmath/Vec4f.h"
#include "zmessage/Receiver.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostPalette.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudio {

class StdDiagramPaletteImpl final : public ZUtils::Implement<Palette> {
public:
    StdDiagramPaletteImpl();
    ~StdDiagramPaletteImpl() override;

    ZUtils::Result getColor(const ZUtils::UUID& id, ZMath::Vec4f* out) override;
    // The colour's preference (its value, counted); the host palette's for other ids.
    ZUtils::Result getColorPreference(const ZUtils::UUID& id, ZUtils::Unknown** out) override;

private:
    // Hears the colours' preferences and the host's palette for the palette.
    class Follower final : public ZUtils::Implement<ZMessage::Receiver> {
    public:
        explicit Follower(StdDiagramPaletteImpl* owner) : mOwner(owner) {}
        ZUtils::Result receive(ZMessage::MessageManager* service, ZUtils::Unknown* sender,
                               ZMessage::Message* message) override;
        void leave() { mOwner = nullptr; }

    private:
        StdDiagramPaletteImpl* mOwner;
    };

    void takePreference(ZUtils::Unknown* sender);
    void sendChange(const ZUtils::UUID& id, const ZMath::Vec4f& colour);

    std::map<ZUtils::UUID, ZMath::Vec4f> mColours;
    // The host's preference of each colour (none without a host).
    std::map<ZUtils::UUID, ZUtils::Ptr<Value>> mPreferences;
    // The host's palette (null without a host).
    ZUtils::Ptr<Palette> mFallback;
    ZUtils::Ptr<MessageService> mMessages;
    ZUtils::Ptr<Follower> mFollower;
};

} // namespace ZStudio
