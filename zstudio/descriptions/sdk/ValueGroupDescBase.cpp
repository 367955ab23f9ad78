/*
 * Turns a table of rows, each a control description with a maker function, into a group of value
 * controls and adds it to a page. The order is fixed: leading controls, one value per row, then
 * the watchers. ValueGroupDescBase supplies the interface id and its own hooks for the first and
 * last step.
 */
#include "zsdescriptions/ValueGroupDescBase.h"

namespace ZStudio {

void ValueGroupTable::addRow(ZUtils::Ptr<ControlDesc> description, ValueMaker maker)
{
    mRows.push_back({std::move(description), std::move(maker)});
}

ZUtils::Result ValueGroupTable::build(const ZUtils::UUID& interfaceId, ZUtils::Unknown* object, ZUtils::Unknown* page,
                                      const WatcherMaker& addWatchers, const LeadingMaker& addLeading) const
{
    ZUtils::Ptr<Entry> entry;
    ZUtils::Ptr<ControlGroup> pageGroup;
    if (!object || !page || ZUtils::failed(entry.query(object)) || ZUtils::failed(pageGroup.query(page)))
        return ZUtils::kNoInterface;
    ZUtils::Ptr<InterfaceControlGroup> group;
    ZUtils::Result result = group.create(kInterfaceControlGroupClass);
    if (ZUtils::failed(result))
        return result;
    group->setDesc(mGroup.get());
    group->setInterfaceId(interfaceId);
    if (addLeading)
        addLeading(group.get(), entry.get());
    std::vector<ZUtils::Ptr<Value>> values;
    for (const Row& row : mRows) {
        // A slot is added for each row whatever the maker returns, so an index in values matches
        // the row's index. Watcher code can pick its values by that number.
        values.push_back(row.maker(entry.get(), row.description.get()));
        group->addControl(values.back().get());
    }
    if (addWatchers)
        addWatchers(group.get(), values);
    // The group joins the page last, when it is complete; a failure further up leaves the page as
    // it was.
    return pageGroup->addControl(group.get());
}

ValueGroupDescBase::~ValueGroupDescBase() = default;

ZUtils::Result ValueGroupDescBase::createControls(ZUtils::Unknown* object, ZUtils::Unknown* page)
{
    ZUtils::UUID id{};
    getUUID(&id);
    // The callbacks capture this, which holds because build() calls them before it returns and
    // does not store them.
    return mTable.build(
        id, object, page,
        [this](InterfaceControlGroup* group, const std::vector<ZUtils::Ptr<Value>>& values) {
            addWatchers(group, values);
        },
        [this](InterfaceControlGroup* group, Entry* entry) { addLeadingControls(group, entry); });
}

} // namespace ZStudio
