// The ambient light (class "ZScene::CAmbientLight"): sets the device's ambient colour
// each time the scene schedules it; queues nothing. Stored as version 1.
#pragma once

#include <stdint.h>

#include "zattributes/AttributeProviderBase.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/Renderable.h"
#include "zscene/Lights.h"
#include "zscenehelp/NodeBase.h"
#include "zscenehelp/ScheduleOnlyRenderable.h"
#include "zutils/Implement.h"

namespace ZScene {

// Gives the scene one ambient colour that can be reached in three ways: through getColor and
// setColor, as an attribute, and through the stored form. All of them work on the same member. The
// colour takes effect only when scheduleRender passes it to a device, so a change shows from the
// next scheduling on.
class AmbientLightImpl final
    : public ZShell::AttributeProviderBase<NodeBaseExt<ScheduleOnlyRenderable<
          ZUtils::ImplementAggregatable<AmbientLight, Cloneable, ZShell::AttributeProvider, ZShell::AttributeOwner,
                                        ZRender::Renderable, ZIO::Persistent>>>> {
public:
    explicit AmbientLightImpl(ZUtils::Unknown* outer) : AttributeProviderBase(outer) {}

    // Leaves the state untouched: the light contributes no box and asks for no further update.
    void update(UpdateContext*, UpdateState&, uint32_t) override {}

    ZUtils::Result getColor(float& red, float& green, float& blue) override;
    ZUtils::Result setColor(float red, float green, float blue) override;

    // Sets the ambient colour on the device; 1 (nothing queued).
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;

    static constexpr uint32_t kVersion = 1;
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CAmbientLight::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

protected:
    // The attribute is tied to mColor by address, under the same kAttrColor that setColor
    // announces.
    void declareAttributes() override { declareVec4fAttribute(&mColor, kAttrColor, 0); }

private:
    // A dim grey until set. setColor puts 1 in the fourth component, while persist codes all four.
    ZMath::Vec4f mColor{0.3f, 0.3f, 0.3f, 1.0f};
};

} // namespace ZScene
