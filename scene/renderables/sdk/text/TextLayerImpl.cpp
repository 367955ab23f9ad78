// The text layer: its fields and their invalidation, the layout with the font or the
// stroke font, queueing and drawing clipped to the rectangle, ray tests and the
// stored form.
#include "TextLayerImpl.h"

#include <float.h>

#include <algorithm>

#include "StoredReference.h"
#include "zdrawstates/States.h"
#include "zio/StoredText.h"
#include "zio/StoredVersion.h"
#include "zrender/Texture.h"
#include "zscene/Intersection.h"
#include "zscenerenderables/StringMarkers.h"
#include "zscenerenderables/StrokeFont.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

// The UI shader's alpha-blending mode.
constexpr uint32_t kAlphaBlending = 1;
// Drawing may fail with this code while the device is busy; the text is then rebuilt.
constexpr ZUtils::Result kDrawRetry = ZUtils::resultCode(0x80040303);
// The same difference as StrokeGlyphs::height in the layout. The two must stay equal, or scale()
// reports another size than the one the stroke text was laid out with.
constexpr float kStrokeFontHeight = StrokeFont::kAscent - StrokeFont::kDescent;

} // namespace

TextLayerImpl::TextLayerImpl(ZUtils::Unknown* outer) : LayerBase(outer) {}

// Layer units per font unit, computed as layoutWith does: a point size of 12 with a font height of
// 48 gives 0.25. Without a font the stroke font's height is used.
float TextLayerImpl::scale() const
{
    return mStyle.pointSize / (mFont ? mFont->getHeight() : kStrokeFontHeight);
}

// The fields are handed over by address under the same ids that their setters pass to report.
void TextLayerImpl::declareAttributes()
{
    declareLayerAttributes();
    declareBoolAttribute(&mIntersectable, kAttrIntersectable, 0);
    declareBoolAttribute(&mCameraAligned, kAttrCameraAligned, 0);
    declareVec2fAttribute(&mScroll, kAttrScrollOffset, 0);
}

// Marks the layout only; the next scheduleRender with a device rebuilds it. The measured content
// size is kept, unlike in invalidateLayout.
ZUtils::Result TextLayerImpl::attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute)
{
    mLayoutNeeded = true;
    return LayerBase::attributeChanged(id, slot, attribute);
}

// A content size of (0, 0) stands for "not measured", which getTextExtent and placeFrame test for.
// It is reset before the container is told, so that a container asking for the extent in reply
// gets a fresh measurement instead of the old one.
void TextLayerImpl::invalidateLayout()
{
    markModified(layer());
    mLayoutNeeded = true;
    mLayout.contentSize = {0.0f, 0.0f};
    if (mContainer)
        mContainer->onChildChanged(layer(), 1, mEntry);
}

// Fields.

ZUtils::Result TextLayerImpl::setExtent(const ZMath::Vec2<float>& extent)
{
    // Zero means automatic, so it is exempt from the warning. A smaller extent is only warned
    // about and still goes to the base class.
    if ((extent.x != 0.0f && extent.x < mStyle.pointSize) || (extent.y != 0.0f && extent.y < mStyle.pointSize))
        Z_LOG_WARNING("scene", "TextLayer extent is smaller than 1 character");
    // Each axis is automatic on its own: an extent of (200, 0) keeps the width at 200 and lets the
    // layout fill in the height from the number of lines.
    if (extent.x == 0.0f)
        mStyle.autoWidth = true;
    if (extent.y == 0.0f)
        mStyle.autoHeight = true;
    return LayerBase::setExtent(extent);
}

// The phase must also reach the shader class, which holds its own copy once a shader exists.
// Before that, ensureShader passes on the stored value.
ZUtils::Result TextLayerImpl::setPhase(uint32_t phase, uint32_t sortKey)
{
    mPhase = phase;
    mSortKey = sortKey;
    drawInLayerPhase();
    return ZUtils::kSuccess;
}

void TextLayerImpl::drawInLayerPhase()
{
    ZUtils::Ptr<ZRender::ShaderClass> shaderClass;
    ZUtils::Ptr<ZRender::SinglePhaseShaderClass> singlePhase;
    // Does nothing without a shader, or when its class does not offer the single-phase interface.
    if (mShader && ZUtils::succeeded(mShader->getShaderClass(shaderClass.put())) && shaderClass &&
        ZUtils::succeeded(singlePhase.query(shaderClass.get())))
        singlePhase->setPhase(mPhase);
}

