/*
 * Loads the buildings of one chunk: prepare() checks the maker's settings, execute() finds the
 * nearest database and puts the buildings inside the chunk's rectangle into mCollector, and
 * onFinished() hands that collector over. The maker holds the destination and the name template,
 * marks itself modified when a setter changes them, and stores them through persist(). Templates
 * are checked both when set and when read, and prepare() checks again because an empty one may be
 * stored.
 */
#include "BuildingLoader.h"

#include <vector>

#include "ClipNameFormat.h"
#include "DataFolder.h"
#include "MakerFields.h"
#include "PlanetLog.h"
#include "StoredLinks.h"
#include "planet/FieldSetters.h"
#include "planet/PlanetBuilding.h"
#include "zio/StoredVersion.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Enumerators.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

// The longest template read from storage.
constexpr uint32_t kMaxTemplateBytes = 1024;

} // namespace

BuildingLoaderTask::BuildingLoaderTask(BuildingLoaderImpl* maker, ChunkRuntime* chunk) : mMaker(maker), mChunk(chunk) {}

ZUtils::Result BuildingLoaderTask::prepare(TaskContext*)
{
    // An empty template is no format either.
    if (mMaker->getDestinationName() == 0 || !ClipNameFormat::isValid(mMaker->getDataNameTemplate()))
        return ZUtils::kFailure;
    return kTaskNotFinished;
}

ZUtils::Result BuildingLoaderTask::execute(TaskContext*)
{
    ChunkKey key = mChunk->getKey();
    // Other groups and levels below 6 end here, before any file is looked for.
    if (key.group != BuildingLoaderImpl::kBuildingGroup || key.level < BuildingLoaderImpl::kFirstBuildingLevel)
        return ZUtils::kFalse;
    // Minimum x, minimum y, maximum x and maximum y, starting as the whole chunk. When an
    // ancestor's database is taken, the search narrows this to the chunk's part of it and key
    // becomes the ancestor's.
    float rect[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    const char* nameTemplate = mMaker->getDataNameTemplate();
    ZUtils::Ptr<ZIO::MediaObject> media = findNearestDataFile(
        key, rect,
        [nameTemplate](const ChunkKey& chunkKey) {
            // A key that cannot be filled into the template gives an empty path rather than the
            // bare folder.
            std::string name;
            return ClipNameFormat::fill(nameTemplate, chunkKey, name) ? std::string(kDataFolder) + "/" + name
                                                                      : std::string();
        },
        "Building database");
    if (!media)
        return ZUtils::kFalse;
    ZUtils::Ptr<ZStore::Database> database;
    ZStore::openDatabase(media.get(), ZStore::Transient, nullptr, database.put());
    if (!database)
        return ZUtils::raiseError(ZUtils::kFailure);
    ZUtils::Ptr<ZStore::EnumOID> ids;
    ZUtils::Result result = database->enumObjectsOfClass(kPlanetBuildingClass, ids.put());
    if (ZUtils::failed(result))
        return result;
    uint32_t oid = 0, fetched = 0;
    while (ids && ids->next(1, &oid, &fetched) == ZUtils::kSuccess && fetched == 1) {
        ZUtils::Ptr<PlanetBuilding> building;
        result = database->getObject(oid, PlanetBuilding::kIID, building.putVoid());
        // Buildings collected before this failure stay in mCollector and are still handed over by
        // onFinished().
        if (ZUtils::failed(result))
            return result;
        ZMath::Vec2<float> position;
        if (!building || ZUtils::failed(building->getPosition(&position)))
            continue;
        // With a rectangle of 0, 0, 0.5, 0.5 a building at 0.5, 0.2 is taken and one at 0.6, 0.2
        // is not. As the bounds are included, a building exactly on a shared edge is collected for
        // both neighbours.
        if (position.x >= rect[0] && position.x <= rect[2] && position.y >= rect[1] && position.y <= rect[3]) {
            ZUtils::Unknown* item = building.get();
            mCollector->add(1, &item);
            building->setChunkKey(key);
        }
    }
    return ZUtils::kSuccess;
}

void BuildingLoaderTask::onFinished(TaskContext* context, ZUtils::Result)
{
    context->setResult(mCollector.get());
}

ZUtils::Result BuildingLoaderImpl::setDestinationName(uint32_t name)
{
    return storeChanged(mName, name, [this] { markModified(static_cast<PlanetBuildingLoader*>(this)); });
}

ZUtils::Result BuildingLoaderImpl::setDestinationCategory(uint32_t category)
{
    return storeChanged(mCategory, category, [this] { markModified(static_cast<PlanetBuildingLoader*>(this)); });
}

ZUtils::Result BuildingLoaderImpl::setDataNameTemplate(const char* text)
{
    const std::string value = text ? text : "";
    // Empty is accepted as "no template"; a refused text leaves the old one in place.
    if (!value.empty() && !ClipNameFormat::isValid(value.c_str()))
        return ZUtils::raiseError(ZUtils::kInvalidData);
    if (value != mTemplate) {
        mTemplate = value;
        markModified(static_cast<PlanetBuildingLoader*>(this));
    }
    return ZUtils::kSuccess;
}

ZUtils::Result BuildingLoaderImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != 1)
        return ZUtils::kFailure;
    const ZUtils::Result result = codeNameAndCategory(codec, mName, mCategory);
    return ZUtils::succeeded(result) ? persistTemplate(codec) : result;
}

ZUtils::Result BuildingLoaderImpl::persistTemplate(ZIO::Codec* codec)
{
    ZUtils::Result result = codec->beginGroup("datanametemplate");
    if (ZUtils::failed(result))
        return result;
    // Writing stores this length; reading overwrites it with the stored one, which decides whether
    // a value follows.
    uint32_t size = uint32_t(mTemplate.size());
    result = codec->codeUInt32("size", &size);
    if (ZUtils::succeeded(result) && codec->isReading()) {
        // Checked before the buffer is allocated, so a damaged length cannot ask for a huge one;
        // 1024 is still accepted.
        if (size > kMaxTemplateBytes)
            return ZUtils::kInvalidData;
        std::string read;
        if (size != 0) {
            // The extra zero byte ends the text: a size of 5 gives a buffer of 6.
            std::vector<char> text(size + 1, '\0');
            result = codec->codeString("value", size + 1, text.data());
            read = text.data();
        }
        if (ZUtils::succeeded(result) && !read.empty() && !ClipNameFormat::isValid(read.c_str())) {
            Z_LOG_ERROR(kPlanetCategory, "Building data name template '%s' is refused", read.c_str());
            return ZUtils::kInvalidData;
        }
        // The member is replaced only after the text was read and accepted, so a failed read keeps
        // the former template.
        if (ZUtils::succeeded(result))
            mTemplate = std::move(read);
    } else if (ZUtils::succeeded(result) && size != 0) {
        // Passes the terminator as well, matching the size + 1 used for reading; std::string keeps
        // one after its last character.
        result = codec->codeString("value", size + 1, mTemplate.data());
    }
    const ZUtils::Result ended = codec->endGroup("datanametemplate");
    // An error in the size or value takes precedence over the result of closing the group.
    return ZUtils::failed(result) ? result : ended;
}

} // namespace HV
