#include "MarkerPanelImpl.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "uiframe/CalloutFrame.h"
#include "uihelp/LabelSpace.h"
#include "uihelp/UIManager.h"
#include "zdraw/Resources.h"
#include "zdrawstates/KeptDepthStates.h"
#include "zrender/BackBufferExtent.h"

namespace HV {

namespace {

constexpr float kMargin = 3.0f;
constexpr float kArrowRoom = 8.0f;
constexpr uint32_t kNoPhase = 0xFFFFFFFFu;
// The label button keeps this much room on each side of its text: neighbouring labels
// may share it.
constexpr float kCaptionRoom = 20.0f;

// The UI manager's boxes that labels keep off; null without a UI manager.
ZUtils::Ptr<HV::LabelSpace> labelsKeptOff()
{
    ZUtils::Ptr<UIManager> manager(kUIManagerClass);
    ZUtils::Ptr<HV::LabelSpace> space;
    if (manager)
        space.query(manager.get());
    return space;
}

// The screen boxes the marker labels took in the frame being drawn. The UI manager
// queues every panel before it renders the first, so the first draw after a render
// starts a new frame. Every panel with a marker is known as well, so that a label
// gives way to another marker's ball.
struct TakenSpace {
    struct Taken {
        const MarkerPanelImpl* panel;
        ZMath::Box2f box;
    };
    std::vector<Taken> taken;
    std::vector<MarkerPanelImpl*> panels;
    bool rendering = false;

