/*
 * Two console commands that share the lookup by name and the printing helpers here. The test
 * command only reads: it feeds the triangle corners, in their stored order, through a cache model
 * and prints the hits and misses. The optimize command rewrites mesh data in place through the
 * mesh creator, either for the names given or, without names, for the mesh data objects of the
 * output database. Its verbose flag decides only whether anything is printed.
 */
#include "MeshCacheCommands.h"

#include "VertexCacheModel.h"
#include "zscenerenderables/MeshData.h"
#include "zscenetools/MeshCreator.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Enumerators.h"
#include "zstore/Index.h"
#include "zutils/Logger.h"
#include "zutils/LoggerText.h"

namespace ZScene {

namespace {

constexpr const char* kTestText = "Test the cache performance of a mesh";
constexpr const char* kOptimizeText = "Optimize the cache performance of a mesh";

// The mesh data of that name in the open databases, or null.
ZUtils::Ptr<IndexedMeshData> findMeshData(const char* name)
{
    return ZStore::findNamedObject<IndexedMeshData>(name);
}

void printCounts(ZUtils::Logger* logger, IndexedMeshData* meshData)
{
    ZUtils::writeText(logger, "vertex count %d, triangle count %d, vertex index count %d\n",
                      int(meshData->getVertexCount()), int(meshData->getTriangleCount()),
                      int(meshData->getTriangleCount() * 3));
}

void printCache(ZUtils::Logger* logger, uint32_t hits, uint32_t misses)
{
    // A mesh data without triangles reports 0 %.
    double efficiency = hits + misses > 0 ? 100.0 * hits / (hits + misses) : 0.0;
    ZUtils::writeText(logger, "cache hits %d, misses %d, efficiency %0.0f%%\n", int(hits), int(misses), efficiency);
}

ZUtils::Result cannotFind(ZStore::EditContext* context, const char* name)
{
    ZUtils::Ptr<ZUtils::Logger> error;
    context->getError(error.put());
    ZUtils::writeText(error.get(), "Can't find mesh named %s\n", name);
    return ZUtils::kFailure;
}

ZUtils::Result optimizeOne(const char* name, IndexedMeshData* meshData, ZUtils::Logger* output, bool verbose)
{
    if (verbose) {
        ZUtils::writeText(output, "%s: ", name);
        printCounts(output, meshData);
    }
    CMeshCreator creator;
    uint32_t hits = 0, misses = 0;
    if (creator)
        creator->optimizeVertexCache(meshData, &hits, &misses);
    if (verbose)
        printCache(output, hits, misses);
    return ZUtils::kSuccess;
}

} // namespace

MeshTestCommand::MeshTestCommand()
{
    init("meshtest", nullptr, kTestText, "", kTestText);
    // Exactly one argument is accepted, which is why run() reads entry 0 without looking at the
    // count.
    limitArguments(1, 1);
}

ZUtils::Result MeshTestCommand::run(ZStore::EditContext* context)
{
    const char* name = arguments()->getEntry(0);
    ZUtils::Ptr<IndexedMeshData> meshData = findMeshData(name);
    if (!meshData)
        return cannotFind(context, name);
    ZUtils::Ptr<ZUtils::Logger> output;
    context->getOutput(output.put());
    printCounts(output.get(), meshData.get());
    // The model is local to the run, so the figures do not depend on a mesh tested before.
    VertexCacheModel cache;
    uint32_t hits = 0, misses = 0;
    for (uint32_t t = 0; t < meshData->getTriangleCount(); ++t) {
        uint32_t corners[3] = {};
        meshData->getTriangle(t, corners[0], corners[1], corners[2]);
        // The conditional picks which counter to increment, so hits and misses add up to three per
        // triangle.
        for (uint32_t corner : corners)
            (cache.use(corner) ? hits : misses) += 1;
    }
    printCache(output.get(), hits, misses);
    return ZUtils::kSuccess;
}

MeshOptimizeCommand::MeshOptimizeCommand()
{
    init("meshopt", nullptr, kOptimizeText, "=meshDatas:The names of IndexedMeshData objects to optimize",
         kOptimizeText);
    requireOutput(true);
}

ZUtils::Result MeshOptimizeCommand::run(ZStore::EditContext* context)
{
    ZUtils::Ptr<ZUtils::Logger> output;
    context->getOutput(output.put());
    const bool verbose = context->isVerbose();
    ZUtils::Ptr<ZShell::StringListOption> names = arguments();
    const uint32_t count = names ? names->getCount() : 0;
    for (uint32_t i = 0; i < count; ++i) {
        const char* name = names->getEntry(i);
        ZUtils::Ptr<IndexedMeshData> meshData = findMeshData(name);
        // An unknown name ends the command at once. Names listed before it have already been
        // optimized and stay so; those after it are not reached.
        if (!meshData)
            return cannotFind(context, name);
        ZUtils::Result result = optimizeOne(name, meshData.get(), output.get(), verbose);
        if (ZUtils::failed(result))
            return result;
    }
    // The walk over the database below is only for a call without names.
    if (count > 0)
        return ZUtils::kSuccess;

    ZUtils::Ptr<ZStore::Database> database;
    context->getOutputDatabase(database.put());
    if (!database)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZStore::EnumOID> objects;
    ZUtils::Ptr<ZStore::Index> index;
    database->getNameIndex(index.put());
    if (ZUtils::failed(database->enumObjectsOfClass(CMeshData::kCLSID, objects.put())) || !objects)
        return ZUtils::kSuccess;
    uint32_t oid = 0;
    while (objects->next(1, &oid, nullptr) == ZUtils::kSuccess) {
        ZUtils::Ptr<IndexedMeshData> meshData;
        // An object that cannot be fetched as indexed mesh data is passed over, so that it does
        // not stop the rest, unlike an unknown name above.
        if (ZUtils::failed(database->getObject(oid, IndexedMeshData::kIID, meshData.putVoid())) || !meshData)
            continue;
        const char* name = index ? index->getName(oid) : nullptr;
        // An object may have no name, or the database no name index. The empty text stands in
        // because the name is printed with %s, which must not get a null pointer.
        ZUtils::Result result = optimizeOne(name ? name : "", meshData.get(), output.get(), verbose);
        if (ZUtils::failed(result))
            return result;
    }
    return ZUtils::kSuccess;
}

} // namespace ZScene
