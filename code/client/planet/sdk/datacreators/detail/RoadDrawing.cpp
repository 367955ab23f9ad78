/*
 * Renders a chunk's roads into one of its maps. drawRoadPass resolves the target, shader and
 * renderer, activates the phase, switches the render target, lets the caller set its parameters
 * and then calls drawRoads. drawRoads saves the renderer states it is about to change, draws one
 * instanced grid per road and puts the states back. setRoadHeightParameters supplies the extra
 * states a pass into a height map reads.
 */
#include "RoadDrawing.h"

#include "planetcreatorbase/GPUPhase.h"

#include "planet/FixedSymbols.h"
#include "zdrawstates/States.h"

namespace HV {

namespace {

constexpr uint32_t kFlags[5] = {ZDraw::StateBlending, ZDraw::StateDepthWrite, ZDraw::StateDepthTest,
                                ZDraw::StateColorWrite, ZDraw::StateCullBackFacing};
constexpr uint32_t kFactors[2] = {ZDraw::StateSourceBlendFactor, ZDraw::StateDestinationBlendFactor};
constexpr uint32_t kMatrices[3] = {ZDraw::StateWorldMatrix, ZDraw::StateViewMatrix, ZDraw::StateProjectionMatrix};

} // namespace

ZUtils::Result drawRoads(const RoadPass& pass, const std::vector<ZUtils::Ptr<PlanetDetailRoadSpline>>& roads,
                         ZDraw::Shader* shader, ZDraw::Renderer* renderer)
{
    bool flags[5] = {};
    int32_t factors[2] = {};
    ZMath::Matrix4f matrices[3];
    // All states are read before the first one is written, so the restore at the end gives the
    // caller back its own values.
    for (size_t i = 0; i < 5; ++i)
        renderer->getState(kFlags[i], 0, flags[i]);
    for (size_t i = 0; i < 2; ++i)
        renderer->getState(kFactors[i], 0, factors[i]);
    for (size_t i = 0; i < 3; ++i)
        renderer->getState(kMatrices[i], 0, matrices[i]);

    // Same order as kFlags: blending, depth write, depth test, colour write, back-face culling.
    // Only blending depends on the pass.
    const bool set[5] = {pass.blend, false, false, true, false};
    for (size_t i = 0; i < 5; ++i)
        renderer->setState(kFlags[i], 0, set[i]);
    renderer->setState(ZDraw::StateSourceBlendFactor, 0, int32_t(6));
    renderer->setState(ZDraw::StateDestinationBlendFactor, 0, int32_t(7));
    ZMath::Matrix4f world = ZMath::Matrix4f::identity;
    // Without blending, the roads are moved by one texel towards lower x and y. For a map 256 wide
    // the offset is -1/256 of the chunk, which the view matrix doubles to -2/256, and the 2 units
    // of clip space span 256 texels.
    if (!pass.blend) {
        world[3][0] = -1.0f / float(pass.width);
        world[3][1] = -1.0f / float(pass.height);
    }
    renderer->setState(ZDraw::StateWorldMatrix, 0, world);
    // Maps the chunk's unit square to clip space, x to 2x - 1: 0 becomes -1, 0.5 becomes 0 and 1
    // becomes 1. The translation sits in the fourth row, as in the world matrix above.
    renderer->setState(ZDraw::StateViewMatrix, 0,
                       ZMath::Matrix4f(ZMath::Vec4f(2.0f, 0.0f, 0.0f, 0.0f), ZMath::Vec4f(0.0f, 2.0f, 0.0f, 0.0f),
                                       ZMath::Vec4f(0.0f, 0.0f, 1.0f, 0.0f), ZMath::Vec4f(-1.0f, -1.0f, 0.0f, 1.0f)));
    renderer->setState(ZDraw::StateProjectionMatrix, 0, ZMath::Matrix4f::identity);

    // Chunk edge length covered by one texel: an edge of 512 on a map 256 wide gives 2.
    const float pixel = pass.planet->getChunkEdgeLength(pass.key.group, pass.key.level) / float(pass.width);
    const uint32_t start = pass.centreDistances ? kPlanetDetailRoadStartDistanceState : 0;
    const uint32_t distances = pass.centreDistances ? kPlanetDetailRoadPointDistancesState : 0;
    for (const ZUtils::Ptr<PlanetDetailRoadSpline>& road : roads) {
        const uint32_t segments = road->getSegmentCount();
        const float length = road->getAverageSegmentLength() * float(segments);
        // The segment length is a fraction of the chunk's edge, so multiplying by the height gives
        // texels: 8 segments averaging 0.05 on a map 256 high give 102.4, cut to 102.
        const uint32_t along = uint32_t(length * float(pass.height));
        // The road width is in the unit of the edge length, so it is divided by the texel size: 7
        // at 2 per texel gives 3.5, cut to 3. A road narrower than one texel asks for 0.
        const uint32_t across = uint32_t(road->getRoadWidth() / pixel);
        ZUtils::Ptr<ZDraw::Model> model;
        if (ZUtils::failed(pass.planet->getRoadGrid(across, along, model.put())))
            continue;
        // The road's points and width are renderer states that the next road overwrites, so they
        // have to be set right before this road's draw.
        road->applyShaderStates(kPlanetDetailRoadPointsState, kPlanetDetailRoadWidthState, pass.coreFraction, start,
                                distances, renderer, pixel);
        renderer->setState(ZDraw::StateInstanceCount, 0, int32_t(segments));
        shader->renderModel(model.get(), 0);
    }

    // The instance count is not among the saved states; it goes back to 1 so that later draws are
    // not repeated per segment.
    renderer->setState(ZDraw::StateInstanceCount, 0, int32_t(1));
    for (size_t i = 0; i < 5; ++i)
        renderer->setState(kFlags[i], 0, flags[i]);
    for (size_t i = 0; i < 2; ++i)
        renderer->setState(kFactors[i], 0, factors[i]);
    for (size_t i = 0; i < 3; ++i)
        renderer->setState(kMatrices[i], 0, matrices[i]);
    return ZUtils::kSuccess;
}

void setRoadHeightParameters(ZDraw::Renderer* renderer, Planet* planet, const ChunkKey& key, Texture* heightMap)
{
    const float radius = planet->getRadius();
    float minimum = 0.0f, maximum = 0.0f;
    planet->getDisplacementRange(&minimum, &maximum);
    ZMath::Vec4f heights(minimum, maximum, 0.0f, 0.0f);
    int64_t low = 0, high = 0;
    // The map's range is in thousandths of a metre relative to the radius: low 1500000 with a
    // radius of 1000000 gives 1001500. The sum is made in double and narrowed to float at the end.
    if (ZUtils::succeeded(heightMap->getHeightRange(&low, &high)))
        heights = ZMath::Vec4f(float(double(low) / 1000.0 + radius), float(double(high) / 1000.0 + radius), 0.0f, 0.0f);
    renderer->setState(kHeightRangeState, 0, heights);
    renderer->setState(kPlanetRadiusState, 0, radius);
    renderer->setState(kPlanetChunkEdgeLengthState, 0, planet->getChunkEdgeLength(key.group, key.level));
}

ZUtils::Result drawRoadPass(const char* shaderName, Texture* map, const RoadPass& pass,
                            const std::vector<ZUtils::Ptr<PlanetDetailRoadSpline>>& roads,
                            const std::function<ZUtils::Result(ZDraw::Renderer*)>& setParameters)
{
    ZUtils::Ptr<ZDraw::RenderTarget> target;
    ZUtils::Result result = getTextureRenderTarget(map, target);
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZRender::ShaderProfile> profile;
    ZUtils::Ptr<ZRender::ShaderClass> shader;
    result = getDataCreatorsProfile(profile);
    if (ZUtils::succeeded(result))
        result = makeProfileShaderClass(shaderName, shader);
    if (ZUtils::failed(result))
        return ZUtils::raiseError(result);
    ZUtils::Ptr<ZDraw::Renderer> renderer;
    // drawRoads uses the planet unchecked, so a pass without one stops here, before the render
    // target is switched.
    if (ZUtils::failed(getScreenRenderer(renderer)) || !pass.planet)
        return ZUtils::kFailure;
    GPUPhase phase(shader.get(), profile.get(), renderer.get());
    result = phase.activate();
    if (ZUtils::failed(result))
        return ZUtils::raiseError(result);
    // The current target is kept before the map replaces it, because the caller's later drawing
    // has to go back to it.
    ZUtils::Ptr<ZDraw::RenderTarget> kept;
    result = renderer->getRenderTarget(kept.put());
    if (ZUtils::succeeded(result))
        result = renderer->setRenderTarget(target.get());
    // Runs with the phase active and the map as target, and before drawRoads reads pass, so the
    // callback may still change the caller's RoadPass.
    if (ZUtils::succeeded(result))
        result = setParameters(renderer.get());
    if (ZUtils::failed(result))
        return ZUtils::raiseError(result);
    drawRoads(pass, roads, phase.parameters(), renderer.get());
    result = renderer->setRenderTarget(kept.get());
    return ZUtils::failed(result) ? ZUtils::raiseError(result) : ZUtils::kSuccess;
}

} // namespace HV
