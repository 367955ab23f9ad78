#include "CmdMarkupInfo.h"

#include <stdlib.h>
#include <string.h>

#include <vector>

#include "DatabaseArgument.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Enumerators.h"
#include "zstore/Index.h"
#include "zstore/ReverseIndex.h"
#include "zstore/Storable.h"
#include "zstore/Text.h"
#include "ztoolmeta/ToolMeta.h"
#include "zutils/Logger.h"
#include "zutils/LoggerText.h"
#include "zutils/String.h"

namespace ZToolMeta {

namespace {

// The value of "--<option>=" when the argument is that option.
const char* optionValue(const char* argument, const char* option)
{
    size_t length = strlen(option);
    if (strlen(argument) < length + 3 || strncmp(argument, "--", 2) != 0 ||
        strncmp(argument + 2, option, length) != 0 || argument[2 + length] != '=')
        return nullptr;
    return argument + length + 3;
}

// The database part and the object part of an "obj" or "oid" value.
void splitObjectValue(const char* value, std::string* databasePart, std::string* objectPart)
{
    std::vector<std::string> tokens;
    std::string text = value;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(';', start);
        tokens.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    databasePart->clear();
    objectPart->clear();
    if (tokens.size() == 1) {
        *objectPart = tokens[0];
    } else if (tokens.size() == 2) {
        *databasePart = tokens[0];
        *objectPart = tokens[1];
    }
}

// The databases a database part stands for: the one it names, else every open one.
std::vector<ZUtils::Ptr<ZStore::Database>> databasesOf(const std::string& part)
{
    ZUtils::Ptr<ZStore::Database> named = findDatabaseArgument(part.c_str());
    if (named)
        return {named};
    return ZStore::connectedDatabases();
}

struct ObjectRef {
    ZUtils::Ptr<ZStore::Database> database;
    uint32_t oid;
};

std::string describe(ZStore::Database* database, uint32_t oid)
{
    const char* name = nullptr;
    ZUtils::Ptr<ZStore::Index> names;
    ZUtils::Ptr<ZStore::ReverseIndex> reverse;
    if (ZUtils::succeeded(database->getNameIndex(names.put())) && names &&
        ZUtils::succeeded(names->getReverseIndex(reverse.put())) && reverse)
        name = reverse->getName(oid);
    ZUtils::String text;
    text.printf("oid: %u, name: %s, db: %s", oid, name ? name : "<unnamed>", displayName(database).c_str());
    return text.utf8();
}

std::string describe(const ZUtils::UUID& databaseId, uint32_t oid)
{
    ZStore::CDatabaseManager manager;
    ZUtils::Ptr<ZStore::Database> database;
    if (!manager || ZUtils::failed(manager->findDatabase(databaseId, database.put())) || !database)
        return "<unknown>";
    return describe(database.get(), oid);
}

} // namespace

std::string CmdMarkupInfo::flagsText(uint32_t flags)
{
    if (flags == 0)
        return "none";
    std::string text;
    if (flags & kRefEmbedded)
        text += "embedded ";
    if (flags & kRefChild)
        text += "child ";
    if (flags & kRefParent)
        text += "parent ";
    if (flags & kRefAsset)
        text += "asset ";
    if (flags & kRefIndirect)
        text += "indirect ";
    return text;
}

ZUtils::Result CmdMarkupInfo::execute(uint32_t count, const char* const* words, ZStore::EditContext* context)
{
    ZUtils::Ptr<ZUtils::Logger> output;
    ZUtils::Ptr<ZUtils::Logger> error;
    context->getOutput(output.put());
    context->getError(error.put());
    if (count <= 1) {
        for (auto& database : ZStore::connectedDatabases())
            printDatabase(words[0], database.get(), output.get(), error.get());
        return ZUtils::kSuccess;
    }
    std::vector<ZUtils::Ptr<ZStore::Database>> databases;
    std::vector<ObjectRef> objects;
    for (uint32_t i = 1; i < count; ++i) {
        const char* value = nullptr;
        std::string databasePart;
        std::string objectPart;
        if ((value = optionValue(words[i], "db"))) {
            if (ZUtils::Ptr<ZStore::Database> database = findDatabaseArgument(value))
                databases.push_back(database);
        } else if ((value = optionValue(words[i], "obj"))) {
            splitObjectValue(value, &databasePart, &objectPart);
            for (auto& database : databasesOf(databasePart)) {
                ZUtils::Ptr<ZStore::Index> names;
                ZUtils::Ptr<ZStore::Storable> stored;
                if (ZUtils::succeeded(database->getNameIndex(names.put())) && names &&
                    ZUtils::succeeded(names->getObject(objectPart.c_str(), ZStore::Storable::kIID, stored.putVoid())) &&
                    stored)
                    objects.push_back({database, stored->getOid()});
            }
        } else if ((value = optionValue(words[i], "oid"))) {
            splitObjectValue(value, &databasePart, &objectPart);
            uint32_t oid = static_cast<uint32_t>(atoi(objectPart.c_str()));
            for (auto& database : databasesOf(databasePart)) {
                ZUtils::Ptr<ZStore::Storable> stored;
                if (oid != 0 && ZUtils::succeeded(database->getObject(oid, ZStore::Storable::kIID, stored.putVoid())) &&
                    stored)
                    objects.push_back({database, stored->getOid()});
            }
        }
    }
    if (databases.empty() && objects.empty()) {
        ZUtils::writeText(error.get(), "%s\n", usage());
        return ZUtils::kFailure;
    }
    for (auto& database : databases)
        printDatabase(words[0], database.get(), output.get(), error.get());
    if (!objects.empty()) {
        ZUtils::Ptr<ZUtils::Unknown> loader(kDatabaseMetaLoaderClass);
        for (ObjectRef& object : objects)
            printObject(object.database.get(), object.oid, output.get());
    }
    return ZUtils::kSuccess;
}

void CmdMarkupInfo::printDatabase(const char* command, ZStore::Database* database, ZUtils::Logger* output,
                                  ZUtils::Logger* error)
{
    CDatabaseMeta meta;
    if (!meta)
        return;
    meta->setDatabase(database);
    meta->setMetaDatabase(database);
    ZUtils::writeText(output, "Database: %s\n", displayName(database).c_str());
    if (!meta->hasMeta()) {
        ZUtils::writeText(output, "  No Markup\n\n");
        return;
    }
    ZUtils::writeText(output, "  Contains Markup %s", meta->isUpToDate() ? "(up-to-date)\n" : "(out-of-date)\n");
    uint32_t usedCount = meta->getUsedDatabaseCount();
    if (usedCount > 0) {
        ZUtils::writeText(output, "  Uses database%s:\n", usedCount > 1 ? "s" : "");
        for (uint32_t i = 0; i < usedCount; ++i) {
            ZUtils::UUID id{};
            uint32_t refs = 0;
            if (ZUtils::failed(meta->getUsedDatabase(i, &id, &refs)))
                continue;
            ZUtils::Ptr<ZStore::Text> hint;
            meta->getDatabaseNameHint(id, hint.put());
            ZUtils::writeText(output, "    [%u] id:%s, refs:%u\n", i + 1, id.toString().utf8(), refs);
            // A database that had no name when it was marked up has no hint.
            ZUtils::writeText(output, "        name:%s\n", hint ? hint->getText() : "");
        }
    }
    ZUtils::writeText(output, "\n");
    ZUtils::Ptr<ZStore::EnumOID> records;
    if (ZUtils::succeeded(database->enumObjectsOfClass(kObjectMetaClass, records.put())) && records) {
        uint32_t oid = 0;
        uint32_t fetched = 0;
        while (records->next(1, &oid, &fetched) == ZUtils::kSuccess && fetched == 1) {
            ZUtils::Ptr<ObjectMeta> record;
            if (ZUtils::failed(database->getObject(oid, ObjectMeta::kIID, record.putVoid())) || !record) {
                // A damaged record is reported and skipped; the others still print.
                ZUtils::writeText(error, "%s: cannot read metadata record %u\n", command, oid);
                continue;
            }
            ZUtils::UUID databaseId{};
            uint32_t described = 0;
            record->getIdentity(&databaseId, &described);
            ZUtils::writeText(output, "Metadata for: %s flags:%u\n", describe(databaseId, described).c_str(),
                              record->getFlags());
            ZUtils::writeText(output, "\tUses:\n");
            for (uint32_t i = 0, n = record->getUsedCount(); i < n; ++i) {
                uint32_t usedOid = 0;
                uint32_t flags = 0;
                if (ZUtils::succeeded(record->getUsed(i, &databaseId, &usedOid, &flags)))
                    ZUtils::writeText(output, "\t\t%s flags:%u\n", describe(databaseId, usedOid).c_str(), flags);
            }
            ZUtils::writeText(output, "\tUsers:\n");
            for (uint32_t i = 0, n = record->getUserCount(); i < n; ++i) {
                uint32_t userOid = 0;
                uint32_t flags = 0;
                if (ZUtils::succeeded(record->getUser(i, &databaseId, &userOid, &flags)))
                    ZUtils::writeText(output, "\t\t%s flags:%u\n", describe(databaseId, userOid).c_str(), flags);
            }
            ZUtils::writeText(output, "\n");
        }
    }
    ZUtils::writeText(output, "\n");
}

void CmdMarkupInfo::printObject(ZStore::Database* database, uint32_t oid, ZUtils::Logger* output)
{
    ZUtils::writeText(output, "%s\n", describe(database, oid).c_str());
    ZUtils::UUID databaseId{};
    database->getDatabaseId(&databaseId);
    CMetaManager manager;
    ZUtils::Ptr<ObjectMeta> merged;
    if (!manager || ZUtils::failed(manager->getObjectMeta(databaseId, oid, merged.put())) || !merged) {
        ZUtils::writeText(output, "  No object metadata\n\n");
        return;
    }
    ZUtils::writeText(output, "  Flags: %s\n", merged->getFlags() & kRefEmbedded ? "embedded " : "none");
    auto printList = [&](uint32_t n, auto get) {
        for (uint32_t i = 0; i < n; ++i) {
            ZUtils::UUID id{};
            uint32_t entry = 0;
            uint32_t flags = 0;
            if (ZUtils::succeeded(get(i, &id, &entry, &flags)))
                ZUtils::writeText(output, "    [%u] %s, flags: %s\n", i + 1, describe(id, entry).c_str(),
                                  flagsText(flags).c_str());
        }
    };
    uint32_t used = merged->getUsedCount();
    ZUtils::writeText(output, "  Uses %u objects\n", used);
    printList(used, [&](uint32_t i, ZUtils::UUID* id, uint32_t* entry, uint32_t* flags) {
        return merged->getUsed(i, id, entry, flags);
    });
    uint32_t users = merged->getUserCount();
    ZUtils::writeText(output, "  Used by %u objects\n", users);
    printList(users, [&](uint32_t i, ZUtils::UUID* id, uint32_t* entry, uint32_t* flags) {
        return merged->getUser(i, id, entry, flags);
    });
    ZUtils::writeText(output, "\n");
}

} // namespace ZToolMeta
