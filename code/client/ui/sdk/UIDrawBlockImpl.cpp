/*
 * Collects a control's geometry in memory and draws it through device models made on demand. The
 * add methods append lines or quads and drop the device model they outdate; text becomes textured
 * quads, one per glyph. render() then draws lines, coloured quads and textured quads in that
 * order, whatever order they were added in, building the models that are missing. Both kinds of
 * model end in drawWithShader, which clears the model it was given when the device has lost it,
 * and the kept geometry lets the next frame build it again.
 */
#include "UIDrawBlockImpl.h"

#include <string.h>

#include <string>

#include "zdraw/LockedComponent.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zmath/Color.h"
#include "zscene/ProfileShaders.h"
#include "zscenerenderables/Font.h"
#include "zutils/String.h"
#include "zutils/StringIterator.h"
#include "zutils/Symbol.h"

namespace HV {

namespace {

// The device says the model's storage is gone: it is built again next frame.
constexpr ZUtils::Result kModelLost = ZUtils::resultCode(0x80040303);
// The device has no user state of that name (a profile without the UI's opacity).
constexpr ZUtils::Result kNoUserState = ZUtils::resultCode(0x80040308);
// The shader has no sampler entry of that name.
constexpr ZUtils::Result kNoSuchEntry = ZUtils::resultCode(0x80000003);
constexpr uint32_t kLineFeedCode = 10;
constexpr uint32_t kOwnPhase = 0;

uint32_t colourValue(const ZMath::Vec4f& colour)
{
    return ZMath::Color4b(colour).value();
}

ZMath::Vec3<float> onPlane(const ZMath::Vec2<float>& point)
{
    return ZMath::Vec3<float>(point.x, point.y, 0.0f);
}

// Fills the device vertex array of a coloured or textured model.
bool fillVertices(ZDraw::VertexArray* array, const std::vector<UIDrawBlockImpl::ColoredVertex>& vertices)
{
    // The callers declare the components and set the vertex count first, so there is room for each
    // element written below; a component that cannot be locked ends the build.
    ZDraw::LockedComponent positions(array, ZDraw::kSemanticPosition, 0);
    ZDraw::LockedComponent colours(array, ZDraw::kSemanticColor, 0);
    if (!positions || !colours)
        return false;
    for (size_t i = 0; i < vertices.size(); ++i) {
        positions.write(i, onPlane(vertices[i].position));
        colours.write(i, colourValue(vertices[i].colour));
    }
    return true;
}

bool fillVertices(ZDraw::VertexArray* array, const std::vector<UIDrawBlockImpl::TexturedVertex>& vertices)
{
    ZDraw::LockedComponent positions(array, ZDraw::kSemanticPosition, 0);
    ZDraw::LockedComponent coordinates(array, ZDraw::kSemanticTexture, 0);
    ZDraw::LockedComponent colours(array, ZDraw::kSemanticColor, 0);
    if (!positions || !coordinates || !colours)
        return false;
    for (size_t i = 0; i < vertices.size(); ++i) {
        positions.write(i, onPlane(vertices[i].position));
        coordinates.write(i, vertices[i].coordinate);
        colours.write(i, colourValue(vertices[i].colour));
    }
    return true;
}

// The semantics declared here have to match those that fillVertices locks for the same vertex
// type: position and colour, with texture coordinates between them for textured models.
void declareComponents(ZDraw::VertexArray* array, bool textured)
{
    array->setComponent(ZDraw::kFieldVec3f, ZDraw::kSemanticPosition, 0);
    if (textured)
        array->setComponent(ZDraw::kFieldVec2f, ZDraw::kSemanticTexture, 0);
    array->setComponent(ZDraw::kFieldColor4b, ZDraw::kSemanticColor, 0);
}

bool sameVec2(const ZMath::Vec2<float>& a, const ZMath::Vec2<float>& b)
{
    return a.x == b.x && a.y == b.y;
}

bool sameVec4(const ZMath::Vec4f& a, const ZMath::Vec4f& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

uint32_t textureEntry()
{
    static const uint32_t entry = ZUtils::CSymbolManager()->intern("uiTexture");
    return entry;
}

} // namespace

// Exact float comparison, with no tolerance: corners merge only when position and colour are both
// identical, so rectangles of different colours keep separate vertices along a shared edge.
bool UIDrawBlockImpl::ColoredVertex::operator==(const ColoredVertex& other) const
{
    return sameVec2(position, other.position) && sameVec4(colour, other.colour);
}

bool UIDrawBlockImpl::TexturedVertex::operator==(const TexturedVertex& other) const
{
    return sameVec2(position, other.position) && sameVec4(colour, other.colour) &&
           sameVec2(coordinate, other.coordinate);
}

// A linear search over the vertices so far, so the cost of adding grows with the size of the
// model. Two rectangles of one colour side by side share two corners and store 6 vertices instead
// of 8.
template <class V>
uint16_t UIDrawBlockImpl::IndexedModel<V>::add(const V& vertex)
{
    for (size_t i = 0; i < vertices.size(); ++i)
        if (vertices[i] == vertex)
            return static_cast<uint16_t>(i);
    vertices.push_back(vertex);
    return static_cast<uint16_t>(vertices.size() - 1);
}

// The corners come in the order top left, top right, bottom left, bottom right, and the two
// triangles share the diagonal from top right to bottom left. The device model and the
// drawsNothing result were worked out for the old triangles, so both are reset; otherwise a model
// once found invisible would stay hidden after a visible quad is added.
template <class V>
void UIDrawBlockImpl::IndexedModel<V>::addQuad(const V (&corners)[4])
{
    uint16_t index[4];
    for (int i = 0; i < 4; ++i)
        index[i] = add(corners[i]);
    triangles.push_back({index[1], index[2], index[0]});
    triangles.push_back({index[3], index[2], index[1]});
    deviceModel = nullptr;
    drawsNothing = false;
}

// One visible corner is enough to keep a triangle, since a gradient from alpha 0 to 1 still shows
// in between. The triples keep their order and their indices into the full vertex list.
template <class V>
std::vector<std::array<uint16_t, 3>> UIDrawBlockImpl::IndexedModel<V>::shownTriangles() const
{
    std::vector<std::array<uint16_t, 3>> shown;
    for (const std::array<uint16_t, 3>& triangle : triangles)
        if (vertices[triangle[0]].colour.w > 0.0f || vertices[triangle[1]].colour.w > 0.0f ||
            vertices[triangle[2]].colour.w > 0.0f)
            shown.push_back(triangle);
    return shown;
}

ZUtils::Result UIDrawBlockImpl::addLine(const ZMath::Vec2<float>& from, const ZMath::Vec2<float>& to,
                                        const ZMath::Vec4f& fromColour, const ZMath::Vec4f& toColour)
{
    mLineModel = nullptr;
    mLines.push_back(Line{from, to, fromColour, toColour});
    return ZUtils::kSuccess;
}

ZUtils::Result UIDrawBlockImpl::addGradientRect(const ZMath::Box2f& r, const ZMath::Vec4f& topLeft,
                                                const ZMath::Vec4f& topRight, const ZMath::Vec4f& bottomLeft,
                                                const ZMath::Vec4f& bottomRight)
{
    // Listed in the order addQuad expects; y grows downwards, so min.y is the top edge.
    const ColoredVertex corners[4] = {{{r.min.x, r.min.y}, topLeft},
                                      {{r.max.x, r.min.y}, topRight},
                                      {{r.min.x, r.max.y}, bottomLeft},
                                      {{r.max.x, r.max.y}, bottomRight}};
    mColoredModel.addQuad(corners);
    return ZUtils::kSuccess;
}

ZUtils::Result UIDrawBlockImpl::addRect(const ZMath::Box2f& rectangle, const ZMath::Vec4f& colour)
{
    return addGradientRect(rectangle, colour, colour, colour, colour);
}

ZUtils::Result UIDrawBlockImpl::addTexturedRect(const ZMath::Box2f& r, const ZMath::Box2f& t,
                                                const ZMath::Vec4f& colour, ZRender::Texture* texture)
{
    TexturedModel* model = nullptr;
    // Rectangles are grouped by texture pointer, so one model holds all the quads of a picture; a
    // null texture gets a group of its own, which render() skips.
    for (TexturedModel& candidate : mTexturedModels)
        if (candidate.texture.get() == texture)
            model = &candidate;
    if (!model) {
        mTexturedModels.emplace_back();
        model = &mTexturedModels.back();
        model->texture = texture;
    }
    // The top edge samples the maximum v.
    const TexturedVertex corners[4] = {{{r.min.x, r.min.y}, colour, {t.min.x, t.max.y}},
                                       {{r.max.x, r.min.y}, colour, {t.max.x, t.max.y}},
                                       {{r.min.x, r.max.y}, colour, {t.min.x, t.min.y}},
                                       {{r.max.x, r.max.y}, colour, {t.max.x, t.min.y}}};
    model->addQuad(corners);
    return ZUtils::kSuccess;
}

ZUtils::Result UIDrawBlockImpl::addText(const ZMath::Box2f& rectangle, const ZMath::Vec4f& colour, ZScene::Font* font,
                                        float scale, const char* utf8, uint32_t alignment)
{
    ZUtils::Ptr<ZRender::Texture> texture;
    ZUtils::Result result = font->getTexture(texture.put());
    if (ZUtils::failed(result))
        return result;
    const float lineHeight = scale * font->getHeight();
    const float ascent = scale * font->getAscender();
    // A descender given as negative becomes a positive distance below the baseline.
    const float descent = -scale * font->getDescender();

    // Each line is placed across the rectangle by the alignment on its own (a line feed
    // never falls inside a UTF-8 sequence).
    const std::string all(utf8 ? utf8 : "");
    auto lineStart = [&](size_t from) {
        ZScene::TextBounds extent{};
        font->measureText(all.substr(from, all.find('\n', from) - from).c_str(), extent);
        const float width = scale * (extent.boxMax.x - extent.boxMin.x);
        if ((alignment & 3) == kTextCentred)
            return (rectangle.min.x + rectangle.max.x) * 0.5f - width * 0.5f;
        if ((alignment & 3) == kTextRight)
            return rectangle.max.x - width;
        return rectangle.min.x;
    };
    float x = lineStart(0);
    float y = rectangle.min.y + ascent;
    // y is the baseline of the first line, and later lines go below it. In a rectangle from 0 to
    // 25 with ascent 12 and descent 4, middle gives 12.5 + 4 = 16.5, so the line spans 4.5 to
    // 20.5, centred on 12.5; bottom gives 21.
    if ((alignment & 12) == kTextMiddle)
        y = (rectangle.min.y + rectangle.max.y) * 0.5f + (ascent - descent) * 0.5f;
    else if ((alignment & 12) == kTextBottom)
        y = rectangle.max.y - descent;

    const ZUtils::String text(all.c_str());
    // The iterator yields characters while lineStart needs byte offsets, so this follows along: it
    // holds the offset of the next line feed the loop will meet.
    size_t lineFeed = all.find('\n');
    for (ZUtils::StringIterator it = text.begin(); it.valid(); ++it) {
        const uint32_t code = *it;
        if (code == kLineFeedCode && lineFeed != std::string::npos) {
            x = lineStart(lineFeed + 1);
            lineFeed = all.find('\n', lineFeed + 1);
            y += lineHeight;
            continue;
        }
        ZScene::GlyphMetrics metrics{};
        ZScene::GlyphImage image{};
        if (!font->getGlyph(code, metrics, image, true))
            continue;
        // Glyph extents are measured up from the baseline while y in the block grows downwards, so
        // the maximum extent gives the top edge. With y 20, scale 10 and extents -0.2 to 0.7 the
        // quad runs from 13 to 22.
        const ZMath::Box2f quad(x + scale * metrics.extentMin.x, y - scale * metrics.extentMax.y,
                                x + scale * metrics.extentMax.x, y - scale * metrics.extentMin.y);
        // The font's v grows downwards; swapped so that the glyph stands upright.
        const ZMath::Box2f cell(image.min.x, image.max.y, image.max.x, image.min.y);
        result = addTexturedRect(quad, cell, colour, texture.get());
        if (ZUtils::failed(result))
            return result;
        x += scale * metrics.advance.x;
    }
    return ZUtils::kSuccess;
}

// Builds into locals and stores the model last, so a failure at any step leaves mLineModel null
// and the next render tries again.
ZUtils::Result UIDrawBlockImpl::buildLineModel(ZDraw::Renderer* device)
{
    ZUtils::Ptr<ZDraw::VertexArray> array;
    ZUtils::Result result = device->createVertexArray(ZDraw::kUsageStatic, array.put());
    if (ZUtils::failed(result))
        return result;
    declareComponents(array.get(), false);
    const uint32_t count = static_cast<uint32_t>(2 * mLines.size());
    result = array->setVertexCount(count);
    if (ZUtils::failed(result))
        return result;
    std::vector<ColoredVertex> ends;
    for (const Line& line : mLines) {
        ends.push_back({line.from, line.fromColour});
        ends.push_back({line.to, line.toColour});
    }
    if (!fillVertices(array.get(), ends))
        return ZUtils::kFailure;
    ZUtils::Ptr<ZDraw::Model> model;
    result = device->createModel(ZDraw::kUsageStatic, ZDraw::kPrimitiveLines, false, array.get(), model.put());
    if (ZUtils::failed(result))
        return result;
    // A model without indices draws as many vertices as it allocates indices.
    result = model->allocateIndices(count, sizeof(uint16_t));
    if (ZUtils::failed(result))
        return result;
    mLineModel = std::move(model);
    return ZUtils::kSuccess;
}

template <class V>
ZUtils::Result UIDrawBlockImpl::drawModel(const Pass& pass, IndexedModel<V>& model, uint32_t shaderClassName)
{
    if (model.triangles.empty() || model.drawsNothing)
        return ZUtils::kSuccess;
    std::vector<std::array<uint16_t, 3>> shown;
    if (!model.deviceModel) {
        shown = model.shownTriangles();
        // Remembered until addQuad clears it, so a model with no visible triangle is not examined
        // again each frame and asks for no shader class or device storage.
        model.drawsNothing = shown.empty();
        if (model.drawsNothing)
            return ZUtils::kSuccess;
    }
    if (!model.shaderClass) {
        model.shaderClass = ZRender::CProfileShaderClass();
        if (!model.shaderClass)
            return ZUtils::kFailure;
        model.shaderClass->setClassName(shaderClassName);
        const bool textured = shaderClassName == kUITexturedShaderClass;
        model.profileStep =
            ZScene::screenProfileShader(textured ? kUITexturedProfileStep : kUIColoredProfileStep,
                                        textured ? kUITexturedProfileStepDX11 : kUIColoredProfileStepDX11, pass.device);
    }
    if (!model.deviceModel) {
        ZUtils::Ptr<ZDraw::VertexArray> array;
        ZUtils::Result result = pass.device->createVertexArray(ZDraw::kUsageStatic, array.put());
        if (ZUtils::failed(result))
            return result;
        declareComponents(array.get(), model.texture || shaderClassName == kUITexturedShaderClass);
        // All vertices are uploaded, including those only hidden triangles use, because the
        // indices count positions in the full list.
        result = array->setVertexCount(static_cast<uint32_t>(model.vertices.size()));
        if (ZUtils::failed(result))
            return result;
        if (!fillVertices(array.get(), model.vertices))
            return ZUtils::kFailure;
        ZUtils::Ptr<ZDraw::Model> built;
        result =
            pass.device->createModel(ZDraw::kUsageStatic, ZDraw::kPrimitiveTriangles, true, array.get(), built.put());
        if (ZUtils::failed(result))
            return result;
        // Only the shown triangles are indexed: an opaque rectangle beside a transparent one
        // leaves 2 of 4 triangles, so 6 indices.
        const uint32_t indexCount = static_cast<uint32_t>(3 * shown.size());
        result = built->allocateIndices(indexCount, sizeof(uint16_t));
        if (ZUtils::failed(result))
            return result;
        void* indices = built->lockIndices(0, 0, ZDraw::kLockWrite);
        if (!indices)
            return ZUtils::kFailure;
        // The index triples lie back to back in the vector, so it can be copied as one flat index
        // list.
        memcpy(indices, shown.data(), indexCount * sizeof(uint16_t));
        built->unlockIndices();
        model.deviceModel = std::move(built);
    }
    return drawWithShader(pass, model.shaderClass.get(), model.profileStep.get(), model.deviceModel,
                          model.texture.get(), false);
}

// Once beginPhase has succeeded, each way out goes through endPhase, so the shader class's pass is
// closed on failure too; a new early return has to do the same. The model is a reference to the
// owner's pointer so that a lost model can be cleared there.
ZUtils::Result UIDrawBlockImpl::drawWithShader(const Pass& pass, ZRender::ProfileShaderClass* shaderClass,
                                               ZRender::SinglePhaseShaderClass* profileStep,
                                               ZUtils::Ptr<ZDraw::Model>& model, ZRender::Texture* texture, bool lines)
{
    if (profileStep)
        profileStep->setPhase(pass.phase);
    ZUtils::Ptr<ZDraw::Shader> drawShader;
    ZUtils::Unknown* state = nullptr;
    bool rebuilt = false;
    // The block draws inside the UI manager's queued layer: phase 0 asks the class for
    // its own drawing whatever phase it is made for.
    ZUtils::Result result =
        shaderClass->beginPhase(pass.context, pass.device, pass.profile, kOwnPhase, drawShader.put(), &state, rebuilt);
    // Takes over the raw state pointer before the result is checked, so that the early returns
    // release it as well.
    ZUtils::Ptr<ZUtils::Unknown> phaseState;
    phaseState.attach(state);
    if (ZUtils::failed(result))
        return result;
    if (!drawShader) {
        shaderClass->endPhase(pass.context, pass.device, pass.profile, kOwnPhase, phaseState.get());
        return ZUtils::kFailure;
    }
    // The states are set up only when beginPhase reports a rebuilt draw shader; on other frames
    // the draw relies on the earlier setup.
    if (rebuilt) {
        drawShader->setState(ZDraw::StateBlending, 0, true);
        drawShader->setState(ZDraw::StateSourceBlendFactor, 0, int32_t{6});
        drawShader->setState(ZDraw::StateDestinationBlendFactor, 0, int32_t{7});
        drawShader->addShaderState(ZDraw::StateBlending, 0);
        drawShader->addShaderState(ZDraw::StateSourceBlendFactor, 0);
        drawShader->addShaderState(ZDraw::StateDestinationBlendFactor, 0);
        if (lines) {
            drawShader->setState(ZDraw::StateLighting, 0, false);
            drawShader->addShaderState(ZDraw::StateLighting, 0);
        }
    }
    if (texture) {
        ZUtils::Ptr<ZDraw::Sampler> sampler;
        texture->getDrawTexture(pass.device, pass.context, sampler.put());
        if (!sampler) {
            shaderClass->endPhase(pass.context, pass.device, pass.profile, kOwnPhase, phaseState.get());
            return ZUtils::kFailure;
        }
        // A picture still loading shows nothing yet (its sampler has no texture, and the
        // unit would show whatever was drawn with before); the next frame draws it again.
        ZUtils::Ptr<ZRender::MipMapTexture> levels;
        // Returning the result of endPhase lets render() go on with the other models. A texture
        // that does not offer the MipMapTexture interface skips this test and is bound as it is.
        if (ZUtils::succeeded(levels.query(texture)) && levels->getLoadedLevel() == ZRender::kNoLevelLoaded)
            return shaderClass->endPhase(pass.context, pass.device, pass.profile, kOwnPhase, phaseState.get());
        // A shader without the UI's own entry (the fixed-function class) takes the
        // texture as its diffuse map.
        ZUtils::ErrorSuppression quiet(kNoSuchEntry);
        // The failure is expected on such a shader and selects the fallback, so its error report
        // is suppressed.
        if (ZUtils::failed(drawShader->setSampler(textureEntry(), 0, sampler.get())))
            drawShader->setSampler(ZDraw::kDiffuseMapEntry, 0, sampler.get());
    }
    {
        // The inner scope limits the suppression to this one call; a device without the opacity
        // state still draws the model.
        ZUtils::ErrorSuppression quiet(kNoUserState);
        pass.device->setState(kUIOpacityState, 0, pass.opacity);
    }
    {
        ZUtils::ErrorSuppression quiet(kModelLost);
        // Clearing the reference empties mLineModel or the indexed model's deviceModel, and the
        // next render finds null and uploads the geometry again.
        if (drawShader->renderModel(model.get(), 0) == kModelLost)
            model = nullptr;
    }
    return shaderClass->endPhase(pass.context, pass.device, pass.profile, kOwnPhase, phaseState.get());
}

// Draws lines first, then coloured quads, then the textures in the order they were first used, so
// captions and pictures lie over backgrounds even when the background was added last. The first
// failure ends the call, and the remaining models are not drawn.
ZUtils::Result UIDrawBlockImpl::render(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                       ZRender::ShaderProfile* profile, uint32_t phase, float opacity)
{
    const Pass pass{context, device, profile, phase, opacity};
    if (!mLines.empty()) {
        if (!mLineShaderClass) {
            mLineShaderClass = ZRender::CProfileShaderClass();
            if (!mLineShaderClass)
                return ZUtils::kFailure;
            mLineShaderClass->setClassName(kUIColoredShaderClass);
            mLineProfileStep = ZScene::screenProfileShader(kUIColoredProfileStep, kUIColoredProfileStepDX11, device);
        }
        if (!mLineModel) {
            ZUtils::Result result = buildLineModel(device);
            if (ZUtils::failed(result))
                return result;
        }
        ZUtils::Result result =
            drawWithShader(pass, mLineShaderClass.get(), mLineProfileStep.get(), mLineModel, nullptr, true);
        if (ZUtils::failed(result))
            return result;
    }
    ZUtils::Result result = drawModel(pass, mColoredModel, kUIColoredShaderClass);
    if (ZUtils::failed(result))
        return result;
    for (TexturedModel& model : mTexturedModels) {
        // Rectangles queued without a picture (one the menu's data lack) show as an empty
        // texture does: not at all. Drawn, they would sample whatever texture the unit
        // held from before, such as a font's glyphs.
        if (!model.texture)
            continue;
        result = drawModel(pass, model, kUITexturedShaderClass);
        if (ZUtils::failed(result))
            return result;
    }
    return ZUtils::kSuccess;
}

} // namespace HV
