// The planet: a scene node that stands for one spherical body, its radius and height
// range, the objects that supply and draw its chunks, and its procedural-height
// settings. Renderers, chunk runtimes, the data creators and the other libraries
// reach a planet through this interface.
//
//     ZUtils::Ptr<HV::Planet> planet(HV::kPlanetClass);
//     planet->setDisplacementRange(6.3e6f, 6.4e6f);
//     float radius = planet->getRadius();       // sea level: min + (max - min) x base radius
//
// Setters of stored values mark the planet modified in its database only when the
// value changes; the height scale and the topography mode are not stored.
#pragma once

#include <stdint.h>

#include "planet/ChunkKey.h"
#include "planet/PlanetParts.h"
#include "planet/Star.h"
#include "zmath/Box.h"
#include "zmath/Matrix.h"
#include "zmath/Vec4f.h"
#include "zmath/Vector.h"
#include "zscene/Node.h"
#include "zutils/Collectors.h"
#include "zutils/UUID.h"

namespace ZDraw {
class Model;
class Renderer;
class Shader;
} // namespace ZDraw
namespace ZRender {
class RenderContext;
class ShaderProfile;
} // namespace ZRender
namespace ZImageTools {
class Image;
}

namespace HV {

class ChunkRuntime;
class PlanetFirstExtrapolatedMap;
class TaskHandle;

class Planet : public ZScene::Node {
public:
    Z_INTERFACE(Planet, ZScene::Node, "{0B739EDC-0501-11DB-88F7-00508DE5EA5D}");

    // Linked objects, held by the planet. The getters add a reference to what they give.
    virtual ZUtils::Result setChunkStore(Store* store) = 0;
    virtual ZUtils::Result setSun(Star* sun) = 0;
    virtual ZUtils::Result getSun(Star** out) = 0;
    virtual ZUtils::Result setAtmosphere(Atmosphere* atmosphere) = 0;
    virtual ZUtils::Result getAtmosphere(Atmosphere** out) = 0;
    // 0 off, 1 on; handed to the draws.
    virtual ZUtils::Result setTopographyMode(uint32_t mode) = 0;
    virtual ZUtils::Result getTopographyMode(uint32_t* out) = 0;
    // A new collector holding every global renderer in order.
    virtual ZUtils::Result getGlobalRenderers(ZUtils::UnknownCollector** out) = 0;
    // Appends (duplicates allowed).
    virtual ZUtils::Result addGlobalRenderer(Renderer* renderer) = 0;
    // Removes the first equal entry; kFalse when there is none.
    virtual ZUtils::Result removeGlobalRenderer(Renderer* renderer) = 0;

    // The radii between which the surface lies.
    virtual ZUtils::Result setDisplacementRange(float minimum, float maximum) = 0;
    virtual ZUtils::Result getDisplacementRange(float* minimum, float* maximum) = 0;
    // Vertical exaggeration; kInvalidData (nothing raised) below 1.
    virtual ZUtils::Result setHeightScale(float scale) = 0;
    // The displacement range stretched by the height scale around the initial radius.
    virtual ZUtils::Result getScaledDisplacementRange(float* minimum, float* maximum) = 0;
    virtual float getHeightScale() = 0;
    // Sea level as a fraction of the displacement range.
    virtual ZUtils::Result setBaseRadius(float fraction) = 0;
    virtual float getBaseRadius() = 0;
    // The base radius when the planet was last loaded.
    virtual float getInitialBaseRadius() = 0;
    // minimum + (maximum - minimum) x base radius.
    virtual float getRadius() = 0;
    virtual float getInitialRadius() = 0;
    virtual float getScaledDisplacementMin() = 0;
    virtual float getScaledDisplacementMax() = 0;

