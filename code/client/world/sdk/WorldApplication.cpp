#include "world/WorldApplication.h"

#include "demoplanet/DemoApplication.h"
#include "demoplanet/PlanetSurface.h"
#include "planet/Planet.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"

namespace World {

namespace {

// Opens the written database and sets its planet's sea level.
bool lowerSea(const std::string& path, std::string* problem)
{
    ZStore::CDatabaseManager databases;
    ZUtils::Ptr<ZStore::Database> database = ZStore::CDatabase(("file://" + path).c_str(), ZStore::ReadWrite);
    ZUtils::Ptr<ZStore::Index> names;
    ZUtils::Ptr<HV::Planet> planet;
    const bool lowered =
        databases && database && ZUtils::succeeded(database->getNameIndex(names.put())) && names &&
        ZUtils::succeeded(names->getObject(DemoPlanet::kPlanetName, HV::Planet::kIID, planet.putVoid())) && planet &&
        ZUtils::succeeded(planet->setBaseRadius(kSeaLevel)) && ZUtils::succeeded(database->flush());
    if (databases && database)
        databases->disconnect(database.get());
    if (!lowered)
        *problem = "the sea of the planet in " + path + " could not be lowered";
    return lowered;
}

} // namespace

bool writeApplicationDatabase(const std::string& path, const std::string& sceneDatabase,
                              const std::string& contentFolder, std::string* problem)
{
    return DemoPlanet::writeApplicationDatabase(path, sceneDatabase, problem) && lowerSea(path, problem) &&
           DemoPlanet::writeInfospace(contentFolder, problem);
}

} // namespace World
