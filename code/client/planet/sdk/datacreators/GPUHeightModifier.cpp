// The height modifier's task and maker:
//   fractalHeightRange, extrapolatedHeightRange   the height ranges of source maps
//   GPUHeightModifier::start, prepare             own clip, fractal heights or
//                                                 extrapolation; the sources
//   GPUHeightModifier::createDestination          the map drawn into, with its range
//   GPUHeightModifier::phaseName, execute         the drawing (the neighbours' program
//                                                 along the edges only), and the roads' pass
//   GPUHeightModifierMakerImpl                    settings and stored form
#include "GPUHeightModifier.h"

#include <math.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "ChunkRoads.h"
#include "ClipAvailability.h"
#include "MakerFields.h"
#include "PlanetLog.h"
#include "RoadDrawing.h"
#include "StoredLinks.h"
#include "planet/FieldSetters.h"
#include "planet/FixedSymbols.h"
#include "planet/PlanetFirstExtrapolatedMap.h"
#include "planet/PlanetManager.h"
#include "planetcreatorbase/ClipTasks.h"
#include "planetcreatorbase/GPUPhase.h"
#include "zio/StoredVersion.h"
#include "zutils/LogSite.h"
#include "zutils/Symbol.h"

namespace HV {

namespace {

// The modified-map cache that holds source height maps with their images.
constexpr int32_t kSourceCache = 2;

// Whether a part of a map from `low` to `high` along an axis (0 to 1) lies near the map's
// low or high edge there, across which its neighbours' maps are sampled.
bool nearLowEdge(float low)
{
    // A part from 0 to 0.25 lies near the low edge, one from 0.25 to 0.5 does not. The small
    // margin also takes in a part that starts at 1/512.
    return low <= 1.0f / 512.0f;
}

bool nearHighEdge(float high)
{
    // A part from 0.75 to 1 lies near the high edge, one from 0.5 to 0.75 does not; an end at
    // exactly 255/256 still counts.
    return high >= 255.0f / 256.0f;
}

} // namespace

// Gives the range that the values of a fractal height map span, as whole thousandths of the
// planet's length unit relative to its radius. With radius 1000, displacements 990 to 1020 and a
// noise width of 5, the result is -15000 to 25000.
void fractalHeightRange(Planet* planet, int64_t& low, int64_t& high)
{
    float minimum = 0.0f, maximum = 0.0f;
    planet->getDisplacementRange(&minimum, &maximum);
    const double radius = planet->getRadius();
    double lowest = double(minimum) - radius, highest = double(maximum) - radius;
    const float frequency = planet->getFractalBaseNoiseFrequency();
    const float width = planet->getFractalBaseNoiseAmplitude() * planet->getFractalBaseNoiseHeightRange();
    // The noise widens the range by its full width on both sides. A frequency or a width within
    // 0.001 of zero counts as no noise and leaves the displacement range as it is.
    if (fabsf(frequency) > 0.001f && fabsf(width) > 0.001f) {
        lowest -= width;
        highest += width;
    }
    low = int64_t(lowest * 1000.0);
    high = int64_t(highest * 1000.0);
}

// Finds the height range of the part `rect` of a source map by reading its texels on the CPU.
// Texels hold fractions of the source's range low to high, so the smallest and largest are turned
// back into heights at the end: fractions 0.25 to 0.75 of a range 0 to 10000 give 2500 to 7500.
void extrapolatedHeightRange(ZImageTools::Image* image, const float rect[4], int64_t low, int64_t high, int64_t& outLow,
                             int64_t& outHigh)
{
    ZUtils::Ptr<ZImageTools::PixelFormat> format;
    image->getPixelFormat(format.put());
    const int32_t width = int32_t(image->getWidth()), height = int32_t(image->getHeight());
    // The window reaches past the part so that texels which a filter reads around it are counted
    // too. For a height of 256 and a part from 0 to 0.5, top is -1 and bottom is 127 + 2 = 129.
    const int32_t top = int32_t(float(height) * rect[1]) - 1, bottom = int32_t(float(height - 1) * rect[3]) + 2;
    const int32_t left = int32_t(float(width) * rect[0]) - 1, right = int32_t(float(width - 1) * rect[2]) + 2;
    float minimum = 3.4028235e38f, maximum = 1.1754944e-38f;
    for (int32_t i = top; i <= bottom; ++i)
        for (int32_t j = left; j <= right; ++j) {
            const int32_t cx = std::clamp(j, 0, width - 1), cy = std::clamp(i, 0, height - 1);
            // sx and sy are zero inside the map and otherwise lead from the outside position back
            // to the edge texel.
            const int32_t sx = cx - j, sy = cy - i;
            const float a = format->readPixel(image, uint32_t(cx), uint32_t(cy)).r;
            // Going the same distance again from the edge texel gives the mirrored texel inside.
            // For j = -1, cx is 0, sx is 1 and bx is 1.
            const int32_t bx = std::clamp(cx + sx, 0, width - 1), by = std::clamp(cy + sy, 0, height - 1);
            const float b = format->readPixel(image, uint32_t(bx), uint32_t(by)).r;
            // Continues the slope at the edge in a straight line, so at j = -1 the value is twice
            // texel 0 less texel 1. Inside the map a and b are the same texel and v is its plain
            // value. Values past the edge can leave 0 to 1, and the resulting range then exceeds
            // the source's.
            const float v = 2.0f * a - b;
            minimum = std::min(minimum, v);
            maximum = std::max(maximum, v);
        }
    const double span = double(high - low);
    outLow = int64_t(double(low) + double(minimum) * span);
    outHigh = int64_t(double(low) + double(maximum) * span);
}

GPUHeightModifier::GPUHeightModifier(GPUHeightModifierMakerImpl* maker, ChunkRuntime* chunk)
    : mMaker(maker), mChunk(chunk)
{
    if (chunk) {
        mKey = chunk->getKey();
        chunk->getPlanet(mPlanet.put());
    }
    ZUtils::Ptr<PlanetManager> manager(kPlanetManagerClass);
    // Settled once for the task, from the planet's and the manager's settings together; the
    // pointers come first because the later terms use them. A zero frequency, amplitude or height
    // range turns the noise off, which lets an own map be handed on without a drawing.
    mApplyNoise = mPlanet && manager && mPlanet->isApplyHeightDetailNoise() &&
                  mPlanet->getHeightDetailNoiseFrequency() != 0.0f &&
                  mPlanet->getHeightDetailNoiseAmplitude() != 0.0f && manager->getApplyNoise() &&
                  mPlanet->getNoiseHeightRange() > 0.0f;
    // Roads need the chunk to be covered by the maker's modify list as well as the switches of the
    // manager, the planet and the maker. execute clears the flag again when the chunk turns out to
    // have no roads.
    mRoads = manager && manager->getRoads() && mPlanet && mPlanet->isRoadRender() && maker->getProcessDetail() &&
             maker->isChunkModified(mKey) && manager->getDetailRender();
}

bool GPUHeightModifier::isFractal() const
{
    return mPlanet && mPlanet->isFractalHeight();
}

PlanetTextureCache* GPUHeightModifier::textureCache()
{
    // Kept after the first lookup that succeeds. Without a cache this stays null, and loadSource
    // and makeSourceTexture then work without sharing.
    if (!mCache)
        mCache = managerTextureCache();
    return mCache.get();
}

ZUtils::Result GPUHeightModifier::start(TaskContext* context)
{
    ClipStore* store = mMaker->getStore();
    // A fractal planet gets its heights from getFractalHeightMap and reads no clips, so a missing
    // clip store matters on other planets only.
    if (!mChunk || !mPlanet || (!store && !isFractal()))
        return ZUtils::kFailure;
    // On a planet with fractal height only level 0 has heights of its own: every deeper
    // chunk is extrapolated from it, whatever the first-extrapolated lists hold.
    if (isFractal() && mKey.level > 0) {
        mExtrapolate = true;
        return kTaskNotFinished;
    }
    ZUtils::Ptr<PlanetFirstExtrapolatedMap> extrapolated;
    mPlanet->getFirstExtrapolatedMap(extrapolated.put());
    const uint32_t type = mMaker->getDataType();
    // The map answers 0 when the chunk or an ancestor is recorded.
    if (extrapolated && extrapolated->find(type, mKey) == ZUtils::kSuccess) {
        mExtrapolate = true;
        return kTaskNotFinished;
    }
    if (isFractal()) {
        // The heights come either at once as an image or through a task left in mFractal, and
        // prepare handles both.
        const ZUtils::Result result = mPlanet->getFractalHeightMap(mChunk.get(), mCells[0].image.put(), mFractal.put());
        if (ZUtils::failed(result))
            return result;
        // The key and the range are set before the image may have arrived, because
        // makeSourceTexture copies both into the texture it builds from that image.
        mCells[0].key = mKey;
        fractalHeightRange(mPlanet.get(), mCells[0].low, mCells[0].high);
        if (mFractal)
            return waitFor(context, mFractal.get());
        return kTaskNotFinished;
    }
    // Only a clear absence turns to extrapolation here and is recorded for the descendants. In
    // doubt the load is tried, and prepare turns to the ancestor if it gives no texture.
    if (findChunkClip(store->getNameFormat(), mKey) == ClipPresence::kAbsent) {
        mExtrapolate = true;
        if (extrapolated)
            extrapolated->record(type, mKey);
        return kTaskNotFinished;
    }
    ZUtils::Result result = scheduleClipLoad(store, mKey, mOwnLoad.put());
    if (ZUtils::succeeded(result))
        result = scheduleClipUnpackAfterLoad(mOwnLoad.get(), mMaker->getFormat(), mMaker->getTextureClass(),
                                             mChunk.get(), 1, mOwnUnpack.put());
    if (ZUtils::failed(result))
        return result;
    return waitFor(context, mOwnUnpack.get());
}

// Called again until the sources are there. Each call takes the own map if it has arrived, or else
// moves the extrapolation forward; mDestination marks the end, so the call after its creation
// answers kSuccess at once.
ZUtils::Result GPUHeightModifier::prepare(TaskContext* context)
{
    if (mDestination)
        return ZUtils::kSuccess;
    ZUtils::Result result = ZUtils::kFailure;
    if (mOwnUnpack) {
        result = fetchTaskResult(context, mOwnUnpack.get(), mCells[0].texture);
        // fetchTaskResult can answer kTaskNotFinished and yet have filled the texture, so the
        // texture has to be tested before the answer is taken as a reason to wait.
        if (result == kTaskNotFinished && mCells[0].texture)
            return ownMapTaken();
        // A failed unpack ends the task; one that gave no texture turns to extrapolation.
        if (result == kTaskNotFinished || (ZUtils::failed(result) && result != ZUtils::kFailure))
            return result;
    } else if (mFractal || (isFractal() && mKey.level == 0)) {
        // Without a task the image came straight from start, and `result` still holds its initial
        // kFailure, so the test of the image decides.
        if (mFractal) {
            result = fetchTaskResult(context, mFractal.get(), mCells[0].image);
            if (ZUtils::failed(result))
                return result;
        }
        if (mCells[0].image) {
            result = makeSourceTexture(mCells[0]);
            if (ZUtils::failed(result))
                return result;
            return ownMapTaken();
        }
        // The task has not delivered its image yet. Going on from here would drop mFractal and
        // fail in setUpSource, since level 0 has no ancestor.
        if (result == kTaskNotFinished)
            return result;
    }
    // No own map: the chunk is extrapolated.
    mOwnLoad.reset();
    // With the handles gone, later calls pass over the own map's branches and come straight to
    // setUpSource, which does its work once.
    mOwnUnpack.reset();
    mFractal.reset();
    mExtrapolate = true;
    result = setUpSource(context);
    if (ZUtils::failed(result))
        return result;
    for (Source& cell : mCells) {
        // A cell without an unpack task is unused, came from the cache or had its image at once; a
        // cell with an image has been fetched already. Neither has anything to wait for.
        if (!cell.unpack || cell.image)
            continue;
        result = fetchTaskResult(context, cell.unpack.get(), cell.image);
        if (ZUtils::failed(result))
            return result;
        if (cell.image) {
            result = makeSourceTexture(cell);
            if (ZUtils::failed(result))
                return result;
        }
    }
    // Checked after the loop, so one call fetches from all cells that are ready, and the
    // destination is not made while a source is still awaited.
    if (context->isWaiting())
        return kTaskNotFinished;
    return createDestination();
}

ZUtils::Result GPUHeightModifier::ownMapTaken()
{
    // Without noise the own map itself becomes the result and the first pass is skipped; a roads'
    // pass then draws straight onto it. With noise a second texture is needed, because the pass
    // reads the own map while it draws.
    if (!mApplyNoise) {
        mDestination = mCells[0].texture;
        return ZUtils::kSuccess;
    }
    mCells[0].key = mKey;
    return createDestination();
}

// Finds the chunk whose own heights cover `key` and writes to `rect` the part of its map that
// `key` takes up. `fromKey` lets the key itself be the answer, which setUpSource wants for
// neighbours but not for the chunk being made.
ZUtils::Result GPUHeightModifier::findAuthoredAncestor(const ChunkKey& key, bool fromKey, ChunkKey& ancestor,
                                                       float rect[4])
{
    if (isFractal()) {
        const float square[4] = {0.0f, 0.0f, 1.0f, 1.0f};
        // Goes up key.level levels, to the level 0 chunk of the same group. A chunk of level 2
        // thus takes up a quarter of that map along each axis.
        ChunkKey::mapRectToAncestor(key, key.level, square, rect);
        ancestor = ChunkKey{key.group, 0, 0, 0};
        // Level 0 is its own source, so it is a valid answer only when the search may start at the
        // key itself.
        return key.level == 0 && !fromKey ? ZUtils::raiseError(ZUtils::kFailure) : ZUtils::kSuccess;
    }
    ZUtils::Ptr<PlanetFirstExtrapolatedMap> extrapolated;
    mPlanet->getFirstExtrapolatedMap(extrapolated.put());
    if (!findOwnClipAncestor(mMaker->getStore()->getNameFormat(), extrapolated.get(), mMaker->getDataType(), key,
                             fromKey, ancestor, rect))
        return ZUtils::raiseError(ZUtils::kFailure);
    return ZUtils::kSuccess;
}

// Chooses the source maps once and starts loading them. The four cells form a 2 x 2 square,
// indexed x + 2 * y, that holds the ancestor's map as the centre and the maps beyond the edges
// near the chunk's part.
ZUtils::Result GPUHeightModifier::setUpSource(TaskContext* context)
{
    if (centre().unpack || centre().texture)
        return ZUtils::kSuccess;
    if (mKey.level == 0)
        return ZUtils::raiseError(ZUtils::kFailure);
    ChunkKey ancestor;
    float rect[4];
    ZUtils::Result result = findAuthoredAncestor(mKey, false, ancestor, rect);
    if (ZUtils::failed(result))
        return result;
    mCentreX = mCentreY = 0;
    ZUtils::Ptr<PlanetManager> manager(kPlanetManagerClass);
    // Neighbours matter to height filter 1 only, the one for which phaseName gives the bicubic
    // programs; the other programs have no variant that samples them.
    const bool sampleNeighbours =
        manager && manager->getHeightFilter() == 1 && manager->getUpscaleHeightSampleNeighbours();
    const bool nearLowX = sampleNeighbours && nearLowEdge(rect[0]);
    const bool nearLowY = sampleNeighbours && nearLowEdge(rect[1]);
    const bool nearHighX = sampleNeighbours && nearHighEdge(rect[2]);
    const bool nearHighY = sampleNeighbours && nearHighEdge(rect[3]);
    mNeighbours = nearLowX || nearLowY || nearHighX || nearHighY;
    // Near a low edge the centre moves to index 1 to leave room for the neighbour at 0. For a part
    // at 0 to 0.25 across x and 0.5 to 0.75 across y, the centre is cell 1 and the neighbours are
    // cells 0 and 2.
    mCentreX = nearLowX ? 1 : 0;
    mCentreY = nearLowY ? 1 : 0;
    Source& middle = centre();
    middle.used = true;
    middle.key = ancestor;
    std::copy(rect, rect + 4, middle.rect);
    // The last chunk index along an axis at the ancestor's level, 3 for level 2. A neighbour's
    // index outside 0 to 3 then lies in another group.
    const int32_t highest = int32_t((1u << ancestor.level) - 1);
    for (uint32_t x = 0; mNeighbours && x < 2; ++x)
        for (uint32_t y = 0; y < 2; ++y) {
            const int32_t dx = int32_t(x) - int32_t(mCentreX), dy = int32_t(y) - int32_t(mCentreY);
            Source& cell = mCells[x + 2 * y];
            // One near edge is enough for a cell, so a diagonal cell is loaded even when the part
            // lies near an edge along a single axis.
            if ((dx == 0 && dy == 0) ||
                !((dx < 0 && nearLowX) || (dx > 0 && nearHighX) || (dy < 0 && nearLowY) || (dy > 0 && nearHighY)))
                continue;
            int32_t nx = int32_t(ancestor.x) + dx, ny = int32_t(ancestor.y) + dy;
            ChunkKey neighbour = ancestor;
            if (nx < 0 || nx > highest || ny < 0 || ny > highest) {
                // The offset tells which side of the group is crossed and has to be taken before
                // the indices are wrapped. With highest 3, nx = 4 gives offset 1 and then wraps to
                // 0.
                const ZMath::Vec2<int32_t> offset(nx > highest ? 1 : (nx < 0 ? -1 : 0),
                                                  ny > highest ? 1 : (ny < 0 ? -1 : 0));
                nx = nx > highest ? 0 : (nx < 0 ? highest : nx);
                ny = ny > highest ? 0 : (ny < 0 ? highest : ny);
                uint8_t swapped = 0;
                result = mPlanet->getNeighbour(ancestor.group, offset, &neighbour.group, &cell.matrix, &swapped);
                if (ZUtils::failed(result))
                    return result;
                cell.swapped = swapped != 0;
                // Scaled in a copy, because setFirstPassParameters needs the cell's matrix with
                // its own scale, in texels instead of chunks.
                ZMath::Matrix4f scaled = cell.matrix;
                scaled[3] = scaled[3] * ZMath::Vec4f(float(highest), float(highest), 1.0f, 1.0f);
                const ZMath::Vec4f moved = ZMath::Vec4f(float(nx), float(ny), 0.0f, 1.0f) * scaled;
                // The indices come back as floats. Adding 0.1 before rounding down keeps a value
                // such as 2.9999 at 3 instead of 2.
                nx = int32_t(std::floor(moved.x + 0.1f));
                ny = int32_t(std::floor(moved.y + 0.1f));
                // The swap comes after the matrix, which works on the unswapped axes. The flag
                // stays in the cell because the drawing passes it to the neighbours' program.
                if (cell.swapped)
                    std::swap(nx, ny);
            }
            neighbour.x = uint32_t(nx);
            neighbour.y = uint32_t(ny);
            // The neighbour may have no heights of its own, so its source can be an ancestor of
            // it. cell.key and cell.rect then name that ancestor and the neighbour's part in it.
            result = findAuthoredAncestor(neighbour, true, cell.key, cell.rect);
            if (ZUtils::failed(result))
                return result;
            cell.used = true;
        }
    for (Source& cell : mCells) {
        if (!cell.used)
            continue;
        result = loadSource(context, cell);
        if (ZUtils::failed(result))
            return result;
    }
    return ZUtils::kSuccess;
}

// Fills a cell from the shared cache or starts the tasks that will. Afterwards the cell has a
// texture, or an unpack task whose image prepare fetches and hands to makeSourceTexture.
ZUtils::Result GPUHeightModifier::loadSource(TaskContext* context, Source& cell)
{
    if (textureCache() &&
        ZUtils::succeeded(textureCache()->findModifiedWithImage(mPlanet.get(), kSourceCache, cell.key, cell.image.put(),
                                                                cell.texture.put())) &&
        cell.texture) {
        cell.texture->getHeightRange(&cell.low, &cell.high);
        return ZUtils::kSuccess;
    }
    // Clears what an incomplete cache answer may have left. prepare passes over a cell that has an
    // image, and makeSourceTexture one that has a texture.
    cell.image.reset();
    cell.texture.reset();
    ZUtils::Result result = mPlanet->getChunkRuntime(cell.key, cell.chunk.put());
    if (ZUtils::failed(result))
        return result;
    if (isFractal()) {
        result = mPlanet->getFractalHeightMap(cell.chunk.get(), cell.image.put(), cell.unpack.put());
        if (ZUtils::failed(result))
            return result;
        // A fractal map's range follows from the planet's settings. For clips the addresses of low
        // and high go to the unpack instead, and makeSourceTexture later copies the two values
        // into the texture.
        fractalHeightRange(mPlanet.get(), cell.low, cell.high);
        if (cell.image)
            makeSourceTexture(cell);
    } else {
        result = scheduleClipLoad(mMaker->getStore(), cell.key, cell.load.put());
        if (ZUtils::succeeded(result))
            result = waitFor(context, cell.load.get());
        if (ZUtils::succeeded(result))
            result = scheduleClipUnpackToImage(cell.load.get(), mMaker->getFormat(), cell.chunk.get(), &cell.low,
                                               &cell.high, cell.unpack.put());
        if (ZUtils::failed(result))
            return result;
    }
    if (cell.unpack) {
        result = waitFor(context, cell.unpack.get());
        if (ZUtils::failed(result))
            return result;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result GPUHeightModifier::makeSourceTexture(Source& cell)
{
    // Harmless to call early or twice: without an image there is nothing to copy yet, and an
    // existing texture is kept.
    if (!cell.image || cell.texture)
        return ZUtils::kSuccess;
    ZUtils::Ptr<Texture> texture(mMaker->getTextureClass());
    if (!texture) {
        Z_LOG_ERROR(kPlanetCategory, "Could not create destination texture");
        return ZUtils::kFailure;
    }
    texture->setFlags(3);
    ZImageTools::Image* image = cell.image.get();
    ZUtils::Result result = texture->initialise(image->getWidth(), image->getHeight(), mMaker->getFormat());
    if (ZUtils::failed(result))
        return result;
    texture->setHeightRange(cell.low, cell.high);
    texture->setChunkKey(cell.key);
    ZUtils::Ptr<ZImageTools::Image> texels;
    result = texture->lock(texels.put());
    if (ZUtils::failed(result))
        return result;
    const ZImageTools::Rect whole{0, 0, int32_t(image->getWidth()), int32_t(image->getHeight())};
    result = texels->copyScaled(image, whole, whole, false);
    // The texture is unlocked even after a failed copy, so that the lock does not stay behind; the
    // copy's failure is then reported before the unlock's.
    const ZUtils::Result unlocked = texture->unlock(texels.get());
    if (ZUtils::failed(result))
        return result;
    if (ZUtils::failed(unlocked))
        return unlocked;
    // The texture enters the cell and the shared cache only when it is fully written, so other
    // tasks cannot find a half-made map there. The image is stored with it because
    // extrapolatedHeightRange reads heights from the image.
    cell.texture = texture;
    if (textureCache())
        textureCache()->storeModifiedWithImage(mPlanet.get(), kSourceCache, cell.key, image, texture.get());
    return ZUtils::kSuccess;
}

ZUtils::Result GPUHeightModifier::createDestination()
{
    if (mDestination)
        return ZUtils::kSuccess;
    // Extrapolation needs the image as well as the texture, since its height range is read from
    // the texels. An own map needs the texture alone, which carries its range.
    if (!centre().texture || (mExtrapolate && !centre().image))
        return ZUtils::raiseError(ZUtils::kFailure);
    int64_t low = 0, high = 0;
    if (mExtrapolate)
        extrapolatedHeightRange(centre().image.get(), centre().rect, centre().low, centre().high, low, high);
    else
        centre().texture->getHeightRange(&low, &high);
    // The noise moves heights beyond the source's range, so the destination's range has to grow by
    // its reach on both sides. A noise range of 2 and an amplitude of 0.5 add 2 * 0.5 * 1000 =
    // 1000, which turns -5000 to 5000 into -6000 to 6000.
    if (mApplyNoise) {
        const int64_t width =
            int64_t(double(mPlanet->getNoiseHeightRange()) * double(mPlanet->getHeightDetailNoiseAmplitude()) * 1000.0);
        low -= width;
        high += width;
    }
    ZUtils::Ptr<Texture> destination(mMaker->getTextureClass());
    if (!destination) {
        Z_LOG_ERROR(kPlanetCategory, "Failed to create destination texture");
        return ZUtils::kFailure;
    }
    const auto [width, height] = centre().texture->getSize();
    const ZUtils::Result made = destination->initialise(width, height, mMaker->getFormat());
    if (ZUtils::failed(made))
        return made;
    destination->setChunkKey(mKey);
    destination->setFlags(centre().texture->getFlags() | 4);
    destination->setHeightRange(low, high);
    // Set once size, key and range are complete. kTaskNotFinished ends this step, and the next
    // prepare finds the destination and answers kSuccess.
    mDestination = destination;
    return kTaskNotFinished;
}

// Null means that there is nothing to draw: an own map without noise. execute does not start the
// first pass in that case, so drawFirstPass gets a name.
const char* GPUHeightModifier::phaseName(bool extrapolate, int32_t filter, bool sampleNeighbours, bool noise)
{
    if (!extrapolate)
        return noise ? "up-add-noise-1" : nullptr;
    if (filter != 1)
        return noise ? "up-bilinear-noise-extrapolate-1-last-authored" : "up-bilinear-extrapolate-1-last-authored";
    if (!sampleNeighbours)
        return noise ? "up-bicubic-noise-extrapolate-1-last-authored" : "up-bicubic-extrapolate-1-last-authored";
    return noise ? "up-bicubic-noise-extrapolate-1-last-authored-sample-neighbours"
                 : "up-bicubic-extrapolate-1-last-authored-sample-neighbours";
}

ZUtils::Result GPUHeightModifier::execute(TaskContext*)
{
    // The roads are looked up once the map exists; none, or a database that cannot be
    // opened, means no roads' pass.
    if (mRoads && !mRoadsLooked) {
        mRoadsLooked = true;
        const ZUtils::Result result = loadChunkRoads(mChunk.get(), mDestination.get(), mChunkRoads);
        // kSuccess means here that there are no roads to draw; a chunk with roads is reported by
        // another succeeding answer.
        if (ZUtils::failed(result) || result == ZUtils::kSuccess) {
            mRoads = false;
            if (ZUtils::failed(result))
                return result;
        }
    }
    if (mExtrapolate || mApplyNoise) {
        ZUtils::Ptr<ZDraw::Renderer> renderer;
        if (ZUtils::failed(getScreenRenderer(renderer)))
            return ZUtils::kFailure;
        const ZUtils::Result result = drawFirstPass(renderer.get());
        if (ZUtils::failed(result))
            return ZUtils::raiseError(result);
        // Clearing both flags sends the next execute past this block to the roads' pass. They are
        // cleared after a successful drawing only, and drawFirstPass still needs them to choose
        // its program.
        mExtrapolate = false;
        mApplyNoise = false;
        return mRoads ? kTaskNotFinished : ZUtils::kSuccess;
    }
    if (!mRoads)
        return ZUtils::kSuccess;
    RoadPass pass;
    pass.planet = mPlanet.get();
    pass.key = mKey;
    std::tie(pass.width, pass.height) = mDestination->getSize();
    // Unlike the first pass, the roads are blended over the heights already in the destination, so
    // they must come second.
    pass.blend = true;
    pass.coreFraction = kPlanetDetailRoadCoreFractionState;
    return drawRoadPass("up-detail-road-height", mDestination.get(), pass, mChunkRoads, [&](ZDraw::Renderer* renderer) {
        setRoadHeightParameters(renderer, mPlanet.get(), mKey, mDestination.get());
        return ZUtils::kSuccess;
    });
}

bool GPUHeightModifier::samplesNeighbours(PlanetManager* manager) const
{
    // mNeighbours tells whether set-up found an edge near enough; the setting is asked again
    // because it may differ from its value then.
    return manager && manager->getUpscaleHeightSampleNeighbours() && mNeighbours;
}

ZUtils::Result GPUHeightModifier::drawFirstPass(ZDraw::Renderer* renderer)
{
    ZUtils::Ptr<PlanetManager> manager(kPlanetManagerClass);
    const int32_t filter = manager ? manager->getHeightFilter() : 0;
    // An own map is never drawn with its neighbours: mExtrapolate is false there and set-up loaded
    // none.
    const bool neighbours = mExtrapolate && filter == 1 && samplesNeighbours(manager.get());
    ZUtils::Ptr<ZDraw::RenderTarget> target;
    ZUtils::Result result = getTextureRenderTarget(mDestination.get(), target);
    if (ZUtils::failed(result))
        return result;
    // Away from the edges of the centre's map the neighbours' program gives what the
    // centre's alone gives, at several times the cost on a rasteriser that runs both
    // sides of each of its branches: it draws only the strips along the edges the part
    // lies near, over the whole map drawn first.
    result = drawFirstPassProgram(renderer, target.get(), phaseName(mExtrapolate, filter, false, mApplyNoise), false,
                                  {{0.0f, 0.0f, 1.0f, 1.0f}});
    if (ZUtils::failed(result) || !neighbours)
        return result;
    const std::vector<std::array<float, 4>> strips = neighbourStrips();
    if (strips.empty())
        return result;
    return drawFirstPassProgram(renderer, target.get(), phaseName(mExtrapolate, filter, true, mApplyNoise), true,
                                strips);
}

// Draws the rectangles, given as fractions of the target, with one program. Each call has its own
// phase, which must be active before the parameters are set through it, so the two programs of a
// first pass do not share parameters.
ZUtils::Result GPUHeightModifier::drawFirstPassProgram(ZDraw::Renderer* renderer, ZDraw::RenderTarget* target,
                                                       const char* name, bool neighbourMode,
                                                       const std::vector<std::array<float, 4>>& rectangles)
{
    ZUtils::Ptr<ZRender::ShaderProfile> profile;
    ZUtils::Ptr<ZRender::ShaderClass> shader;
    getDataCreatorsProfile(profile);
    ZUtils::Result result = makeProfileShaderClass(name, shader);
    if (ZUtils::failed(result))
        return result;
    GPUPhase phase(shader.get(), profile.get(), renderer);
    result = phase.activate();
    if (ZUtils::failed(result))
        return result;
    SpriteStep failed = SpriteStep::kGetTarget;
    return drawTargetSprites(
        renderer, target, phase.parameters(),
        [&] { return setFirstPassParameters(phase.parameters(), renderer, neighbourMode); }, rectangles, failed);
}

std::vector<std::array<float, 4>> GPUHeightModifier::neighbourStrips()
{
    // A texel's spline reads the 4 x 4 texels around its point of the centre's map: it
    // reaches past an edge within one and a half texels of it; the strips take three.
    std::vector<std::array<float, 4>> strips;
    const Source& middle = centre();
    if (!middle.texture)
        return strips;
    const auto [width, height] = middle.texture->getSize();
    const float* rect = middle.rect;
    const float reach[2] = {3.0f / float(std::max(width, 1u)), 3.0f / float(std::max(height, 1u))};
    for (int axis = 0; axis < 2; ++axis) {
        const float low = rect[axis], high = rect[axis + 2], extent = high - low;
        if (extent <= 0.0f)
            continue;
        // The edges the set-up fetched the neighbours across.
        const bool nearLow = nearLowEdge(low), nearHigh = nearHighEdge(high);
        // Turns a reach in the centre's map into a fraction of the destination. With 256 texels
        // and a part from 0 to 0.25, the reach is 3/256 and the strip ends at 0.046875, which is
        // 12 of 256 destination texels. The limit of 1 covers parts narrower than the reach.
        const float lowEnd = std::min((reach[axis] - low) / extent, 1.0f);
        // The same from the other side: for a part from 0.75 to 1 the strip starts at (1 - 3/256 -
        // 0.75) / 0.25 = 0.953125.
        const float highStart = std::max((1.0f - reach[axis] - low) / extent, 0.0f);
        std::array<float, 4> strip{0.0f, 0.0f, 1.0f, 1.0f};
        if (nearLow && lowEnd > 0.0f) {
            strip[axis + 2] = lowEnd;
            strips.push_back(strip);
            // Put back so that the strip along the high edge, built in the same array, reaches to
            // the end of the map.
            strip[axis + 2] = 1.0f;
        }
        if (nearHigh && highStart < 1.0f) {
            strip[axis] = highStart;
            strips.push_back(strip);
        }
    }
    return strips;
}

ZUtils::Result GPUHeightModifier::setFirstPassParameters(ZDraw::Shader* parameters, ZDraw::Renderer* renderer,
                                                         bool neighbourMode)
{
    float minimum = 0.0f, maximum = 0.0f;
    mPlanet->getDisplacementRange(&minimum, &maximum);
    const float radius = mPlanet->getRadius();
    const ZMath::Vec4f displacement(minimum - radius, maximum - radius, 0.0f, 1.0f);
    if (neighbourMode)
        renderer->setState(kPlanetUpscaleCentreState, 0, ZMath::Vec4f(float(mCentreX), float(mCentreY), 0.0f, 0.0f));
    // The neighbours' program reads map k from the cell k's way from the centre (1 across
    // x, 2 across y, 3 across both; the cell's index is the centre's xor k), so that the
    // centre, which its every texel reads, is always map 0, as it is the centre's
    // program's only map.
    const uint32_t centreIndex = mCentreX + 2 * mCentreY;
    for (uint32_t index = 0; index < (neighbourMode ? 4u : 1u); ++index) {
        // With the centre in cell 1, maps 0 to 3 come from cells 1, 0, 3 and 2. Without neighbours
        // the loop runs once and reads the centre alone.
        Source& cell = mCells[index ^ centreIndex];
        if (!cell.texture)
            continue;
        const float* rect = cell.rect;
        renderer->setState(kPlanetUpscaleSourceRectState, index,
                           ZMath::Vec4f(rect[2] - rect[0], rect[3] - rect[1], rect[0], rect[1]));
        if (neighbourMode) {
            const auto [width, height] = cell.texture->getSize();
            // The last row holds the translation, scaled here to the last texel index, 255 for a
            // map 256 wide, much as setUpSource scales it to the last chunk index.
            cell.matrix[3] = cell.matrix[3] * ZMath::Vec4f(float(width - 1), float(height - 1), 1.0f, 1.0f);
            renderer->setState(kPlanetUpscaleSourceMatrixState, index, cell.matrix);
            renderer->setState(kPlanetUpscaleSourceSwappedState, index, int32_t(cell.swapped ? 1 : 0));
        }
        int64_t low = 0, high = 0;
        renderer->setState(kPlanetUpscaleSourceHeightRangeState, index,
                           ZUtils::succeeded(cell.texture->getHeightRange(&low, &high))
                               ? ZMath::Vec4f(float(double(low) / 1000.0), float(double(high) / 1000.0), 0.0f, 0.0f)
                               : ZMath::Vec4f(displacement.x, displacement.y, 0.0f, 0.0f));
        ZUtils::Ptr<ZDraw::Sampler> source;
        cell.texture->getDrawSampler(source.put());
        parameters->setSampler(kPlanetUpscaleSourceMapEntry + index, 0, source.get());
    }
    int64_t low = 0, high = 0;
    ZUtils::CSymbolManager symbols;
    mDestination->getHeightRange(&low, &high);
    // The program gets the source's range and the destination's, because the two differ: the
    // destination's was narrowed to the part or widened by the noise in createDestination.
    parameters->setState(symbols->intern("BicubicDestinationHeightRange"), 0,
                         ZMath::Vec4f(float(double(low) / 1000.0), float(double(high) / 1000.0), 0.0f, 0.0f));
    if (!mApplyNoise)
        return ZUtils::kSuccess;
    // Only the noise's programs read its parameters (a program declares only what it
    // reads).
    renderer->setState(kPlanetHeightNoiseFrequencyState, 0, mPlanet->getHeightDetailNoiseFrequency());
    renderer->setState(kPlanetHeightNoiseAmplitudeState, 0, mPlanet->getHeightDetailNoiseAmplitude());
    ZRender::Texture* noise[2] = {mMaker->getPermutationTexture(), mMaker->getGradientTexture()};
    const uint32_t entries[2] = {kPlanetNoisePermutationEntry, kPlanetNoiseGradientEntry};
    for (int i = 0; i < 2; ++i) {
        ZUtils::Ptr<ZDraw::Sampler> sampler;
        const ZUtils::Result result =
            noise[i] ? noise[i]->getDrawTexture(renderer, nullptr, sampler.put()) : ZUtils::kFailure;
        if (ZUtils::failed(result))
            return result;
        parameters->setSampler(entries[i], 0, sampler.get());
    }
    parameters->setState(kPlanetHeightNoiseLevelState, 0, int32_t(mKey.level));
    parameters->setState(kPlanetDisplacementRangeState, 0, displacement);
    renderer->setState(symbols->intern("NoiseHeightRange"), 0, mPlanet->getNoiseHeightRange());
    return setChunkToGroupMatrix(mChunk.get(), renderer);
}

void GPUHeightModifier::onFinished(TaskContext* context, ZUtils::Result result)
{
    // The map is handed over on success only; after a failure the context gets no result from
    // here, even if a destination exists.
    if (ZUtils::succeeded(result))
        context->setResult(mDestination.get());
}

void GPUHeightModifierMakerImpl::modified()
{
    markModified(static_cast<GPUHeightModifierMakerAsset*>(this));
}

ZUtils::Result GPUHeightModifierMakerImpl::setClipStore(ClipStore* store)
{
    // Each setter marks the maker as modified only when a value really changes, so setting the
    // same store again has no effect.
    if (store != mStore.get()) {
        mStore = store;
        modified();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result GPUHeightModifierMakerImpl::setNoiseTextures(ZRender::Texture* permutation, ZRender::Texture* gradient)
{
    if (mNoise.set(permutation, gradient))
        modified();
    return ZUtils::kSuccess;
}

ZUtils::Result GPUHeightModifierMakerImpl::setDestination(uint32_t name, uint32_t category, uint32_t dataType,
                                                          const ZUtils::UUID& textureClass,
                                                          ZImageTools::PixelFormat* format)
{
    if (destination().assign(name, category, dataType, textureClass, format))
        modified();
    return ZUtils::kSuccess;
}

ZUtils::Result GPUHeightModifierMakerImpl::addModifyChunk(const ChunkKey& key)
{
    if (mModifyList.add(key))
        modified();
    return ZUtils::kSuccess;
}

bool GPUHeightModifierMakerImpl::isChunkModified(const ChunkKey& key)
{
    // Asked by the task's constructor, which combines it with the other roads' switches; a chunk
    // that the list does not cover gets no roads' pass.
    return mModifyList.covers(key);
}

ZUtils::Result GPUHeightModifierMakerImpl::setProcessDetail(bool process)
{
    return storeChanged(mProcessDetail, process, [this] { modified(); });
}

// Reads and writes the fields in one fixed order and stops at the first failure. A version 1 form
// has the two old noise values and no processDetail, version 2 has both, and version 3 has
// processDetail alone.
ZUtils::Result GPUHeightModifierMakerImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    ZUtils::Result result = codeChunkLink(codec, "clipStore", mStore);
    if (ZUtils::succeeded(result))
        result = destination().code(codec);
    // The two values are read to move past them and then dropped, so that the noise textures
    // behind them are read from the right place. They are not written any more.
    if (ZUtils::succeeded(result) && codec->isReading() && version < 3) {
        float dropped = 0.0f;
        result = codec->codeFloat("noiseAmplitude", &dropped);
        if (ZUtils::succeeded(result))
            result = codec->codeFloat("noiseFrequency", &dropped);
    }
    if (ZUtils::succeeded(result))
        result = mNoise.code(codec);
    if (ZUtils::succeeded(result))
        result = mModifyList.code(codec);
    // Writing always includes the flag. Reading a form older than version 2 leaves mProcessDetail
    // at the value it already has.
    if (ZUtils::succeeded(result) && (!codec->isReading() || version >= 2))
        result = codec->codeBool("processDetail", &mProcessDetail);
    return result;
}

} // namespace HV
