/*
 * Creates a zone or level container in the target database for a source node, with one
 * implementation steered by a ContainerKind entry. The entry supplies the object class, the name
 * category and the texts. createContainer reads the source's name and leaves joining it to the
 * category, and the check for an existing name, to createNamedObject.
 */
#include "ContainerNodeExporter.h"

#include "zexporter/ExportContext.h"
#include "zexporter/Helpers.h"
#include "zscene/Level.h"
#include "zscene/Node.h"
#include "zscene/Zone.h"
#include "zstore/Text.h"

namespace ZExport {

const ContainerKind kZoneKind{CZoneNodeExporter::kCLSID, "Standard Zone Container", "ZoneNodeExporter::createContainer",
                              "zone", ZScene::CZone::kCLSID};
const ContainerKind kLevelKind{CLevelNodeExporter::kCLSID, "Standard Level Container",
                               "LevelNodeExporter::createContainer", "level", ZScene::CLevel::kCLSID};

ZUtils::Result ContainerNodeExporter::getExportedInterface(ZUtils::UUID* out)
{
    *out = ZScene::Container::kIID;
    return ZUtils::kSuccess;
}

ZUtils::Result ContainerNodeExporter::getClassId(ZUtils::UUID* out)
{
    *out = mKind.moduleClass;
    return ZUtils::kSuccess;
}

ZUtils::Result ContainerNodeExporter::createContainer(SourceNode* source, ZScene::Container** out,
                                                      ZStore::Database* database)
{
    *out = nullptr;
    LogSection section("%s", mKind.sectionTitle);
    ZUtils::String name;
    ZUtils::Ptr<ZStore::Text> text;
    // A null source or a failed name lookup is not an error: the name stays empty, and a zone is
    // then stored as "zone/".
    if (source && ZUtils::succeeded(source->getName(text.put())) && text)
        name = text->getText();
    ZUtils::Ptr<ZScene::Container> container;
    // The null fallback class means that a failed creation is reported and not retried with
    // another class.
    ZUtils::Result result = createNamedObject(ZScene::Container::kIID, mKind.objectClass, ZUtils::UUID::Null,
                                              mKind.category, name.utf8(), database, container.putVoid());
    if (ZUtils::failed(result))
        return result;
    *out = container.detach();
    return ZUtils::kSuccess;
}

} // namespace ZExport