    // The texture groups of the planet's root faces; 0 until they are built, and every
    // group is refused until then.
    virtual uint32_t getGroupCount() = 0;
    // The direction from the planet's centre (unit length, w 0) of a point of the
    // chunk's unit square. kInvalidData raised for a group not below the group count,
    // kFailure raised when neither face of the group holds the point.
    virtual ZUtils::Result getSpherePoint(const ZMath::Vec2<float>& point, const ChunkKey& key, ZMath::Vec4f* out) = 0;
    // The base face that holds a point of a group's square (a point off the square is
    // carried into the group that holds it): each output given gets the face's three
    // corner positions, texture coordinates and edge lines ((u, v, 1, 0) dotted with a
    // line is at most 0 inside), and the face index. kInvalidData raised when no face
    // of the planet's groups holds the point.
    virtual ZUtils::Result locateBaseFace(uint32_t group, const ZMath::Vec2<float>& point, ZMath::Vec4f* positions,
                                          ZMath::Vec2<float>* texCoords, ZMath::Vec4f* lines, uint32_t* face) = 0;
    // The camera node the planet follows, with a reference, or null.
    virtual ZUtils::Result getCamera(ZScene::Node** out) = 0;
    virtual const ZMath::Vec3<float>* getCameraPosition() = 0;
    // Each output may be null.
    virtual ZUtils::Result getTransforms(ZMath::Matrix4f* world, ZMath::Matrix4f* view,
                                         ZMath::Matrix4f* projection) = 0;
    // The translation of the world matrix.
    virtual ZUtils::Result getPosition(ZMath::Vec3<float>* out) = 0;
    virtual bool isActive() = 0;
    virtual ZUtils::Result setSatellite(bool satellite) = 0;
    virtual bool isSatellite() = 0;
    // Kept as a multiple of the radius: the planet is active while the camera is nearer.
    virtual ZUtils::Result setActiveCameraDistance(float distance) = 0;
    virtual float getActiveCameraDistance() = 0;
    virtual ZUtils::Result getBounds(ZMath::Box3f* box, ZMath::Matrix4f* matrix) = 0;
    virtual ZUtils::Result setClipRadius(float radius) = 0;
    virtual float getClipRadius() = 0;
    virtual ZUtils::Result setColor(float red, float green, float blue) = 0;
    virtual ZUtils::Result getColor(float* red, float* green, float* blue) = 0;

    // The base shape's answers (see BaseShape): the group across an edge or a corner
    // of a group's square, a group's frame, and a chunk edge's arc at the initial radius.
    virtual ZUtils::Result getNeighbour(uint32_t group, const ZMath::Vec2<int32_t>& offset, uint32_t* neighbour,
                                        ZMath::Matrix4f* flip, uint8_t* swapped) = 0;
    virtual ZUtils::Result getGroupMatrix(uint32_t group, ZMath::Matrix4f* out) = 0;
    virtual float getChunkEdgeLength(uint32_t group, uint32_t level) = 0;
    // The level from which chunks are drawn in their own square rather than in their
    // texture group's (9).
    virtual uint32_t getLevelLimit() = 0;

    virtual ZUtils::Result setDetailSettings(PlanetDetailSettings* settings) = 0;
    virtual ZUtils::Result getDetailSettings(PlanetDetailSettings** out) = 0;
    virtual ZUtils::Result setDynamicSceneCentreProvider(bool provider) = 0;
    virtual bool isDynamicSceneCentreProvider() = 0;
    virtual ZUtils::Result setRoadRender(bool render) = 0;
    virtual bool isRoadRender() = 0;
    // The symbol of the name the planet is stored under, interned on the first call.
    virtual uint32_t getNameSymbol() = 0;
    virtual bool hasDetailSettings() = 0;

