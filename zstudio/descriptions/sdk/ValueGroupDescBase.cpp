#include "zsdescriptions/ValueGroupDescBase.h"

namespace ZStudio {

ValueGroupDescBase::~ValueGroupDescBase() = default;

void ValueGroupDescBase::addRow(ZUtils::Ptr<ControlDesc> description, ValueMaker maker)
{
    mRows.push_back({std::move(description), std::move(maker)});
}

ZUtils::Result ValueGroupDescBase::createControls(ZUtils::Unknown* object, ZUtils::Unknown* page)
{
    ZUtils::Ptr<Entry> entry;
    ZUtils::Ptr<ControlGroup> pageGroup;
    if (!object || !page || ZUtils::failed(entry.query(object)) || ZUtils::failed(pageGroup.query(page)))
        return ZUtils::kNoInterface;
    ZUtils::Ptr<InterfaceControlGroup> group;
    ZUtils::Result result = group.create(kInterfaceControlGroupClass);
    if (ZUtils::failed(result))
        return result;
    ZUtils::UUID id{};
    getUUID(&id);
    group->setDesc(mGroup.get());
    group->setInterfaceId(id);
    std::vector<ZUtils::Ptr<Value>> values;
    for (const Row& row : mRows) {
        values.push_back(row.maker(entry.get(), row.description.get()));
        group->addControl(values.back().get());
    }
    addWatchers(group.get(), values);
    return pageGroup->addControl(group.get());
}

} // namespace ZStudio
