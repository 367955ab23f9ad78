// The UI manager: a scene node that turns the mouse cursor's changes into pointer
// calls on the root container, a renderable that collects the live controls into one
// draw list per draw layer (queued once per layer) and draws each list in screen
// space, and the holder of the root, the three UI fonts, the keyboard focus and the
// screen boxes that labels keep off.
#pragma once

#include <stdint.h>

#include <map>
#include <utility>
#include <vector>

#include "UIGroupImpl.h"
#include "misc/HVRenderHelper.h"
#include "uihelp/LabelSpace.h"
#include "uihelp/UIManager.h"
#include "zmath/Matrix.h"
#include "zrender/Renderable.h"
#include "zscene/Node.h"
#include "zscenerenderables/Font.h"
#include "zutils/Implement.h"
#include "zutils/SetMember.h"

namespace HV {

class UIManagerImpl final
    : public ZUtils::Implement<UIManager, ZRender::Renderable, ZScene::Node, ZScene::Cloneable, LabelSpace> {
public:
    // A press and release closer than this make a click.
    static constexpr float kClickDistance = 3.0f;

    UIManagerImpl();
    ~UIManagerImpl() override;

    // UIManager
    ZUtils::Result getRootControl(UIControlContainer** out) override;
    ZUtils::Result getFont(uint32_t index, ZScene::Font** out) override;
    void requestLayout() override { mLayoutRequested = true; }
    ZUtils::Result getPointerPosition(ZMath::Vec2<float>& out) override;
    ZUtils::Result addToDrawList(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                 ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags,
                                 UIControl* control, uint32_t layer) override;
    ZUtils::Result setFocus(FocusReceiver* receiver) override;
    bool isPressTaken(int32_t button) override { return mRoot && mRoot->pressTaken(button); }

    // LabelSpace
    void keepLabelsOff(const void* owner, const ZMath::Box2f* box) override;
    bool isKeptOff(const ZMath::Box2f& box) override;

    // Renderable
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t phase, ZUtils::Unknown* extra) override;

    // Node
    void setContainerEntry(ZScene::ContainerEntry* entry) override { mEntry = entry; }
    ZScene::ContainerEntry* getContainerEntry() override { return mEntry; }
    ZUtils::Result setContainer(ZScene::Container* container) override
    {
        return ZUtils::setMember(mContainer, container);
    }
    ZUtils::Result getContainer(ZScene::Container** out) override { return ZUtils::handOut(mContainer, out); }
    ZUtils::Result getInputs(ZUtils::SymbolPlusSlotCollector** out) override;
    ZUtils::Result getInput(uint32_t id, uint32_t slot, ZScene::Node** sourceNode, uint32_t* sourceId,
                            uint32_t* sourceSlot) override;
    ZUtils::Result setInput(uint32_t id, uint32_t slot, ZScene::Node* sourceNode, uint32_t sourceId,
                            uint32_t sourceSlot) override;
    void update(ZScene::UpdateContext* context, ZScene::UpdateState& state, uint32_t flags) override;
    ZUtils::Result getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix) override;
    void activate() override {}
    void deactivate() override {}
    void invalidate() override {}
    void requestUpdate() override;

    // Cloneable
    ZUtils::Result clone(ZScene::CloneContext* context, ZUtils::Unknown** copy) override;

    // Hands the pointer's state to the root: motion first, then each button's press,
    // release and (when it went up less than kClickDistance from where it went down)
    // click. `position` is in UI pixels.
    void routePointer(const ZMath::Vec2<float>& position, bool primaryDown, bool secondaryDown);
    // The layers drawn this frame, lowest first, and the controls of one of them.
    std::vector<uint32_t> drawLayers() const;
    std::vector<UIControl*> drawList(uint32_t layer) const;
    const ZMath::Matrix4f& projection() const { return mProjection; }

private:
    ZUtils::Result initialise();
    void routeButton(int32_t button, const ZMath::Vec2<float>& position, bool down);

    ZUtils::Ptr<ZScene::Font> mFonts[3];
    ZUtils::Ptr<RootControlImpl> mRoot;
    ZMath::Vec2<float> mLastPointer{0.0f, 0.0f};
    ZMath::Vec2<float> mPressPoint[2] = {{0.0f, 0.0f}, {0.0f, 0.0f}};
    bool mButtonDown[2] = {false, false};
    bool mLayoutRequested = false;
    std::map<uint32_t, std::vector<ZUtils::Ptr<UIControl>>> mDrawLists;
    ZMath::Matrix4f mProjection = ZMath::Matrix4f::identity;
    ZUtils::Ptr<FocusReceiver> mFocus;
    std::vector<std::pair<const void*, ZMath::Box2f>> mKeptOff;
    ZUtils::Ptr<HVRenderHelper> mRenderHelper;
    ZScene::ContainerEntry* mEntry = nullptr;
    // Not counted: the container holds the node.
    ZScene::Container* mContainer = nullptr;
};

} // namespace HV