    // Settings the data creators and the renderers read.
    virtual ZUtils::Result setApplyHeightDetailNoise(bool apply) = 0;
    virtual bool isApplyHeightDetailNoise() = 0;
    // kInvalidData raised for a negative value.
    virtual ZUtils::Result setHeightDetailNoiseFrequency(float frequency) = 0;
    virtual float getHeightDetailNoiseFrequency() = 0;
    // kInvalidData raised for a negative value.
    virtual ZUtils::Result setHeightDetailNoiseAmplitude(float amplitude) = 0;
    virtual float getHeightDetailNoiseAmplitude() = 0;
    // kInvalidData (nothing raised) for a negative value.
    virtual ZUtils::Result setNoiseHeightRange(float range) = 0;
    virtual float getNoiseHeightRange() = 0;
    // The chunk level from which chunk data are handled in the texture space of a
    // node's rotation frame. Stored with the planet; until it is set: 9 for a planet
    // stored under the name "Earth", 1000 for any other.
    virtual uint32_t getTextureSpaceLevel() = 0;
    virtual ZUtils::Result setTextureSpaceLevel(uint32_t level) = 0;
    // The base shape's group count, valid before any root face is built.
    virtual uint32_t getShapeGroupCount() = 0;
    virtual ZUtils::Result setHasHeight(bool hasHeight) = 0;
    virtual bool hasHeight() = 0;
    virtual ZUtils::Result setFractalHeight(bool fractal) = 0;
    virtual bool isFractalHeight() = 0;
    // 0: a seed is drawn at the first use.
    virtual ZUtils::Result setFractalSeed(uint32_t seed) = 0;
    virtual uint32_t getFractalSeed() = 0;
    virtual ZUtils::Result setFractalIterations(uint32_t iterations) = 0;
    virtual uint32_t getFractalIterations() = 0;
    virtual ZUtils::Result setFractalBaseNoiseFrequency(float frequency) = 0;
    virtual float getFractalBaseNoiseFrequency() = 0;
    virtual ZUtils::Result setFractalBaseNoiseAmplitude(float amplitude) = 0;
    virtual float getFractalBaseNoiseAmplitude() = 0;
    virtual ZUtils::Result setFractalBaseNoiseHeightRange(float range) = 0;
    virtual float getFractalBaseNoiseHeightRange() = 0;

    // Holds the store and gives it the planet, which leaves it as it is freed; kFailure
    // raised when it is held already.
    virtual ZUtils::Result addClipStore(ClipStore* store) = 0;
    // The first global renderer that answers the interface: the renderer object itself
    // with a reference; kFailure (out untouched) when none does.
    virtual ZUtils::Result findGlobalRenderer(const ZUtils::UUID& iid, ZUtils::Unknown** out) = 0;
    virtual bool isReady() = 0;
    // Whether a chunk the planet draws is still on its way: a leaf of its chunk trees
    // whose chunk has not loaded or is not yet in its slot, or whose chunk loaded in the
    // last update (it may split in the next); true before the first update. A leaf
    // that has no chunk to wait for is not on its way.
    virtual bool hasChunksLoading() = 0;

    // Vertices per edge of a chunk patch, kept within kMinTessellation..kMaxTessellation;
    // the planet manager sets it. The planet rebuilds itself when the value changes.
    virtual ZUtils::Result setTessellation(int32_t tessellation) = 0;
    virtual int32_t getTessellation() = 0;
    // Drops the chunk trees and rebuilds the chunk grid geometry and the root nodes.
    virtual ZUtils::Result rebuild() = 0;
    // The lower end of the scaled radius range (the scaled displacement minimum).
    virtual float getLowerRadius() = 0;

