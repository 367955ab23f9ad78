/*
 * Turns the matrix attributes that an entry's scene plug-ins describe into value controls.
 * matrixAttributes gathers the descriptions, makeValue wraps one of them with its attribute id,
 * and the resulting value gets its matrix through readMatrix. Both public functions gather the
 * list anew on each call, so nothing is cached between them.
 */
#include "AttributeValues.h"

#include <string.h>

#include <set>
#include <vector>

#include "EntryManagerImpl.h"
#include "HostGroups.h"
#include "zmath/Matrix.h"
#include "zscene/Node.h"
#include "zscene/Transform.h"
#include "zsdescriptions/AttrDesc.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/ScenePlugins.h"
#include "zshell/Attribute.h"
#include "zutils/EnumWalk.h"

namespace ZStudioHost {

namespace {

using MatrixAccess = ZStudio::RefArgumentAccess<ZScene::Node, ZMath::Matrix4f, uint32_t>;
using MatrixValue = ZStudio::RefFnValueImpl<ZScene::Node, ZMath::Matrix4f, MatrixAccess>;

// The node's matrix attribute `id`; a transform first takes up its parent's matrix
// (activating a transform does only that) and is updated from its values and that
// matrix (all its update does); other nodes are read as they are.
ZUtils::Result readMatrix(uint32_t id, ZScene::Node* node, ZMath::Matrix4f& out)
{
    if (ZUtils::Ptr<ZScene::Transform> transform; ZUtils::succeeded(transform.query(node)) && transform) {
        ZScene::UpdateState state;
        // Activation must come before the update: the update computes from the parent matrix that
        // activation takes up, so the other order would use the parent's earlier matrix.
        node->activate();
        node->update(nullptr, state, 0);
    }
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    ZUtils::Ptr<ZShell::Attribute> attribute;
    // The tests run left to right, each guarding the pointer the next one uses. The last refuses
    // an attribute that holds no matrix; on failure `out` is left untouched.
    if (ZUtils::failed(provider.query(node)) || ZUtils::failed(provider->getAttribute(id, 0, attribute.put())) ||
        !attribute || !attribute->getMatrix4f())
        return ZUtils::kFailure;
    out = *attribute->getMatrix4f();
    return ZUtils::kSuccess;
}

// The matrix attribute descriptions of the scene plug-ins of the entry's class and
// of its interfaces, each attribute id once.
std::vector<ZUtils::Ptr<ZStudio::AttrDesc>> matrixAttributes(EntryImpl* entry)
{
    std::vector<ZUtils::Ptr<ZStudio::AttrDesc>> found;
    ZStudio::ClassDesc* description = entry ? entry->description() : nullptr;
    // A null entry and an entry without a description both give an empty list, so the callers need
    // no check of their own.
    if (!description)
        return found;
    // The class id goes first, so the class's attributes lead the list and win over an interface's
    // with the same id. If the class describes 7 and an interface 7 and 9, the result is the
    // class's 7, then the interface's 9.
    std::vector<ZUtils::UUID> ids{entry->classId()};
    for (uint32_t i = 0; i < description->getInterfaceCount(); ++i) {
        ZUtils::UUID id{};
        if (ZUtils::succeeded(description->getInterfaceId(i, &id)))
            ids.push_back(id);
    }
    std::set<uint32_t> listed;
    for (const ZUtils::UUID& id : ids) {
        ZUtils::Ptr<ZStudio::ScenePlugin> plugin;
        ZUtils::Ptr<ZUtils::UnknownCollector> items;
        // An id without a registered scene plug-in, or whose plug-in gives no items, is passed
        // over; the other ids still count.
        if (ZUtils::failed(ZStudio::findRegisteredPlugin(id, ZStudio::ScenePlugin::kIID, plugin.putVoid())) ||
            !plugin || ZUtils::failed(plugin->getItems(items.put())) || !items)
            continue;
        ZUtils::forEachOffering<ZStudio::AttrDesc>(items.get(), [&](ZStudio::AttrDesc* attribute) {
            // The type is tested before the id is inserted. The other way round, an attribute of
            // another type would claim its id and keep out a later matrix attribute with the same
            // id.
            if (attribute->getValueType() == ZStudio::kMatrixValue && listed.insert(attribute->getId()).second)
                found.emplace_back(attribute);
        });
    }
    return found;
}

// Null when the attribute has no value description or that description is not a control
// description; both callers allow for it. The access object carries the attribute id that
// readMatrix receives.
ZUtils::Ptr<ZStudio::Value> makeValue(EntryImpl* entry, ZStudio::AttrDesc* attribute)
{
    ZUtils::Ptr<ZStudio::ValueDesc> description;
    ZUtils::Ptr<ZStudio::ControlDesc> control;
    if (ZUtils::failed(attribute->getValueDesc(description.put())) || !description ||
        ZUtils::failed(control.query(description.get())))
        return {};
    return ZUtils::Ptr<ZStudio::Value>(ZUtils::make<MatrixValue>(nullptr, entry, control.get(), &readMatrix, nullptr,
                                                                 MatrixAccess{attribute->getId()}));
}

} // namespace

ZUtils::Ptr<ZStudio::Value> attributeValue(EntryImpl* entry, const char* name)
{
    for (const ZUtils::Ptr<ZStudio::AttrDesc>& attribute : matrixAttributes(entry)) {
        // The match is exact, case included, and a null name on either side matches nothing. The
        // first match decides: if its value can't be made, the result is null and the search ends.
        if (name && attribute->getName() && strcmp(attribute->getName(), name) == 0)
            return makeValue(entry, attribute.get());
    }
    return {};
}

void addAttributeValues(EntryImpl* entry, ControlGroupImpl* page)
{
    for (const ZUtils::Ptr<ZStudio::AttrDesc>& attribute : matrixAttributes(entry)) {
        if (ZUtils::Ptr<ZStudio::Value> value = makeValue(entry, attribute.get()))
            page->addControl(value.get());
    }
}

} // namespace ZStudioHost
