/*
 * Draws the UI in two steps and feeds it the mouse. scheduleRender sizes and lays out the root,
 * then starts its draw, during which controls join the per-layer lists through addToDrawList;
 * render later draws one of those lists in UI pixels. update polls the cursor, and routePointer
 * turns differences from the last poll into moves, presses, releases and clicks on the root. The
 * root and the fonts are made on demand by getRootControl; until that has succeeded, scheduling
 * and pointer routing do nothing.
 */
#include "UIManagerImpl.h"

#include <math.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>

#include "misc/ScreenOverlays.h"
#include "uihelp/UIAttributeAccess.h"
#include "zdraw/Renderer.h"
#include "zdraw/Resources.h"
#include "zdrawstates/States.h"
#include "zrender/BackBufferExtent.h"
#include "zrender/RenderContext.h"
#include "zscene/SceneContext.h"
#include "zscene/Screen.h"
#include "zscenetools/FontCreator.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

ZUtils::LogCategory sCategory(kUICategory);

constexpr ZUtils::Result kNotSupported = ZUtils::resultCode(0x80000001);

// The UI's font: on this platform the system's sans-serif TrueType font stands in for
// "arial.ttf" of the system fonts folder.
const std::string kFontFile = Z_UI_FONT_FILE;
constexpr const char* kFontFamily = "arial";
constexpr uint32_t kFontTextureSize = 256;
// Latin-1 and the general punctuation block.
constexpr ZScene::CodePointRange kFontRanges[] = {{0, 255}, {8192, 8303}, {0, 0}};

bool isFolder(const std::string& path)
{
    struct stat status;
    // A path that stat cannot read counts as no folder, just like one that names a plain file.
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The back buffer's extent; false without one.
bool backBufferExtent(ZDraw::Renderer* device, float& width, float& height)
{
    int32_t w = 0, h = 0;
    // On failure the caller's width and height are left as they were.
    if (ZUtils::failed(ZRender::backBufferExtent(device, w, h)))
        return false;
    width = float(w);
    height = float(h);
    return true;
}

} // namespace

UIManagerImpl::UIManagerImpl() : mRenderHelper(kHVRenderHelperClass) {}

UIManagerImpl::~UIManagerImpl() = default;

// Runs from getRootControl as long as there is no root. The root is made last, so a failed folder
// check leaves mRoot null and the next getRootControl tries again. A font that cannot be created
// does not fail the call.
ZUtils::Result UIManagerImpl::initialise()
{
    // Makes the first scheduled pass lay out the new root.
    mLayoutRequested = true;
    // Cuts the file name off: "/fonts/sans.ttf" gives "/fonts".
    const std::string folder = kFontFile.substr(0, kFontFile.rfind('/'));
    if (!isFolder(folder))
        return ZUtils::raiseError(ZUtils::kFailure, "Could not get font path", sCategory.id());
    ZScene::CFontCreator creator;
    for (ZUtils::Ptr<ZScene::Font>& font : mFonts) {
        font = nullptr;
        if (creator)
            creator->createFont(kFontFile.c_str(), kFontFamily, font.put(), kFontTextureSize, 1, 1, kFontRanges);
    }
    mRoot = ZUtils::make<RootControlImpl>();
    return ZUtils::kSuccess;
}

// The caller receives a reference of its own, while mRoot keeps the manager's. When initialise
// fails, its result is passed on and *out is not written.
ZUtils::Result UIManagerImpl::getRootControl(UIControlContainer** out)
{
    if (!mRoot) {
        ZUtils::Result result = initialise();
        if (ZUtils::failed(result))
            return result;
    }
    *out = ZUtils::Ptr<UIControlContainer>(mRoot.get()).detach();
    return ZUtils::kSuccess;
}