// Null is taken as the empty text. Even an equal text is laid out again, since nothing is compared
// here.
ZUtils::Result TextLayerImpl::setText(const char* utf8)
{
    mText = ZUtils::String(utf8 ? utf8 : "");
    invalidateLayout();
    return ZUtils::kSuccess;
}

// The caller receives its own reference. Without a font the call still succeeds and *out keeps
// what it held, so it has to be initialised beforehand.
ZUtils::Result TextLayerImpl::getFont(Font** out)
{
    if (mFont)
        *out = ZUtils::Ptr<Font>(mFont).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result TextLayerImpl::setFont(Font* font)
{
    if (font == mFont.get())
        return ZUtils::kSuccess;
    mFont = font;
    // An existing shader must get the new font's texture, because the new quads carry that font's
    // image coordinates. If there is no shader yet, ensureShader sets the texture when it creates
    // one.
    if (mFont && mShader) {
        ZUtils::Ptr<ZRender::Texture> texture;
        mFont->getTexture(texture.put());
        mShader->setTexture(texture.get());
    }
    invalidateLayout();
    return ZUtils::kSuccess;
}

ZUtils::Result TextLayerImpl::getColor(ZMath::Vec4f& out)
{
    out = ZMath::Vec4f(mColor);
    return ZUtils::kSuccess;
}

ZUtils::Result TextLayerImpl::setColor(const ZMath::Vec4f& color)
{
    ZMath::Color4b converted(color);
    // Compared after conversion to four bytes, so a change too small to alter a byte costs
    // nothing. A real change needs a rebuild because the colour is written into the vertices.
    if (converted.value() != mColor.value()) {
        mColor = converted;
        invalidateLayout();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result TextLayerImpl::setCameraAligned(bool aligned)
{
    if (aligned == mCameraAligned)
        return ZUtils::kSuccess;
    mCameraAligned = aligned;
    return report(kAttrCameraAligned);
}

ZUtils::Result TextLayerImpl::setIntersectable(bool intersectable)
{
    if (intersectable == mIntersectable)
        return ZUtils::kSuccess;
    mIntersectable = intersectable;
    return report(kAttrIntersectable);
}

// Measures on demand without a device, so it works before anything was drawn. The result includes
// the margins on both sides.
ZUtils::Result TextLayerImpl::getTextExtent(ZMath::Vec2<float>& out)
{
    if (mLayout.contentSize.x == 0.0f && mLayout.contentSize.y == 0.0f)
        runLayout(nullptr);
    out = mLayout.contentSize;
    return ZUtils::kSuccess;
}

ZUtils::Result TextLayerImpl::setWrapping(float width)
{
    mStyle.wrapping = width;
    invalidateLayout();
    return ZUtils::kSuccess;
}

ZUtils::Result TextLayerImpl::getScroll(ZMath::Vec2<float>& out)
{
    out = mScroll;
    return ZUtils::kSuccess;
}

ZUtils::Result TextLayerImpl::setScroll(const ZMath::Vec2<float>& offset)
{
    // The limit is the layer's extent, not the size of the text: with an extent of 100 by 40, an
    // offset of (150, -5) becomes (100, 0). A negative extent counts as 0, since std::clamp needs
    // its bounds in order.
    const ZMath::Vec2<float>& extent = mFrame.placement.extent;
    ZMath::Vec2<float> clamped(std::clamp(offset.x, 0.0f, std::max(extent.x, 0.0f)),
                               std::clamp(offset.y, 0.0f, std::max(extent.y, 0.0f)));
    // Compared after clamping, so pushing further against a limit returns kFalse and reports
    // nothing.
    if (clamped.x == mScroll.x && clamped.y == mScroll.y)
        return ZUtils::kFalse;
    mScroll = clamped;
    report(kAttrScrollOffset);
    return ZUtils::kSuccess;
}

// Creates the shader on first use. The member is set only once the local shader is fully set up,
// so a failure leaves it null and the next call tries again.
ZUtils::Result TextLayerImpl::ensureShader()
{
    if (mShader)
        return ZUtils::kSuccess;
    ZRender::CUIShader shader;
    ZUtils::Ptr<ZRender::ShaderClass> shaderClass(ZRender::CFixedFunctionClass::kCLSID);
    if (!shader || !shaderClass)
        return ZUtils::lastError();
    shader->setShaderClass(shaderClass.get());
    if (mFont) {
        ZUtils::Ptr<ZRender::Texture> texture;
        mFont->getTexture(texture.put());
        shader->setTexture(texture.get());
    }
    shader->setMode(kAlphaBlending);
    mShader = std::move(shader);
    // Has to follow the move, because drawInLayerPhase works on the member and would find nothing
    // before it.
    drawInLayerPhase();
    return ZUtils::kSuccess;
}

// Creates the shader if needed, so a caller can have it before the first draw. The caller gets its
// own reference.
ZUtils::Result TextLayerImpl::getShader(ZRender::UIShader** out)
{
    ZUtils::Result result = ensureShader();
    if (ZUtils::failed(result))
        return result;
    *out = ZUtils::Ptr<ZRender::UIShader>(mShader).detach();
    return ZUtils::kSuccess;
}

// Layout.

void TextLayerImpl::runLayout(ZDraw::Renderer* device)
{
    // The markers are replaced in a copy at each layout. mText keeps them, so getText and the
    // stored form still show the text as it was set.
    ZUtils::String text = replaceStringMarkers(mText.utf8());
    // The placement is passed for writing: on an automatic axis the layout stores the measured
    // size as its extent. Without a device only lines and sizes are computed, and mLayoutNeeded
    // stays as it was so that the vertices are still built later.
    bool laidOut =
        mFont ? mLayout.layout(*mFont, text.utf8(), mStyle, mFrame.placement, device != nullptr)
              : mLayout.layout(StrokeFont::instance(), text.utf8(), mStyle, mFrame.placement, device != nullptr);
    if (!laidOut) {
        Z_LOG_WARNING("scene", "TextLayer with text %s won't render due to invalid extent", mText.utf8());
        return;
    }
    // Follows the layout because the frame's rectangle depends on the extent that the layout may
    // just have changed.
    mFrame.update(mInput, mCameraAligned, true);
    if (!device)
        return;
    if (mLayout.truncated)
        Z_LOG_WARNING("scene", "TextLayer with text %s is cut short: more than %zu vertices", mText.utf8(),
                      TextLayout::kMaxVertices);
    mDrawing.build(device, mLayout, mFont.get() != nullptr, mColor);
}

// An unmeasured text is laid out first, as an automatic extent is known only afterwards. The later
// update covers the case where the size was already known and only the input moved.
void TextLayerImpl::placeFrame()
{
    if (mLayout.contentSize.x == 0.0f && mLayout.contentSize.y == 0.0f)
        runLayout(nullptr);
    mFrame.update(mInput, mCameraAligned, true);
}

// Drawing.

ZUtils::Result TextLayerImpl::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                             ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags)
{
    if (mText.empty())
        return ZUtils::kFalse;
    // Anything but kSuccess from the base class ends the call before shader and layout work, so a
    // layer that is not queued keeps its pending layout for later.
    ZUtils::Result queued = LayerBase::scheduleRender(context, device, profile, extra, flags);
    if (queued != ZUtils::kSuccess)
        return queued;
    ensureShader();
    if (mLayoutNeeded) {
        // The only place that lays out with a device, and so the only one that fills the draw
        // resources that render uses.
        runLayout(device);
        mLayoutNeeded = false;
    }
    return ZUtils::kSuccess;
}

ZMath::Matrix4f TextLayerImpl::drawMatrix(ZDraw::Renderer* device) const
{
    // Only a layer placed by a world node is turned; otherwise the world matrix is used as it is.
    if (!mCameraAligned || !followsWorldNode(mInput))
        return mFrame.world;
    // Undo the view's rotation so that the text faces the viewer.
    ZMath::Matrix4f view = ZMath::Matrix4f::identity;
    device->getState(ZDraw::StateViewMatrix, 0, view);
    // Clearing the fourth column and replacing the translation row leaves the view's upper 3x3
    // part. With the translation kept, its inverse would also move the text instead of only
    // turning it.
    for (unsigned int row = 0; row < 3; ++row)
        view[row].w = 0.0f;
    view[3] = ZMath::Vec4f(0.0f, 0.0f, 0.0f, 1.0f);
    ZMath::Matrix4f unturn, matrix;
    unturn.invertAffine(view);
    matrix.product(unturn, mFrame.world);
    return matrix;
}

bool TextLayerImpl::clipToRectangle(ZDraw::Renderer* device, ZDraw::RenderTarget* target)
{
    ZMath::Matrix4f toClip;
    ZDraw::Viewport viewport;
    // The combined matrix is read from the device, so the caller must have set the world matrix,
    // without scrolling, before this call.
    if (!target || ZUtils::failed(device->getState(ZDraw::StateWorldViewAdjProjectionMatrix, 0, toClip)) ||
        ZUtils::failed(target->getViewport(viewport)))
        return false;
    const LayerRectangle& r = mFrame.rectangle;
    // Starts with an inverted, empty box that the four corners widen. All corners are needed
    // because a rotated rectangle has its extremes at any of them; the scissor is the upright box
    // around it.
    float left = FLT_MAX, right = -FLT_MAX, bottom = FLT_MAX, top = -FLT_MAX;
    for (const ZMath::Vec4f& corner : {ZMath::Vec4f(r.x0, r.y0, 0.0f, 1.0f), ZMath::Vec4f(r.x1, r.y0, 0.0f, 1.0f),
                                       ZMath::Vec4f(r.x1, r.y1, 0.0f, 1.0f), ZMath::Vec4f(r.x0, r.y1, 0.0f, 1.0f)}) {
        ZMath::Vec4f clip = corner * toClip;
        // Such a corner has no finite screen position, so the text is drawn unclipped instead of
        // dividing by zero.
        if (clip.w == 0.0f)
            return false;
        float x = clip.x / clip.w, y = clip.y / clip.w;
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    // From [-1, 1] to the viewport, y downwards from the top edge.
    float x0 = viewport.x + (left + 1.0f) * 0.5f * viewport.width;
    // With a viewport at 0 and 800 wide, left = -0.5 and right = 0.5 give x0 = 200 and x1 = 600.
    // With a height of 600, top = 0.5 gives y0 = 150: y is flipped, so the top edge yields the
    // smaller value.
    float x1 = viewport.x + (right + 1.0f) * 0.5f * viewport.width;
    float y0 = viewport.y + (1.0f - top) * 0.5f * viewport.height;
    float y1 = viewport.y + (1.0f - bottom) * 0.5f * viewport.height;
    target->setScissor(ZDraw::Viewport{x0, y0, x1 - x0, y1 - y0});
    return true;
}

bool TextLayerImpl::fontTextureCanShow() const
{
    ZUtils::Ptr<ZRender::Texture> texture;
    ZUtils::Ptr<ZRender::MipMapTexture> levels;
    // Every case in which the loading state cannot be asked for counts as showable; only a
    // mipmapped texture that reports no loaded level holds the text back.
    if (!mFont || ZUtils::failed(mFont->getTexture(texture.put())) || !texture ||
        ZUtils::failed(levels.query(texture.get())))
        return true;
    return levels->getLoadedLevel() != ZRender::kNoLevelLoaded;
}

ZUtils::Result TextLayerImpl::render(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                     ZRender::ShaderProfile* profile, uint32_t phase, ZUtils::Unknown*)
{
    if (!mDrawing.model() || !mShader)
        return ZUtils::kFalse;
    ZMath::Matrix4f matrix = drawMatrix(device);
    ZUtils::Ptr<ZDraw::Shader> drawShader;
    // beginPhase takes the state by address and may exchange it, so ownership is given up before
    // the call and taken back right after with whatever pointer it left.
    ZUtils::Unknown* state = mShaderState.detach();
    bool rebuilt = false;
    ZUtils::Result result = mShader->beginPhase(context, device, profile, phase, drawShader.put(), &state, rebuilt);
    mShaderState.attach(state);
    // The shader's phase has asked for the font's texture, which starts its load.
    if (result == ZUtils::kSuccess && drawShader && fontTextureCanShow()) {
        device->setState(ZDraw::StateWorldMatrix, 0, matrix);
        ZUtils::ErrorSuppression quiet(kDrawRetry);
        ZUtils::Ptr<ZDraw::RenderTarget> target;
        ZDraw::Viewport savedScissor;
        bool clipped = false;
        // Clipping applies only to layers without a world node, and only if the current scissor
        // could be read, since it has to be restored afterwards.
        if (!followsWorldNode(mInput) && ZUtils::succeeded(device->getRenderTarget(target.put())) && target &&
            ZUtils::succeeded(target->getScissor(savedScissor)))
            clipped = clipToRectangle(device, target.get());
        if (mScroll.x != 0.0f || mScroll.y != 0.0f) {
            ZMath::Matrix4f scrolled, shift = ZMath::Matrix4f::identity;
            // Set after the clip rectangle was computed, so the rectangle stays in place while the
            // text moves beneath it. Layer y points up, so a positive y scroll raises the text and
            // brings later lines into view.
            shift[3] = ZMath::Vec4f(-mScroll.x, mScroll.y, 0.0f, 1.0f);
            scrolled.product(matrix, shift);
            device->setState(ZDraw::StateWorldMatrix, 0, scrolled);
        }
        // Any failure asks for new draw resources at the next scheduleRender, not only the retry
        // code.
        if (ZUtils::failed(drawShader->renderModel(mDrawing.model(), 0)))
            mLayoutNeeded = true;
        if (clipped)
            target->setScissor(savedScissor);
    }
    // Runs even when nothing was drawn or beginPhase failed. In that case the earlier failure is
    // the one returned.
    ZUtils::Result ended = mShader->endPhase(context, device, profile, phase, mShaderState.get());
    return ZUtils::failed(result) ? result : ended;
}

ZUtils::Result TextLayerImpl::intersect(const ZMath::Rayf& ray, uint32_t, IntersectionFilter*, Intersection** out)
{
    return mIntersectable ? mFrame.hit(ray, layer(), out) : ZUtils::kFalse;
}

// Stored form.

ZUtils::Result TextLayerImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version > kVersion)
        return ZUtils::kFailure;
    // The codec gets the fields by address, past the setters, so the derived state is brought up
    // to date in onLoaded. The automatic-size flags are not coded; onLoaded sets them from zero
    // extents.
    LayerPlacement& placement = mFrame.placement;
    ZUtils::Result result;
    if (ZUtils::failed(result = persistAttributes(codec, "attrs")) ||
        ZUtils::failed(result = mInput.persist(codec, "parent")) ||
        ZUtils::failed(result = codeStoredReference(codec, "font", mFont)) ||
        ZUtils::failed(result = codec->codeVec2f("position", &placement.position)) ||
        ZUtils::failed(result = codec->codeVec2f("extent", &placement.extent)) ||
        ZUtils::failed(result = codec->codeVec2f("origin", &placement.origin)) ||
        ZUtils::failed(result = codec->codeFloat("angle", &placement.angle)) ||
        ZUtils::failed(result = codec->codeUInt32("phase", &mPhase)) ||
        ZUtils::failed(result = ZIO::codeTextGroup(codec, "text", mText)) ||
        ZUtils::failed(result = codec->codeFloat("pointSize", &mStyle.pointSize)) ||
        ZUtils::failed(result = codec->codeFloat("lineSpacing", &mStyle.lineSpacing)) ||
        ZUtils::failed(result = codec->codeFloat("margin", &mStyle.margin)) ||
        ZUtils::failed(result = codec->codeUInt8("justification", &mStyle.justification)) ||
        ZUtils::failed(result = codec->codeColor4b("color", &mColor)) ||
        ZUtils::failed(result = codec->codeBool("visible", &mVisible)) ||
        ZUtils::failed(result = codec->codeBool("cameraAligned", &mCameraAligned)) ||
        ZUtils::failed(result = codec->codeBool("intersectable", &mIntersectable)))
        return result;
    // Fields added by later versions are coded only from that version on. Older data leaves them
    // at the values the object already has, and a further field needs a new kVersion and its own
    // check.
    if (version >= 2 && (ZUtils::failed(result = codec->codeFloat("wrapping", &mStyle.wrapping)) ||
                         ZUtils::failed(result = codec->codeVec2f("scroll", &mScroll))))
        return result;
    if (version >= 3) {
        // Stored as a size_t but kept in 32 bits, hence the local. It starts with the current
        // value so that the same call serves for writing.
        size_t sortKey = mSortKey;
        if (ZUtils::failed(result = codec->codeSizeT("sortKey", &sortKey)))
            return result;
        mSortKey = static_cast<uint32_t>(sortKey);
    }
    return ZUtils::kSuccess;
}

ZUtils::Result TextLayerImpl::onLoaded()
{
    if (mFrame.placement.extent.x == 0.0f)
        mStyle.autoWidth = true;
    if (mFrame.placement.extent.y == 0.0f)
        mStyle.autoHeight = true;
    repairStoredLayerPhase(mPhase, mSortKey);
    applyPendingGenerators();
    // Loading wrote the fields directly, so the pending layout and the "not measured" size are set
    // here by hand, as invalidateLayout would do.
    mLayoutNeeded = true;
    mLayout.contentSize = {0.0f, 0.0f};
    return ZUtils::kSuccess;
}

} // namespace ZScene
