// The export driver's support: the parent search, the transform link to the parent's
// object, localised messages, log sections and named objects in the target database.
#include "zexporter/Helpers.h"

#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "zexporter/ExportModule.h"
#include "zexporter/NodeMapping.h"
#include "zscene/Node.h"
#include "zshell/Attribute.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstore/StoreResults.h"
#include "zstore/Text.h"
#include "zutils/EnumWalk.h"
#include "zutils/Log.h"

namespace ZExport {

namespace {

// The sites that the exporter's messages name as their source.
constexpr const char* kHelpersSite = "tools/zconverter2/exporter/help/helpers";
constexpr const char* kNodeMappingSite = "tools/zconverter2/exporter/help/nodemappingbase";

// Writes an already formatted message at the level from the site.
void logText(uint32_t level, const char* site, uint32_t line, const char* text)
{
    // Built on each call because level, site and line vary here; the fixed messages further down
    // use static sites.
    ZUtils::LogSite logSite(level, kExportCategory, site, line);
    if (logSite.enabled())
        logSite.write("%s", text);
}

// Yields an empty string for a null mapping or a failed lookup, so error messages can be put
// together regardless.
ZUtils::String nameOf(NodeMapping* mapping)
{
    ZUtils::Ptr<ZStore::Text> text;
    if (mapping && ZUtils::succeeded(mapping->getName(text.put())) && text)
        return text->getText();
    return ZUtils::String();
}

// Checks all direct inputs before going deeper, then searches depth first. With inputs A (no
// object) and B (object), B is found even if an input of A has an object too. A branch that ends
// without a find logs its own error, even when a later branch succeeds, so go by the result and
// not by the log.
ZUtils::Result searchInputs(NodeMapping* mapping, NodeMapping** out, std::vector<NodeMapping*>& visited)
{
    *out = nullptr;
    visited.push_back(mapping);
    ZUtils::Ptr<ZUtils::UnknownCollector> inputs;
    if (ZUtils::failed(mapping->getInputs(inputs.put())) || !inputs) {
        logLocalized(ZUtils::kLogError, LogFrom::Helpers, __LINE__, "UnknownError", {});
        return ZUtils::kFailure;
    }
    const std::vector<ZUtils::Ptr<NodeMapping>> candidates = ZUtils::objectsOf<NodeMapping>(inputs.get());
    for (const auto& input : candidates) {
        ZUtils::Ptr<ZUtils::Unknown> object;
        input->getExportedObject(object.put());
        if (object) {
            *out = input.get();
            // `candidates` drops its references on return, so the caller needs one of its own.
            input->addRef();
            return ZUtils::kSuccess;
        }
    }
    // A graph that links back to a mapping already searched ends the search there.
    for (const auto& input : candidates) {
        if (std::find(visited.begin(), visited.end(), input.get()) != visited.end())
            continue;
        if (ZUtils::succeeded(searchInputs(input.get(), out, visited)))
            return ZUtils::kSuccess;
    }
    logLocalized(ZUtils::kLogError, LogFrom::Helpers, __LINE__, "Exporters::NoNodeInputsError", {});
    return ZUtils::kFailure;
}

} // namespace

ZUtils::Result findExportedInput(NodeMapping* mapping, NodeMapping** out)
{
    // Holds plain pointers without references, so the graph must not change during the search.
    std::vector<NodeMapping*> visited;
    return searchInputs(mapping, out, visited);
}

ZUtils::Result findExportedInputObject(NodeMapping* mapping, ZUtils::Unknown** out)
{
    *out = nullptr;
    ZUtils::Ptr<NodeMapping> parent;
    ZUtils::Result result = findExportedInput(mapping, parent.put());
    if (ZUtils::failed(result))
        return result;
    return parent->getExportedObject(out);
}

// Makes the mapping's object follow the parent's world transform. Both objects must exist and
// share an owner, and the parent must offer a world matrix; otherwise nothing is linked and the
// failure is returned.
ZUtils::Result linkToParent(NodeMapping* mapping, NodeMapping* parent, bool parentCanBeContainer)
{
    ZUtils::Ptr<ZUtils::Unknown> object;
    ZUtils::Ptr<ZScene::Container> owner;
    ZUtils::Ptr<ZUtils::Unknown> parentObject;
    ZUtils::Ptr<ZScene::Container> parentOwner;
    mapping->getExportedObject(object.put());
    mapping->getParentContainer(owner.put());
    parent->getExportedObject(parentObject.put());
    parent->getParentContainer(parentOwner.put());
    // The results of the getters above are not checked, as a failed one shows up here as a null
    // object.
    if (!object || !parentObject)
        return ZUtils::kFailure;

    ZUtils::Ptr<ZScene::Container> parentContainer;
    // When the parent's object is itself a container, the node belongs inside it. The container
    // then counts as the parent's owner and its root as the parent node, so a node owned by zone Z
    // passes the owner test below and hangs under Z's root. Without a root, the parent's own
    // object and owner are used.
    if (parentCanBeContainer && ZUtils::succeeded(parentContainer.query(parentObject.get()))) {
        ZUtils::Ptr<ZScene::Node> root;
        if (ZUtils::succeeded(parentContainer->getRoot(root.put())) && root) {
            parentOwner = parentContainer;
            parentObject = root.get();
        }
    }
    // Owners are compared by identity; two null owners count as equal.
    if (parentOwner.get() != owner.get()) {
        const ZUtils::String parentName = nameOf(parent);
        const ZUtils::String name = nameOf(mapping);
        static constinit ZUtils::LogSite site{ZUtils::kLogError, kExportCategory, kHelpersSite, __LINE__};
        if (site.enabled())
            site.write("Cannot set '%s' as parent of '%s'. It has a different owner", parentName.utf8(), name.utf8());
        return ZUtils::kFailure;
    }

    // A parent whose object has no world transform (a light, a camera ...) holds no
    // nodes below it: the node is left out, and that is an error of the export.
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    ZUtils::Ptr<ZShell::Attribute> transform;
    ZUtils::Result result = provider.query(parentObject.get());
    // The attribute is fetched only to learn whether the parent has it; the link itself is made by
    // name through setInput.
    if (ZUtils::succeeded(result))
        result = provider->getAttribute(ZScene::kAttrWorldMatrix, 0, transform.put());
    if (ZUtils::failed(result)) {
        const ZUtils::String parentName = nameOf(parent);
        const ZUtils::String name = nameOf(mapping);
        static constinit ZUtils::LogSite site{ZUtils::kLogError, kExportCategory, kHelpersSite, __LINE__};
        if (site.enabled())
            site.write("Cannot set '%s' as parent of '%s'. It holds no nodes below it, so '%s' is left out",
                       parentName.utf8(), name.utf8(), name.utf8());
        return result;
    }
    ZUtils::Ptr<ZScene::Node> node;
    ZUtils::Ptr<ZScene::Node> parentNode;
    // If either object is not a scene node, no link is made and the call still succeeds.
    if (ZUtils::succeeded(node.query(object.get())) && ZUtils::succeeded(parentNode.query(parentObject.get())))
        node->setInput(ZScene::kAttrWorldMatrix, 0, parentNode.get(), ZScene::kAttrWorldMatrix, 0);
    return result;
}

// Gives a printable text in every case: without the service or the tag, the message says so
// instead.
ZUtils::String localize(const char* tag)
{
    ZUtils::Ptr<Localization> service;
    {
        // Covers only the creation, where a missing class is expected; the block ends before the
        // lookup.
        ZUtils::ErrorSuppression quiet(ZUtils::kClassNotAvailable);
        service.create(CLocalization::kCLSID);
    }
    if (!service)
        return "Localization Error";
    ZUtils::Ptr<ZStore::Text> text;
    if (ZUtils::failed(service->lookup(tag, text.put())) || !text) {
        ZUtils::String missing("Tag '");
        missing += tag;
        missing += "' not localized";
        return missing;
    }
    return text->getText();
}

// True when the format holds exactly textCount plain "%s" conversions. "%s of 100%%" fits one
// text, since "%%" does not count; "%d", "%5s" and a lone "%" at the end are refused.
bool formatTakesTexts(const char* format, size_t textCount)
{
    size_t conversions = 0;
    for (const char* c = format; *c; ++c) {
        if (*c != '%')
            continue;
        if (c[1] == '%') {
            ++c;
            continue;
        }
        if (c[1] != 's')
            return false;
        ++conversions;
        ++c;
    }
    return conversions == textCount;
}

void logLocalized(uint32_t level, LogFrom from, uint32_t line, const char* tag,
                  std::initializer_list<const char*> texts)
{
    const ZUtils::String format = localize(tag);
    const char* site = from == LogFrom::Helpers ? kHelpersSite : kNodeMappingSite;
    // A translation that does not fit the texts is logged as it stands, conversions included, so
    // the message is not lost.
    if (!formatTakesTexts(format.utf8(), texts.size())) {
        logText(level, site, line, format.utf8());
        return;
    }
    // The texts go in for the conversions here, so the localised text never reaches a
    // formatter.
    std::string message;
    const char* const* next = texts.begin();
    for (const char* c = format.utf8(); *c; ++c) {
        if (*c == '%' && c[1] == '%') {
            message += '%';
            ++c;
        } else if (*c == '%' && c[1] == 's') {
            // `next` stays within the list because the count was checked above. A null text is
            // written as nothing.
            message += *next ? *next : "";
            ++next;
            ++c;
        } else {
            message += *c;
        }
    }
    logText(level, site, line, message.c_str());
}

// Stores the object as "category/name", or under the bare name when category is null: "zone" and
// "yard" give "zone/yard". If the name is taken, kObjectNameExists is returned and `out` may
// receive the existing object, fetched as Unknown and not as interfaceId, so check the result
// before using it.
ZUtils::Result createNamedObject(const ZUtils::UUID& interfaceId, const ZUtils::UUID& classId,
                                 const ZUtils::UUID& fallbackClassId, const char* category, const char* name,
                                 ZStore::Database* database, void** out)
{
    *out = nullptr;
    ZStore::CDatabaseManager manager;
    ZUtils::String fullName(name);
    if (category) {
        fullName = ZUtils::String();
        fullName.printf("%s/%s", category, name ? name : "");
    }

    ZUtils::Ptr<ZStore::Index> names;
    // If the name index cannot be had, the check is skipped and creation goes ahead.
    if (ZUtils::succeeded(database->getNameIndex(names.put())) && names && names->lookup(fullName.utf8()) != 0) {
        ZUtils::ErrorSuppression quiet(ZStore::kNoSuchObject);
        names->getObject(fullName.utf8(), ZUtils::Unknown::kIID, out);
        static constinit ZUtils::LogSite site{ZUtils::kLogError, kExportCategory, kHelpersSite, __LINE__};
        if (site.enabled())
            site.write("an object called '%s' already exists.", fullName.utf8());
        return kObjectNameExists;
    }

    ZUtils::Result result = database->createObject(0, fullName.utf8(), classId, interfaceId, out);
    if (ZUtils::succeeded(result))
        return result;
    // A null fallback class makes the first failure final.
    if (fallbackClassId.isNull()) {
        static constinit ZUtils::LogSite site{ZUtils::kLogError, kExportCategory, kHelpersSite, __LINE__};
        if (site.enabled())
            site.write("Cannot create '%s'", fullName.utf8());
        return result;
    }
    *out = nullptr;
    result = database->createObject(0, fullName.utf8(), fallbackClassId, interfaceId, out);
    if (ZUtils::failed(result)) {
        static constinit ZUtils::LogSite site{ZUtils::kLogError, kExportCategory, kHelpersSite, __LINE__};
        if (site.enabled())
            site.write("Cannot create '%s'", fullName.utf8());
        return result;
    }
    // Use of the fallback is reported by this warning alone: the caller gets kSuccess, just as for
    // the requested class.
    static constinit ZUtils::LogSite site{ZUtils::kLogWarning, kExportCategory, kHelpersSite, __LINE__};
    if (site.enabled())
        site.write("Couldn't create object '%s' of the requested impl, using the default instead", fullName.utf8());
    return ZUtils::kSuccess;
}

} // namespace ZExport