// Valid indices are 0 to 2. A higher one gives null but still reports success, so callers must
// test the pointer. This call does not create the fonts: before getRootControl has succeeded, the
// result is null.
ZUtils::Result UIManagerImpl::getFont(uint32_t index, ZScene::Font** out)
{
    *out = index < 3 ? ZUtils::Ptr<ZScene::Font>(mFonts[index]).detach() : nullptr;
    return ZUtils::kSuccess;
}

ZUtils::Result UIManagerImpl::getPointerPosition(ZMath::Vec2<float>& out)
{
    out = mLastPointer;
    return ZUtils::kSuccess;
}

// Lists a control once per layer, in the order of first arrival, which is also the order render
// draws them in. The manager queues itself only when a layer is new: three controls on layer 5
// share one list and one queued renderable.
ZUtils::Result UIManagerImpl::addToDrawList(ZRender::RenderContext* context, ZDraw::Renderer*, ZRender::ShaderProfile*,
                                            ZUtils::Unknown* extra, uint32_t, UIControl* control, uint32_t layer)
{
    auto found = mDrawLists.find(layer);
    // Must be read before the operator[] below, which creates the missing entry and would make
    // each layer look old.
    const bool isNew = found == mDrawLists.end();
    std::vector<ZUtils::Ptr<UIControl>>& list = mDrawLists[layer];
    bool listed = false;
    for (const ZUtils::Ptr<UIControl>& entry : list)
        listed = listed || entry.get() == control;
    if (!listed)
        list.emplace_back(control);
    if (isNew && context)
        context->queueRenderable(this, layer, 0, extra, 0, 0);
    return ZUtils::kSuccess;
}

// The old receiver loses the focus before the new one gains it. Null just clears the focus, and
// setting the current receiver again sends it no loss first.
ZUtils::Result UIManagerImpl::setFocus(FocusReceiver* receiver)
{
    if (mFocus && mFocus.get() != receiver)
        mFocus->setFocused(false);
    mFocus = receiver;
    if (mFocus)
        mFocus->setFocused(true);
    return ZUtils::kSuccess;
}

// Keeps at most one box per owner: the old one goes before the new one is added, and a null box
// only removes. The owner pointer serves as a key and is not dereferenced here.
void UIManagerImpl::keepLabelsOff(const void* owner, const ZMath::Box2f* box)
{
    std::erase_if(mKeptOff, [owner](const auto& entry) { return entry.first == owner; });
    if (box)
        mKeptOff.emplace_back(owner, *box);
}

bool UIManagerImpl::isKeptOff(const ZMath::Box2f& box)
{
    return std::any_of(mKeptOff.begin(), mKeptOff.end(), [&box](const auto& entry) {
        const ZMath::Box2f& kept = entry.second;
        // The comparisons are strict, so boxes that merely share an edge do not overlap: a kept
        // box from x 0 to 10 does not block one from 10 to 20.
        return kept.min.x < box.max.x && box.min.x < kept.max.x && kept.min.y < box.max.y && box.min.y < kept.max.y;
    });
}

ZUtils::Result UIManagerImpl::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                             ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags)
{
    // These checks come before the lists are cleared, so a pass with another profile leaves the
    // main pass's lists intact for render.
    if (!profile || !mRenderHelper || !mRenderHelper->isMainProfile(profile) || !mRoot)
        return ZUtils::kFalse;
    float width = 0.0f, height = 0.0f;
    if (!backBufferExtent(device, width, height))
        return ZUtils::kFalse;
    const ZMath::Vec2<float> size = getUIVec2f(static_cast<UIControl*>(mRoot.get()), UIAttrSize);
    // The new size has to reach the root before doLayout below, which would otherwise work with
    // the old extent.
    if (size.x != width || size.y != height)
        setUIVec2f(static_cast<UIControl*>(mRoot.get()), UIAttrSize, ZMath::Vec2<float>(width, height));
    // Emptying the map makes each layer new again, and that is what makes addToDrawList queue the
    // manager for this pass. With the old entries left in, nothing would be queued.
    mDrawLists.clear();
    if (mLayoutRequested) {
        mRoot->doLayout();
        mLayoutRequested = false;
    }
    // A UI point (x, y) lands at (2x / w - 1, 1 - 2y / h).
    mProjection = ZMath::Matrix4f::identity;
    // At 800 by 600, the point (0, 0) lands at (-1, 1) and (800, 600) at (1, -1). The y scale is
    // negative because UI y grows downwards.
    mProjection[0].x = 2.0f / width;
    mProjection[1].y = -2.0f / height;
    mProjection[3] = ZMath::Vec4f(-1.0f, 1.0f, 0.0f, 1.0f);
    mRoot->draw(context, device, profile, extra, flags);
    return ZUtils::kSuccess;
}

