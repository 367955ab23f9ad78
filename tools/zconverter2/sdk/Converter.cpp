/*
 * Runs one export from start to end: it opens the HTML log, reads the source scene, opens the
 * database, builds a mapping for each source node and lets the root's mapping drive the export.
 * Mappings can be linked in a single pass because a description names only nodes of earlier lines.
 * The export log is the process's default logger between its opening and its closing, which is how
 * messages of the exporter's modules land in it. Failures before the mappings are built end early
 * with a problem text; later ones show in the log and in the exit code.
 */
#include "zconverter/Converter.h"

#include <unistd.h>

#include <map>
#include <vector>

#include "ConverterParts.h"
#include "SourceScene.h"
#include "zexporter/Helpers.h"
#include "zexporter/Logger.h"
#include "zexporter/NodeMapping.h"
#include "zscene/Level.h"
#include "zscene/Placeholder.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstore/Text.h"
#include "zutils/Log.h"

namespace ZConverter {

namespace {

// The transform every top-level node of the source hangs from ("sceneRoot"), made when
// the database has none.
ZUtils::Ptr<ZScene::Node> sceneRoot(ZStore::Database* database)
{
    // An index lookup of 0 means that the name is free. A database from an earlier export already
    // has its root, so a second export hangs its nodes from that one.
    ZUtils::Ptr<ZScene::Node> root;
    ZUtils::Ptr<ZStore::Index> names;
    if (ZUtils::succeeded(database->getNameIndex(names.put())) && names && names->lookup("sceneRoot") != 0)
        names->getObject("sceneRoot", ZScene::Node::kIID, root.putVoid());
    else
        database->createObject(0, "sceneRoot", ZScene::CTransform::kCLSID, ZScene::Node::kIID, root.putVoid());
    return root;
}

// Falls back to "." when getcwd fails, for instance because the path does not fit into 4096 bytes.
std::string currentFolder()
{
    char buffer[4096];
    return getcwd(buffer, sizeof(buffer)) ? buffer : ".";
}

} // namespace

ConversionResult convert(const ConversionRequest& request)
{
    ConversionResult outcome;
    const std::string here = currentFolder();
    const ZUtils::String target = ZExport::resolvePath(here.c_str(), request.target.c_str());
    ZUtils::String targetFolder, targetName;
    ZExport::splitPath(target, &targetFolder, &targetName);
    ZUtils::String sourceFolder, sourceName;
    ZExport::splitPath(ZExport::resolvePath(here.c_str(), request.source.c_str()), &sourceFolder, &sourceName);

    // The log first, so that a source or a database that cannot be read is an error in
    // it too, not only a message on standard error.
    ZUtils::Ptr<ZExport::Logger> log(ZExport::CLogger::kCLSID);
    // Without a log base, the log goes beside the target under the target's name without
    // extension: /data/world.zml2 gives the base /data/world and the log /data/world.html.
    const std::string logBase =
        request.logBase.empty() ? std::string(targetFolder.utf8()) + "/" + targetName.utf8() : request.logBase;
    if (!log || ZUtils::failed(log->open(logBase.c_str(), target.utf8()))) {
        outcome.problem = "cannot start the export log " + logBase + ".html";
        return outcome;
    }
    outcome.logFile = log->getFileName();
    LocalizationService texts;
    ZUtils::Log* processLog = ZUtils::CLog::theLog();
    // The process log is given a bare pointer while `log` keeps the object, so every way out from
    // here has to reset the default logger to null first.
    processLog->setDefaultLogger(log.get());
    // Logs the problem while the export log is still the default logger, then detaches and closes
    // it. The exit code stays as ConversionResult sets it, which the program's tests see as 2.
    const auto endBefore = [&](const std::string& problem) {
        Z_LOG_ERROR(ZExport::kExportCategory, "%s", problem.c_str());
        processLog->setDefaultLogger(nullptr);
        log->close();
        outcome.problem = problem;
        return outcome;
    };

    SourceScene scene;
    std::string problem;
    // Read before the database is opened, so that a description with an error leaves no database
    // file behind.
    if (!scene.readFile(request.source, &problem))
        return endBefore(problem);
    ZUtils::Ptr<ZStore::Database> database;
    const std::string uri = std::string("file://") + target.utf8();
    if (ZUtils::failed(ZStore::openDatabase(uri.c_str(), ZStore::ReadWrite, nullptr, database.put())) || !database)
        return endBefore(std::string("cannot open the database ") + target.utf8());

    // The loop below tries a node's kind on each module without stopping at a match. The four
    // kinds differ, so at most one module fits.
    const ZUtils::Ptr<ZExport::NodeExportModule> modules[] = {
        ZUtils::make<ContainerNodeModule>("level", ZExport::CLevelNodeExporter::kCLSID),
        ZUtils::make<ContainerNodeModule>("zone", ZExport::CZoneNodeExporter::kCLSID),
        ZUtils::make<PlacedNodeModule>("transform", ZScene::CTransform::kCLSID),
        ZUtils::make<PlacedNodeModule>("dummy", ZScene::CDummy::kCLSID),
    };
    ZExport::CNodeMapping top;
    auto context = ZUtils::make<ExportContextImpl>(database.get(), sourceFolder.utf8());
    ZUtils::Ptr<ZScene::Node> root = sceneRoot(database.get());
    bool exported = false;
    std::vector<ZUtils::Ptr<ZExport::NodeMapping>> mappings;
    if (top && root) {
        top->setName("sceneRoot");
        top->setExportedObject(root.get());
        // Bare pointers, only for finding parents and instance sources; `mappings` holds the
        // references that keep them valid.
        std::map<ZExport::SourceNode*, ZExport::NodeMapping*> byNode;
        for (const SourceEntry& entry : scene.entries()) {
            ZUtils::Ptr<ZExport::NodeMapping> mapping = ZUtils::make<SourceMapping>(entry.node.get());
            ZUtils::Ptr<ZStore::Text> kind;
            entry.node->getKind(kind.put());
            for (const auto& module : modules)
                if (kind && module->exportsKind(kind->getText()))
                    mapping->setExportModule(module.get());
            const uint32_t parents = entry.node->getParentCount();
            for (uint32_t i = 0; i < parents; ++i) {
                ZUtils::Ptr<ZExport::SourceNode> parent;
                entry.node->getParent(i, parent.put());
                mapping->addInput(byNode[parent.get()]);
            }
            if (parents == 0)
                mapping->addInput(top.get());
            ZUtils::Ptr<ZExport::SourceNode> original;
            entry.node->getInstanceOf(original.put());
            if (original)
                mapping->setInstanceSource(byNode[original.get()]);
            for (uint32_t segment : entry.segments)
                mapping->addAnimationSegment(segment);
            mapping->setExportEnabled(entry.exported);
            if (!entry.attached)
                mapping->disableAttach();
            // Entered for the later lines: when `dummy Bulb parent=Lamp` is reached, Lamp's
            // mapping is already here.
            byNode[entry.node.get()] = mapping.get();
            mappings.push_back(mapping);
        }
        {
            ZExport::LogSection section("Export of %s", request.source.c_str());
            exported = ZUtils::succeeded(top->exportNode(context.get(), database.get(), true));
        }
        // A failed write is logged as an error too, so it also raises the count that is read
        // below.
        if (ZUtils::failed(database->flush())) {
            Z_LOG_ERROR(ZExport::kExportCategory, "Cannot write the database %s", target.utf8());
            exported = false;
        }
        top->clear();
        for (const auto& mapping : mappings)
            mapping->clear();
        // The newest mappings go first: each node holds its parent, so the objects then
        // end one by one rather than in a chain of nested releases as deep as the scene.
        while (!mappings.empty())
            mappings.pop_back();
    }
    // Detached before the log is closed, so that no later message is sent to a closed log.
    processLog->setDefaultLogger(nullptr);

    outcome.exported = context->getExportedCount();
    outcome.errors = log->getErrorCount();
    outcome.warnings = log->getWarningCount();
    const bool saved = ZUtils::succeeded(log->close());
    // Warnings leave the exit code alone: two warnings without an error still give 0. A log that
    // cannot be closed properly gives 1 even after a good export.
    outcome.exitCode = exported && saved && outcome.errors == 0 ? 0 : 1;
    if (!top || !root)
        outcome.problem = "cannot make the scene's root";
    return outcome;
}

} // namespace ZConverter
