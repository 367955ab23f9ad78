// The draw block: a control's lines, coloured rectangles and textured rectangles,
// kept as vertices and triangles until the first draw, then uploaded as one line
// model, one coloured model and one textured model per texture, each drawn with one
// call per frame, leaving out the fully transparent triangles (a model of none is not
// drawn at all). Adding geometry drops only the affected device model.
#pragma once

#include <stdint.h>

#include <array>
#include <vector>

#include "planet/FixedSymbols.h"
#include "uihelp/UIDrawBlock.h"
#include "zdraw/Geometry.h"
#include "zdraw/StateBlock.h"
#include "zrender/ProfileShaderClass.h"
#include "zrender/ShaderProfile.h"
#include "zrender/Texture.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

// The draw blocks draw with the UI's shader classes and opacity state (planet/FixedSymbols.h).
// The profile steps the Screen's scene profile may hold for the coloured geometry and the
// textured one, told the render phase before each draw, with their Direct3D 11 forms.
inline constexpr uint32_t kUIColoredProfileStep = 0x1000162;
inline constexpr uint32_t kUITexturedProfileStep = 0x1000163;
inline constexpr uint32_t kUIColoredProfileStepDX11 = 0x1000165;
inline constexpr uint32_t kUITexturedProfileStepDX11 = 0x1000166;

class UIDrawBlockImpl final : public ZUtils::Implement<UIDrawBlock> {
public:
    struct ColoredVertex {
        ZMath::Vec2<float> position;
        ZMath::Vec4f colour;
        bool operator==(const ColoredVertex& other) const;
    };
    struct TexturedVertex {
        ZMath::Vec2<float> position;
        ZMath::Vec4f colour;
        ZMath::Vec2<float> coordinate;
        bool operator==(const TexturedVertex& other) const;
    };
    struct Line {
        ZMath::Vec2<float> from, to;
        ZMath::Vec4f fromColour, toColour;
    };

    // Vertices stored once each, triangles as index triples, and the device model
    // built from them on the first draw after a change.
    template <class V>
    struct IndexedModel {
        std::vector<V> vertices;
        std::vector<std::array<uint16_t, 3>> triangles;
        ZUtils::Ptr<ZDraw::Model> deviceModel;
        ZUtils::Ptr<ZRender::ProfileShaderClass> shaderClass;
        // The profile step, looked up with the shader class.
        ZUtils::Ptr<ZRender::SinglePhaseShaderClass> profileStep;
        // Null for the coloured model.
        ZUtils::Ptr<ZRender::Texture> texture;
        // Found when the device model is built: every triangle is fully transparent.
        bool drawsNothing = false;

        // The index of an equal vertex, appending it when there is none.
        uint16_t add(const V& vertex);
        // Triangles (1, 2, 0) and (3, 2, 1) over the four corners.
        void addQuad(const V (&corners)[4]);
        // The triangles with a corner that is not fully transparent: the others change
        // no pixel under the blending the block draws with.
        std::vector<std::array<uint16_t, 3>> shownTriangles() const;
    };
    using ColoredModel = IndexedModel<ColoredVertex>;
    using TexturedModel = IndexedModel<TexturedVertex>;

    ZUtils::Result addLine(const ZMath::Vec2<float>& from, const ZMath::Vec2<float>& to, const ZMath::Vec4f& fromColour,
                           const ZMath::Vec4f& toColour) override;
    ZUtils::Result addGradientRect(const ZMath::Box2f& rectangle, const ZMath::Vec4f& topLeft,
                                   const ZMath::Vec4f& topRight, const ZMath::Vec4f& bottomLeft,
                                   const ZMath::Vec4f& bottomRight) override;
    ZUtils::Result addRect(const ZMath::Box2f& rectangle, const ZMath::Vec4f& colour) override;
    ZUtils::Result addText(const ZMath::Box2f& rectangle, const ZMath::Vec4f& colour, ZScene::Font* font, float scale,
                           const char* utf8, uint32_t alignment) override;
    ZUtils::Result addTexturedRect(const ZMath::Box2f& rectangle, const ZMath::Box2f& textureRectangle,
                                   const ZMath::Vec4f& colour, ZRender::Texture* texture) override;
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t phase, float opacity) override;

    const std::vector<Line>& lines() const { return mLines; }
    const ColoredModel& coloredModel() const { return mColoredModel; }
    const std::vector<TexturedModel>& texturedModels() const { return mTexturedModels; }

private:
    struct Pass {
        ZRender::RenderContext* context;
        ZDraw::Renderer* device;
        ZRender::ShaderProfile* profile;
        uint32_t phase;
        float opacity;
    };

    ZUtils::Result buildLineModel(ZDraw::Renderer* device);
    template <class V>
    ZUtils::Result drawModel(const Pass& pass, IndexedModel<V>& model, uint32_t shaderClassName);
    // Tells the profile step (when there is one) the phase, begins the shader class's
    // pass, sets the blending up on a new draw shader, binds the texture (when there is
    // one), sets the opacity and draws the model.
    ZUtils::Result drawWithShader(const Pass& pass, ZRender::ProfileShaderClass* shaderClass,
                                  ZRender::SinglePhaseShaderClass* profileStep, ZUtils::Ptr<ZDraw::Model>& model,
                                  ZRender::Texture* texture, bool lines);

    std::vector<TexturedModel> mTexturedModels;
    ColoredModel mColoredModel;
    std::vector<Line> mLines;
    ZUtils::Ptr<ZDraw::Model> mLineModel;
    ZUtils::Ptr<ZRender::ProfileShaderClass> mLineShaderClass;
    ZUtils::Ptr<ZRender::SinglePhaseShaderClass> mLineProfileStep;
};

} // namespace HV