ZUtils::Result UIManagerImpl::render(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                     ZRender::ShaderProfile* profile, uint32_t phase, ZUtils::Unknown* extra)
{
    auto found = mDrawLists.find(phase);
    if (found == mDrawLists.end())
        return ZUtils::kSuccess;
    // The five states changed below are saved here and put back after the loop, so that what is
    // drawn next finds the device as it was.
    ZMath::Matrix4f world, view, projection;
    bool depthTest = false, depthWrite = false;
    device->getState(ZDraw::StateWorldMatrix, 0, world);
    device->getState(ZDraw::StateViewMatrix, 0, view);
    device->getState(ZDraw::StateProjectionMatrix, 0, projection);
    device->getState(ZDraw::StateDepthTest, 0, depthTest);
    device->getState(ZDraw::StateDepthWrite, 0, depthWrite);
    device->setState(ZDraw::StateWorldMatrix, 0, ZMath::Matrix4f::identity);
    device->setState(ZDraw::StateViewMatrix, 0, ZMath::Matrix4f::identity);
    // Without depth testing the controls cover the scene, and later controls in the list cover
    // earlier ones.
    device->setState(ZDraw::StateDepthTest, 0, false);
    device->setState(ZDraw::StateDepthWrite, 0, false);
    device->setState(ZDraw::StateProjectionMatrix, 0, mProjection);
    // A copy, so a control that changes mDrawLists while rendering cannot disturb the loop; the
    // copied pointers also keep the controls alive until it ends.
    const std::vector<ZUtils::Ptr<UIControl>> controls = found->second;
    for (const ZUtils::Ptr<UIControl>& control : controls)
        control->render(context, device, profile, phase, extra);
    device->setState(ZDraw::StateWorldMatrix, 0, world);
    device->setState(ZDraw::StateViewMatrix, 0, view);
    device->setState(ZDraw::StateProjectionMatrix, 0, projection);
    device->setState(ZDraw::StateDepthTest, 0, depthTest);
    device->setState(ZDraw::StateDepthWrite, 0, depthWrite);
    return ZUtils::kSuccess;
}

void UIManagerImpl::update(ZScene::UpdateContext*, ZScene::UpdateState& state, uint32_t)
{
    state.hasBox = false;
    // Set before the early return below, so polling goes on after an update that found no cursor,
    // screen or renderer.
    state.wantsUpdate = true;
    ZUtils::Ptr<MouseCursor> cursor(kMouseCursorClass);
    ZScene::CScreen screen;
    ZUtils::Ptr<ZDraw::Renderer> device;
    ZUtils::Ptr<ZScene::SceneContext> sceneContext;
    float position[2] = {0.0f, 0.0f};
    float width = 0.0f, height = 0.0f, sceneWidth = 0.0f, sceneHeight = 0.0f;
    if (!cursor || !screen || ZUtils::failed(screen->getRenderer(device.put())) || !device ||
        ZUtils::failed(cursor->getPosition(position)) || !backBufferExtent(device.get(), width, height) ||
        ZUtils::failed(screen->getSceneContext(sceneContext.put())) || !sceneContext ||
        ZUtils::failed(sceneContext->getExtent(sceneWidth, sceneHeight)) || sceneWidth <= 0.0f || sceneHeight <= 0.0f)
        return;
    // Scene y grows upwards and UI y downwards, hence the flip. With a 4 by 3 scene extent on an
    // 800 by 600 back buffer, the cursor at (1, 0.75) becomes pixel (200, 450). The checks above
    // keep both divisors positive.
    const ZMath::Vec2<float> pixels(position[0] / sceneWidth * width, height - position[1] / sceneHeight * height);
    routePointer(pixels, cursor->getPrimaryButton(), cursor->getSecondaryButton());
}

