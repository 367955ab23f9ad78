#include "ListCommands.h"

#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ConnectedDatabases.h"
#include "ObjectIdText.h"
#include "zshell/Validator.h"
#include "zstore/Clip.h"
#include "zstore/Enumerators.h"
#include "zstore/Index.h"
#include "zstore/Query.h"
#include "zutils/ClassFactory.h"
#include "zutils/Collectors.h"
#include "zutils/Implement.h"
#include "zutils/InstalledClasses.h"
#include "zutils/Logger.h"
#include "zutils/String.h"

namespace ZStore {

namespace {

// The rows "list" prints, kept in order as the search finds them.
class ListRows final : public ZUtils::Implement<SearchListener> {
public:
    struct Row {
        std::string className;
        std::string name;
        uint32_t oid = 0;
        uint32_t size = 0;
    };

    explicit ListRows(int order) : mOrder(order) {}

    ZUtils::Result receive(QueryCandidate* candidate) override
    {
        if (candidate->level < kLevelClassDescription)
            return kUndecided;
        Row row;
        ZUtils::Ptr<ZUtils::ClassFactoryExt> factory;
        if (candidate->classDescription)
            factory.query(candidate->classDescription.get());
        row.className = factory ? factory->className() : candidate->classId.toString().utf8();
        row.name = candidate->name ? candidate->name : "";
        row.oid = candidate->oid;
        size_t size = 0;
        if (candidate->database && ZUtils::succeeded(candidate->database->getObjectSize(candidate->oid, &size)))
            row.size = static_cast<uint32_t>(size);
        auto at = std::upper_bound(mRows.begin(), mRows.end(), row,
                                   [this](const Row& a, const Row& b) { return before(a, b); });
        mRows.insert(at, std::move(row));
        return ZUtils::kSuccess;
    }

    const std::vector<Row>& rows() const { return mRows; }

private:
    bool before(const Row& a, const Row& b) const
    {
        if (mOrder == 2)
            return a.oid < b.oid;
        if (mOrder == 1 && a.className != b.className)
            return a.className < b.className;
        return a.name < b.name;
    }