    void frameQueued()
    {
        if (rendering)
            taken.clear();
        rendering = false;
    }
    // Takes the box for the panel unless another panel's box or one that labels keep
    // off (the UI manager's, HV::LabelSpace) overlaps it.
    bool take(const MarkerPanelImpl* panel, const ZMath::Box2f& box)
    {
        rendering = true;
        auto overlaps = [&box](const ZMath::Box2f& other) {
            return other.min.x < box.max.x && box.min.x < other.max.x && other.min.y < box.max.y &&
                   box.min.y < other.max.y;
        };
        for (const Taken& other : taken)
            if (other.panel != panel && overlaps(other.box))
                return false;
        if (const ZUtils::Ptr<HV::LabelSpace> kept = labelsKeptOff(); kept && kept->isKeptOff(box))
            return false;
        taken.push_back({panel, box});
        return true;
    }
    // Whether the panel holds a box in the frame drawn last.
    bool holds(const MarkerPanelImpl* panel) const
    {
        return std::any_of(taken.begin(), taken.end(), [panel](const Taken& entry) { return entry.panel == panel; });
    }
    void know(MarkerPanelImpl* panel)
    {
        if (std::find(panels.begin(), panels.end(), panel) == panels.end())
            panels.push_back(panel);
    }
    void forget(const MarkerPanelImpl* panel)
    {
        std::erase_if(taken, [panel](const Taken& entry) { return entry.panel == panel; });
        std::erase(panels, panel);
    }
};

// Kept to the end of the process: panels the UI manager still holds are released
// after the file's statics are gone.
TakenSpace& labelSpace()
{
    static TakenSpace* const space = new TakenSpace;
    return *space;
}

} // namespace

void keepMarkerLabelsOff(const void* owner, const std::optional<ZMath::Box2f>& box)
{
    if (const ZUtils::Ptr<HV::LabelSpace> kept = labelsKeptOff())
        kept->keepLabelsOff(owner, box ? &*box : nullptr);
}

MarkerPanelImpl::~MarkerPanelImpl()
{
    labelSpace().forget(this);
}

ZUtils::Result MarkerPanelImpl::setMarker(Marker* marker)
{
    labelSpace().know(this);
    return ZUtils::setMember(mMarker, marker);
}

bool MarkerPanelImpl::ballUnder(const ZMath::Vec2<float>& point)
{
    ZMath::Vec3<float> ball;
    if (!mMarker || markerFade() == 0.0f || ZUtils::failed(mMarker->getLabelScreenPosition(ball)))
        return false;
    const float dx = ball.x - point.x, dy = ball.y - point.y;
    return dx * dx + dy * dy <= kMarkerBallReach * kMarkerBallReach;
}

bool MarkerPanelImpl::hitTest(const ZMath::Vec2<float>& point)
{
    // A label left out of the frame drawn last shows nothing and takes nothing; one
    // that covers another marker's ball leaves the press there to the ball.
    if (!labelSpace().holds(this) || !UIControlContainerBaseExt::hitTest(point))
        return false;
    for (MarkerPanelImpl* other : labelSpace().panels)
        if (other != this && other->ballUnder(point))
            return false;
    return true;
}

bool MarkerPanelImpl::framed()
{
    if (!mFramedKnown) {
        mFramed = hasCalloutFrame();
        mFramedKnown = true;
    }
    return mFramed;
}

ZUtils::Result MarkerPanelImpl::getMargins(float (&margins)[4])
{
    std::fill(std::begin(margins), std::end(margins), kMargin);
    mFramedKnown = false;
    if (mMarker && framed())
        margins[mMarker->isLabelBelow() ? 2 : 3] += kArrowRoom;
    return ZUtils::kSuccess;
}

ZUtils::Result MarkerPanelImpl::createDrawBlock(UIDrawBlock** out)
{
    *out = nullptr;
    if (!mMarker)
        return ZUtils::kFalse;
    ZUtils::Ptr<UIDrawBlock> block(kUIDrawBlockClass);
    if (!block)
        return ZUtils::kFailure;
    const bool below = mMarker->isLabelBelow();
    drawCalloutFrame(block.get(), ZMath::Vec2<float>(0.0f, 0.0f), mSize, ZMath::Vec3<float>(0.0f, 0.0f, 0.0f),
                     ZMath::Vec3<float>(0.15f, 0.15f, 0.15f), 1.0f, 0.03f, false, false, below, !below);
    *out = block.detach();
    return ZUtils::kSuccess;
}

float MarkerPanelImpl::markerFade()
{
    ZUtils::Ptr<Markup> markup;
    return ZUtils::succeeded(markup.query(mMarker.get())) ? markup->getFade() : 0.0f;
}

ZUtils::Result MarkerPanelImpl::draw(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                     ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags)
{
    if (!mMarker)
        return ZUtils::kSuccess;
    labelSpace().frameQueued();
    const float fade = markerFade();
    if (fade != alpha())
        setUIFloat(mainInterface(), UIAttrAlpha, fade);
    if (fade == 0.0f)
        return ZUtils::kSuccess;
    ZUtils::Ptr<UIManager> manager(kUIManagerClass);
    if (!manager)
        return ZUtils::kFailure;
    const uint32_t phase = mMarker->getRenderPhase();
    if (phase != kNoPhase) {
        setDrawLayer(phase + 1);
        manager->addToDrawList(context, device, profile, extra, flags, mainInterface(), mDrawLayer);
    }
    if (isLive())
        manager->addToDrawList(context, device, profile, extra, flags, mainInterface(), mDrawLayer);
    for (const ZUtils::Ptr<UIControl>& child : snapshot())
        child->draw(context, device, profile, extra, flags);
    return ZUtils::kSuccess;
}

bool MarkerPanelImpl::placement(ZDraw::Renderer* device, ZMath::Vec3<float>& point, ZMath::Vec2<float>& corner)
{
    if (ZUtils::failed(mMarker->getLabelScreenPosition(point)))
        return false;
    const float gap = framed() ? kGap : kFramelessGap;
    corner.x = std::floor(point.x - mSize.x / 2.0f);
    corner.y = std::floor(mMarker->isLabelBelow() ? point.y + gap : point.y - (gap + mSize.y));
    int32_t width = 0, height = 0;
    if (ZUtils::failed(ZRender::backBufferExtent(device, width, height)))
        return false;
    const float across = std::min(corner.x + mSize.x, float(width)) - std::max(corner.x, 0.0f);
    const float down = std::min(corner.y + mSize.y, float(height)) - std::max(corner.y, 0.0f);
    return across > 0.0f && down > 0.0f;
}

ZUtils::Result MarkerPanelImpl::render(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                       ZRender::ShaderProfile* profile, uint32_t phase, ZUtils::Unknown* extra)
{
    if (phase != mDrawLayer || !mMarker)
        return ZUtils::kSuccess;
    ZMath::Vec3<float> point;
    ZMath::Vec2<float> corner;
    const float inset = kMargin + kCaptionRoom;
    if (!placement(device, point, corner) ||
        !labelSpace().take(this, ZMath::Box2f(corner.x + inset, corner.y + kMargin, corner.x + mSize.x - inset,
                                              corner.y + mSize.y - kMargin))) {
        setUIFloat(mainInterface(), UIAttrAlpha, 0.0f);
        return ZUtils::kSuccess;
    }
    setUIVec2f(mainInterface(), UIAttrPosition, corner);

    // Drawn whole over the scene: the label of a marker its body hides is faded out
    // already, and a depth test at the marker's depth let the ground and the cloud
    // shell around the place (nearer than it toward the limb) cut the panel away. The
    // device's depth states are put back after: what is drawn after the panel must not
    // inherit them.
    const ZDraw::KeptDepthStates kept(device, false);
    device->setState(ZDraw::StateDepthTest, 0, false);
    device->setState(ZDraw::StateDepthWrite, 0, false);

    ZUtils::Result result = UIControlContainerBaseExt::render(context, device, profile, phase, extra);
    if (ZUtils::failed(result))
        return result;
    for (const ZUtils::Ptr<UIControl>& child : snapshot()) {
        result = child->render(context, device, profile, phase, extra);
        if (ZUtils::failed(result))
            return result;
    }
    return result;
}

} // namespace HV