void UIManagerImpl::routePointer(const ZMath::Vec2<float>& position, bool primaryDown, bool secondaryDown)
{
    if (!mRoot)
        return;
    if (position.x != mLastPointer.x || position.y != mLastPointer.y) {
        const ZMath::Vec2<float> previous = mLastPointer;
        // Stored before the root is told, so a handler that calls getPointerPosition already gets
        // the new position.
        mLastPointer = position;
        mRoot->pointerMoved(previous, position);
    }
    routeButton(0, position, primaryDown);
    routeButton(1, position, secondaryDown);
}

// Reacts to changes only: a button held over many updates gives one press, and nothing more until
// it goes up. `button` indexes two-element arrays, so it must be 0 or 1.
void UIManagerImpl::routeButton(int32_t button, const ZMath::Vec2<float>& position, bool down)
{
    if (down && !mButtonDown[button]) {
        mButtonDown[button] = true;
        mPressPoint[button] = position;
        mRoot->pointerPressed(position, button);
    } else if (!down && mButtonDown[button]) {
        mButtonDown[button] = false;
        mRoot->pointerReleased(position, button);
        const float dx = position.x - mPressPoint[button].x, dy = position.y - mPressPoint[button].y;
        // The click follows the release and depends only on the two end points, not on the path
        // between. Down at (10, 10) and up at (12, 11) is about 2.24 apart and clicks; up at (13,
        // 10) is exactly 3 and does not.
        if (sqrtf(dx * dx + dy * dy) < kClickDistance)
            mRoot->pointerClicked(position, button);
    }
}

std::vector<uint32_t> UIManagerImpl::drawLayers() const
{
    std::vector<uint32_t> layers;
    // The map iterates in key order, which yields the layers lowest first.
    for (const auto& [layer, controls] : mDrawLists)
        layers.push_back(layer);
    return layers;
}

// The returned pointers carry no reference of their own; the list's references last until
// scheduleRender next clears the lists. An unknown layer gives an empty vector.
std::vector<UIControl*> UIManagerImpl::drawList(uint32_t layer) const
{
    std::vector<UIControl*> controls;
    auto found = mDrawLists.find(layer);
    if (found != mDrawLists.end())
        for (const ZUtils::Ptr<UIControl>& control : found->second)
            controls.push_back(control.get());
    return controls;
}

// The node offers no inputs, so this and the two calls below refuse without touching their out
// parameters.
ZUtils::Result UIManagerImpl::getInputs(ZUtils::SymbolPlusSlotCollector**)
{
    return kNotSupported;
}

ZUtils::Result UIManagerImpl::getInput(uint32_t, uint32_t, ZScene::Node**, uint32_t*, uint32_t*)
{
    return kNotSupported;
}

ZUtils::Result UIManagerImpl::setInput(uint32_t, uint32_t, ZScene::Node*, uint32_t, uint32_t)
{
    return kNotSupported;
}

ZUtils::Result UIManagerImpl::getBoundingBox(ZMath::Box3f&, ZMath::Matrix4f&)
{
    return kNotSupported;
}

void UIManagerImpl::requestUpdate()
{
    // mContainer is null until the node has been put into a container, and then there is nobody to
    // notify.
    if (mContainer)
        mContainer->updateNode(this);
}

ZUtils::Result UIManagerImpl::clone(ZScene::CloneContext*, ZUtils::Unknown**)
{
    return kNotSupported;
}

} // namespace HV
