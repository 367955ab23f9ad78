// The text layer class ("ZScene::CTextLayer"); stored form version 3.
#pragma once

#include <stdint.h>

#include "LayerBase.h"
#include "TextDrawing.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zmath/Color.h"
#include "zrender/ShaderInstances.h"
#include "zscenerenderables/TextLayer.h"
#include "zscenerenderables/TextLayout.h"
#include "zutils/Implement.h"
#include "zutils/String.h"

namespace ZScene {

class TextLayerImpl final
    : public LayerBase<
          ZUtils::ImplementAggregatable<TextLayer, Cloneable, ZShell::AttributeProvider, ZShell::AttributeOwner,
                                        ZRender::Renderable, Intersectable, ZIO::Persistent>> {
public:
    static constexpr uint32_t kVersion = 3;

    explicit TextLayerImpl(ZUtils::Unknown* outer);

    // Layer
    ZUtils::Result setExtent(const ZMath::Vec2<float>& extent) override;
    // Stores both without comparing; the layer is not marked modified.
    ZUtils::Result setPhase(uint32_t phase, uint32_t sortKey) override;

    // TextLayer
    const char* getText() override { return mText.utf8(); }
    ZUtils::Result setText(const char* utf8) override;
    ZUtils::Result getFont(Font** out) override;
    ZUtils::Result setFont(Font* font) override;
    float getPointSize() override { return mStyle.pointSize; }
    ZUtils::Result setPointSize(float size) override { return setStyle(mStyle.pointSize, size); }
    float getLineSpacing() override { return mStyle.lineSpacing; }
    ZUtils::Result setLineSpacing(float spacing) override { return setStyle(mStyle.lineSpacing, spacing); }
    float getMargin() override { return mStyle.margin; }
    ZUtils::Result setMargin(float margin) override { return setStyle(mStyle.margin, margin); }
    uint8_t getJustification() override { return mStyle.justification; }
    ZUtils::Result setJustification(uint8_t justification) override
    {
        return setStyle(mStyle.justification, justification);
    }
    ZUtils::Result getColor(ZMath::Vec4f& out) override;
    ZUtils::Result setColor(const ZMath::Vec4f& color) override;
    bool isCameraAligned() override { return mCameraAligned; }
    ZUtils::Result setCameraAligned(bool aligned) override;
    ZUtils::Result getTextExtent(ZMath::Vec2<float>& out) override;
    float getWrapping() override { return mStyle.wrapping; }
    ZUtils::Result setWrapping(float width) override;
    ZUtils::Result getScroll(ZMath::Vec2<float>& out) override;
    ZUtils::Result setScroll(const ZMath::Vec2<float>& offset) override;
    ZUtils::Result setIntersectable(bool intersectable) override;
    bool isIntersectable() override { return mIntersectable; }
    ZUtils::Result getShader(ZRender::UIShader** out) override;

    // Cloneable: text layers are not copied.
    ZUtils::Result clone(CloneContext*, ZUtils::Unknown**) override { return ZUtils::kNotImplemented; }

    // AttributeOwner: every change also calls for a new layout.
    ZUtils::Result attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override;

    // Renderable: queued when visible with a text; the layout is built here when needed.
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t phase, ZUtils::Unknown* extra) override;

    // Intersectable: only the ray's start is tested, against the half-open rectangle.
    ZUtils::Result intersect(const ZMath::Rayf& ray, uint32_t flags, IntersectionFilter* filter,
                             Intersection** out) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CTextLayer::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

    // For tests: the last layout's lines and glyph vertices, and its draw resources.
    const TextLayout& layout() const { return mLayout; }
    ZDraw::Model* drawModel() const { return mDrawing.model(); }
    float scale() const;

protected:
    void declareAttributes() override;
    void placeFrame() override;

private:
    // Lays the text out; with a device also builds the draw resources.
    void runLayout(ZDraw::Renderer* device);
    void invalidateLayout();
    // Sets one field of the text style; a change lays the text out again.
    template <class T>
    ZUtils::Result setStyle(T& field, T value)
    {
        if (value != field) {
            field = value;
            invalidateLayout();
        }
        return ZUtils::kSuccess;
    }
    ZUtils::Result ensureShader();
    // The fixed-function class of the UI shader draws in one phase: the layer's.
    void drawInLayerPhase();
    // The draw matrix: the world matrix, turned to face the viewer when camera aligned.
    ZMath::Matrix4f drawMatrix(ZDraw::Renderer* device) const;
    // Clips drawing to the rectangle on the render target; false when there is none.
    bool clipToRectangle(ZDraw::Renderer* device, ZDraw::RenderTarget* target);
    // False while the font's texture has no level loaded: its glyphs would show as
    // solid boxes (a font without a texture draws its quads plain).
    bool fontTextureCanShow() const;

    ZUtils::String mText;
    ZUtils::Ptr<Font> mFont;
    TextStyle mStyle;
    ZMath::Color4b mColor{0xFFFFFFFFu};
    bool mCameraAligned = false;
    bool mIntersectable = false;
    ZMath::Vec2<float> mScroll{0.0f, 0.0f};

    bool mLayoutNeeded = true;
    TextLayout mLayout;
    TextDrawing mDrawing;
    ZUtils::Ptr<ZRender::UIShader> mShader;
    ZUtils::Ptr<ZUtils::Unknown> mShaderState;
};

} // namespace ZScene