    // Chunk runtimes, each reached by its key while someone holds it; the planet holds
    // none. The getters add a reference. findChunkRuntime makes none; kFailure
    // (nothing raised) when the key has no live runtime.
    virtual ZUtils::Result findChunkRuntime(const ChunkKey& key, ChunkRuntime** out) = 0;
    // The runtime drawing through a chunk slot; kFailure for a free slot or an index
    // past the slots.
    virtual ZUtils::Result getChunkRuntimeAt(uint32_t slot, ChunkRuntime** out) = 0;
    // The live runtime of the key, or a new one made from the chunk store's chunk asset
    // for the key; kFailure without a store or such an asset.
    virtual ZUtils::Result getChunkRuntime(const ChunkKey& key, ChunkRuntime** out) = 0;
    // No reference added; null for a free slot. The second value is not used.
    virtual ChunkRuntime* getSlotRuntime(uint32_t slot, uint32_t unused) = 0;
    // The road grid model for a grid of width by height cells (models of 16 x 32 up to
    // 128 x 256 cells, built at the first render when road render is on); kFailure
    // while it does not exist.
    virtual ZUtils::Result getRoadGrid(uint32_t width, uint32_t height, ZDraw::Model** out) = 0;
    // The renderer of the chunk store's default chunk asset (the unset key); kFailure
    // when there is none.
    virtual ZUtils::Result getDefaultChunkRenderer(Renderer** out) = 0;
    // The distance from the planet's centre to its surface along a direction in planet
    // space: 0 on a hit, 1 (out untouched) before the root faces exist, kFailure
    // unraised for a zero direction and raised when no root face is hit.
    virtual ZUtils::Result intersect(const ZMath::Vec3<float>& direction, float* distance) = 0;

    // The fractal height map (512 x 512, one 16-bit channel) of the texture group of a
    // level-0 chunk: 0 with the map; or the task making it, kWorkNotFinished while a
    // request's task runs, 0 from the request that starts it (wait for the task, then
    // ask again). kFailure raised for a group not below the group count, unraised for
    // a chunk of level 1 or more.
    virtual ZUtils::Result getFractalHeightMap(ChunkRuntime* runtime, ZImageTools::Image** map, TaskHandle** task) = 0;
    // Drops the fractal height maps, their planes and the planet's cached textures, so
    // that the next request makes them from the settings then in force; kFailure
    // (nothing raised, nothing changed) while a map is being made.
    virtual ZUtils::Result resetFractalHeight() = 0;
    // The planet's first extrapolated map (made with the planet, sized to the base
    // shape's groups), with a reference.
    virtual ZUtils::Result getFirstExtrapolatedMap(PlanetFirstExtrapolatedMap** out) = 0;

    // Drawing: what the renderers call while they draw the planet's chunks. A view is
    // the render context's inherited object; the planet keeps the nodes it found
    // visible for each view from the view's first cull in a frame to the next update.
    //
    // The planet's draw states: ambient colour, colour, world matrix, eye and sun in
    // planet space, radii, scaled displacement range and the shader parameter; with
    // view tracking on it also takes the device's view and projection matrices. 0.
    virtual ZUtils::Result applyRenderStates(ZDraw::Renderer* device, ZRender::RenderContext* context,
                                             ZRender::ShaderProfile* profile) = 0;
    // Sets the device's world matrix to the planet's; 0.
    virtual ZUtils::Result applyWorldMatrix(ZDraw::Renderer* device) = 0;
    // Sets the topography mode's draw state; 0.
    virtual ZUtils::Result applyTopographyMode(ZDraw::Renderer* device) = 0;
    // The number of chunk slots of the view's visible lists.
    virtual uint32_t getVisibleSlotCount(ZUtils::Unknown* view) = 0;
    // The number of the view's visible nodes in a chunk slot (0 past the slots).
    virtual uint32_t getVisibleNodeCount(ZUtils::Unknown* view, uint32_t slot) = 0;
    // Draws the view's visible nodes of a chunk slot with the draw shader, after
    // setting the slot's group matrix and its height range (millimetres). The second
    // argument is not used. 0.
    virtual ZUtils::Result drawChunkSlot(ZDraw::Renderer* device, ZUtils::Unknown* unused, ZUtils::Unknown* view,
                                         uint32_t slot, ZDraw::Shader* shader, int64_t minimum, int64_t maximum) = 0;
};

inline constexpr ZUtils::UUID kPlanetClass = ZUtils::UUID::literal("{0B739EDD-0501-11DB-88F7-00508DE5EA5D}");

// The range of tessellations whose chunk grids, edges extruded, fit 16-bit indices.
inline constexpr int32_t kMinTessellation = 1;
inline constexpr int32_t kMaxTessellation = 357;

} // namespace HV