    int mOrder;
    std::vector<Row> mRows;
};

void writeClipRow(ZUtils::Logger* output, Database* database, uint32_t oid)
{
    ZUtils::Ptr<Clip> clip;
    if (!oid || ZUtils::failed(database->getObject(oid, Clip::kIID, clip.putVoid())) || !clip)
        return; // not a clip: nothing to list
    ZUtils::Ptr<Index> names;
    const char* name = nullptr;
    if (ZUtils::succeeded(database->getNameIndex(names.put())) && names)
        name = names->getName(oid);
    ZUtils::String line;
    line.printf("%08x  %-33s %-24s %10llu\n", oid, name && *name ? name : "<unnamed>", clip->mimeType(),
                static_cast<unsigned long long>(clip->size()));
    output->write(line.utf8());
}

} // namespace

ListCommand::ListCommand()
{
    init("list", "ls", "Display a list of all named objects.",
         "=object:The names (or OIDs) of objects to list, none means list everything",
         "Display a list of all named objects.");
    mByName = addBoolOption("n-name", "Order by name (default)", false);
    mByClass = addBoolOption("c-class", "Order by class", false);
    mByOid = addBoolOption("o-oid", "Order by oid", false);
    ZShell::CExclusiveOptions exclusive;
    if (exclusive && mByName && mByClass && mByOid) {
        exclusive->addOption(mByName.get());
        exclusive->addOption(mByClass.get());
        exclusive->addOption(mByOid.get());
        options()->addValidator(exclusive.get());
    }
}

ZUtils::Result ListCommand::run(EditContext* context)
{
    int order = mByOid->getValue() ? 2 : mByClass->getValue() ? 1 : 0;
    ZUtils::Ptr<Query> query;
    ZUtils::Ptr<ZShell::StringListOption> words = arguments();
    if (words->getCount() > 0) {
        std::string pattern;
        for (uint32_t i = 0; i < words->getCount(); ++i)
            pattern += std::string(words->getEntry(i)) + " ";
        ZUtils::Ptr<QueryCompiler> compiler;
        ZUtils::Result result = compiler.create(CQueryCompiler::kCLSID);
        if (ZUtils::succeeded(result))
            result = compiler->compile(pattern.c_str(), query.put());
        if (ZUtils::failed(result)) {
            ZUtils::Ptr<ZUtils::Logger> error;
            if (ZUtils::succeeded(context->getError(error.put())) && error) {
                ZUtils::String message;
                message.printf("Could not parse pattern '%s'\n", pattern.c_str());
                error->write(message.utf8());
            }
            return result;
        }
    } else {
        ZUtils::Ptr<CompoundQuery> named;
        ZUtils::Ptr<StringQuery> emptyName;
        if (ZUtils::failed(named.create(CNotQuery::kCLSID)) || ZUtils::failed(emptyName.create(CNameQuery::kCLSID)))
            return ZUtils::kFailure;
        emptyName->setString("");
        named->addQuery(emptyName.get());
        query = std::move(named);
    }
    auto rows = ZUtils::make<ListRows>(order);
    ZUtils::Ptr<Searchable> searchable;
    if (rows && ZUtils::succeeded(searchable.query(context)))
        searchable->search(query.get(), rows.get());
    ZUtils::Ptr<ZUtils::Logger> output;
    if (ZUtils::failed(context->getOutput(output.put())) || !output)
        return ZUtils::kFailure;
    ZUtils::String text;
    text.printf("%-36s  %-9s %-9s %s\n", "Class   ", "Object ID", "Size", "Name");
    text.printf("%-36s  %-9s %-9s %s\n", "--------", "---------", "----", "----");
    if (rows)
        for (const ListRows::Row& row : rows->rows())
            text.printf("%-36s  %08x  %-9lu %s\n", row.className.c_str(), row.oid, static_cast<unsigned long>(row.size),
                        row.name.c_str());
    output->write(text.utf8());
    return ZUtils::kSuccess;
}

ListClipCommand::ListClipCommand()
{
    init("listclip", "lsc", "Display a list of all clip objects.", "=name:The names of clips to list",
         "Display a list of all clip objects.");
}

ZUtils::Result ListClipCommand::run(EditContext* context)
{
    ZUtils::Ptr<ZUtils::Logger> output;
    if (ZUtils::failed(context->getOutput(output.put())) || !output)
        return ZUtils::kFailure;
    ZUtils::String heading;
    heading.printf("%-9s %-33s %-24s %10s\n", "Object ID", "Name", "Mime-type", "Size");
    heading.printf("%-9s %-33s %-24s %10s\n", "---------", "----", "---------", "----");
    output->write(heading.utf8());
    ZUtils::Ptr<ZShell::StringListOption> words = arguments();
    std::vector<ZUtils::Ptr<Database>> databases = connectedDatabases();
    if (words->getCount() > 0) {
        for (const ZUtils::Ptr<Database>& database : databases)
            for (uint32_t i = 0; i < words->getCount(); ++i)
                writeClipRow(output.get(), database.get(), objectIdOf(database.get(), words->getEntry(i)));
        return ZUtils::kSuccess;
    }
    std::vector<ZUtils::UUID> clipClasses;
    for (const ZUtils::UUID& id : ZUtils::installedClassIds(Clip::kIID))
        if (std::find(clipClasses.begin(), clipClasses.end(), id) == clipClasses.end())
            clipClasses.push_back(id);
    for (const ZUtils::Ptr<Database>& database : databases)
        for (const ZUtils::UUID& id : clipClasses) {
            ZUtils::Ptr<EnumOID> objects;
            if (ZUtils::failed(database->enumObjectsOfClass(id, objects.put())) || !objects)
                continue;
            uint32_t oid = 0;
            while (objects->next(1, &oid, nullptr) == ZUtils::kSuccess)
                writeClipRow(output.get(), database.get(), oid);
        }
    return ZUtils::kSuccess;
}

ListRegistriesCommand::ListRegistriesCommand()
{
    init("listregistries", "lsreg", "List class registries.", nullptr, "List class registries used by all databases.");
    limitArguments(0, 0);
}

ZUtils::Result ListRegistriesCommand::run(EditContext* context)
{
    ZUtils::Ptr<ZUtils::Logger> output;
    if (ZUtils::failed(context->getOutput(output.put())) || !output)
        return ZUtils::kFailure;
    for (const ZUtils::Ptr<Database>& database : connectedDatabases()) {
        const char* uri = databaseUri(database.get());
        ZUtils::String text;
        text.printf("Registries for %s:\n", uri ? uri : "unknown");
        ZUtils::Ptr<ZUtils::StringCollector> registries;
        if (ZUtils::succeeded(database->getClassRegistries(registries.put())) && registries) {
            const char* registry = nullptr;
            while (registries->next(1, &registry, nullptr) == ZUtils::kSuccess)
                text.printf("\t%s\n", registry);
        }
        output->write(text.utf8());
    }
    return ZUtils::kSuccess;
}

} // namespace ZStore
