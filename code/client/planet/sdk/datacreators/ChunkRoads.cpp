/*
 * Gathers the stored road splines that matter to one chunk into a list for drawing. The planet's
 * name and the chunk key give a database URI, findNearestDataFile climbs the ancestors until such
 * a file exists, and the splines read from it are filtered by width and, when they belong to an
 * ancestor, clipped to the chunk's square. Finding no roads is a success, so a caller tells
 * kSuccess from kTaskNotFinished to know whether there is anything to draw.
 */
#include "ChunkRoads.h"

#include <stdio.h>

#include "DataFolder.h"
#include "PlanetLog.h"
#include "planet/Planet.h"
#include "task/Task.h"
#include "zio/URIManager.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Enumerators.h"
#include "zutils/LogSite.h"
#include "zutils/Symbol.h"

namespace HV {

std::string roadDatabaseURI(const char* planetName, const ChunkKey& key)
{
    // Holds only the suffix, so a long planet name cannot cut it short: even four 11-character
    // ints give 59 characters. Group 2, level 5, x 17, y 3 gives "_roads2_l05_x0017_y0003.z2".
    char chunk[64];
    snprintf(chunk, sizeof chunk, "_roads%d_l%02d_x%04d_y%04d.z2", int(key.group), int(key.level), int(key.x),
             int(key.y));
    return std::string(kDataFolder) + "/" + planetName + chunk;
}

ZUtils::Result loadChunkRoads(ChunkRuntime* chunk, Texture* destination,
                              std::vector<ZUtils::Ptr<PlanetDetailRoadSpline>>& roads)
{
    const ChunkKey own = chunk->getKey();
    ZUtils::Ptr<Planet> planet;
    chunk->getPlanet(planet.put());
    ZUtils::CSymbolManager symbols;
    const uint32_t nameSymbol = planet ? planet->getNameSymbol() : 0;
    const char* planetName = symbols && nameSymbol ? symbols->name(nameSymbol) : nullptr;
    if (!planetName)
        return ZUtils::kSuccess;
    // The search moves `key` and `rect` up together, while `own` keeps the chunk whose texel size
    // decides the filter.
    ChunkKey key = own;
    float rect[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    ZUtils::Ptr<ZIO::MediaObject> media = findNearestDataFile(
        key, rect, [planetName](const ChunkKey& chunkKey) { return roadDatabaseURI(planetName, chunkKey); },
        "Road database");
    if (!media)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZStore::Database> database;
    ZStore::openDatabase(media.get(), ZStore::Transient, nullptr, database.put());
    if (!database)
        return ZUtils::raiseError(ZUtils::kFailure);
    ZUtils::Ptr<ZStore::EnumOID> ids;
    ZUtils::Result result = database->enumObjectsOfClass(kPlanetDetailRoadSplineClass, ids.put());
    if (ZUtils::failed(result))
        return result;
    const auto [width, height] = destination->getSize();
    // A chunk edge of 1024 on a map 256 texels wide gives a pixelSize of 4 and a threshold of 2: a
    // road 2 wide is dropped, one 2.5 wide is kept.
    const float pixelSize = planet->getChunkEdgeLength(own.group, own.level) / float(width);
    const float ancestorEdge = planet->getChunkEdgeLength(key.group, key.level);
    const float threshold = pixelSize * 0.5f;
    // An equal level means the search never climbed, so `rect` is still the whole square and
    // nothing needs clipping.
    const bool cut = key.level != own.level;
    uint32_t oid = 0, fetched = 0;
    while (ids && ids->next(1, &oid, &fetched) == ZUtils::kSuccess && fetched == 1) {
        ZUtils::Ptr<PlanetDetailRoadSpline> road;
        result = database->getObject(oid, PlanetDetailRoadSpline::kIID, road.putVoid());
        // Roads appended before a failure stay in the caller's vector.
        if (ZUtils::failed(result))
            return result;
        if (!road)
            return ZUtils::raiseError(ZUtils::kFailure);
        if (road->getRoadWidth() <= threshold || road->getSegmentCount() == 0)
            continue;
        if (!cut) {
            roads.push_back(road);
            continue;
        }
        ZUtils::Ptr<ZUtils::UnknownCollector> pieces;
        // A road that cannot be clipped, or gives no pieces, is left out without failing the rest.
        if (ZUtils::failed(road->clipToRect(rect, pixelSize, width, height, ancestorEdge, pieces.put())) || !pieces)
            continue;
        pieces->reset();
        ZUtils::Unknown* item = nullptr;
        while (pieces->next(1, &item, &fetched) == ZUtils::kSuccess && fetched == 1) {
            ZUtils::Ptr<ZUtils::Unknown> held;
            // Takes over the reference that next() handed out, so that it is released at the end
            // of each round.
            held.attach(item);
            ZUtils::Ptr<PlanetDetailRoadSpline> piece;
            if (ZUtils::succeeded(piece.query(item)) && piece)
                roads.push_back(piece);
        }
    }
    // Tests the whole vector, not just what was added here, so callers pass it in empty.
    return roads.empty() ? ZUtils::kSuccess : kTaskNotFinished;
}

} // namespace HV
