// The classes of the exporter support, installed when the library is loaded and removed
// when it is unloaded (library "zexporter").
#include "BasicNodeMappingImpl.h"
#include "ContainerNodeExporter.h"
#include "ExportLogger.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace ZExport {

namespace {

constexpr const char* kLibrary = "zexporter";

template <class T>
using NonAggregatable = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<T>>;
template <class T>
using Singleton = ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<T>>;

const Singleton<ZoneNodeExporter> sZones(CZoneNodeExporter::kCLSID, "ZExport::ZoneNodeExporter",
                                         "Zone Container Exporter", kLibrary);
const Singleton<LevelNodeExporter> sLevels(CLevelNodeExporter::kCLSID, "ZExport::LevelNodeExporter",
                                           "Level Container Exporter", kLibrary);
const NonAggregatable<BasicNodeMappingImpl> sMappings(CNodeMapping::kCLSID, "ZExport::CNodeMapping",
                                                      "A basic NodeMapping", kLibrary);
const NonAggregatable<ExportLogger> sLoggers(CLogger::kCLSID, "ZExport::CLogger", "Export log file Logger", kLibrary);

} // namespace

} // namespace ZExport
