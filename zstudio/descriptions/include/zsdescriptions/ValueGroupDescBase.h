// The base of an interface description whose property page is one group of bound
// values, one per property in table order (a ValueGroupTable, which scene handlers
// keep too). The constructor of a concrete description fills the table once; every
// createControls builds a new group with new values over the same descriptions:
//
//     LampDesc()
//     {
//         setId(HV::Lamp::kIID);
//         setName("Lamp");
//         setGroup(ZStudio::makeGroupDesc("Lamp", 0));
//         addRow(ZStudio::makeTextValueDesc({"halvoran:lamp:Title", "Title", nullptr, nullptr}, 0),
//                ZStudio::bindValue<ZStudio::FnValueImpl<HV::Lamp, const char*>>(&HV::Lamp::getTitle,
//                                                                               &HV::Lamp::setTitle));
//     }
#pragma once

#include <stdint.h>

#include <functional>
#include <utility>
#include <vector>

#include "zsdescriptions/Controls.h"
#include "zsdescriptions/DescriptionBases.h"
#include "zutils/Ptr.h"

namespace ZStudio {

// Makes the value of one property for an entry, over the property's description.
using ValueMaker = std::function<ZUtils::Ptr<Value>(Entry* entry, ControlDesc* description)>;

// A maker of values of the bound-value class V (FnValueImpl, RefFnValueImpl ...).
template <class V>
ValueMaker bindValue(typename V::Getter getter, typename V::Setter setter)
{
    return [getter, setter](Entry* entry, ControlDesc* description) {
        return ZUtils::Ptr<Value>(ZUtils::make<V>(nullptr, entry, description, getter, setter));
    };
}
// ... of a class whose access carries an argument (AdaptArgFnValueImpl ...).
template <class V, class Access>
ValueMaker bindValue(typename V::Getter getter, typename V::Setter setter, Access access)
{
    return [getter, setter, access](Entry* entry, ControlDesc* description) {
        return ZUtils::Ptr<Value>(ZUtils::make<V>(nullptr, entry, description, getter, setter, access));
    };
}

// The table of one group of bound values: the group's description and one row per
// property (its value description and the maker of its value), in page order.
class ValueGroupTable {
public:
    void setGroup(ZUtils::Ptr<ControlDesc> group) { mGroup = std::move(group); }
    void addRow(ZUtils::Ptr<ControlDesc> description, ValueMaker maker);
    uint32_t getRowCount() const { return static_cast<uint32_t>(mRows.size()); }
    // The description of a row, the key of its value on a page (null out of range).
    ControlDesc* rowDesc(uint32_t index) const
    {
        return index < mRows.size() ? mRows[index].description.get() : nullptr;
    }
    // Builds the object's group (the group description, `interfaceId`, what
    // `addLeading` puts first and one value per row), lets `addWatchers` add to it,
    // and adds it to the page; the page's result. kNoInterface when the object is no
    // entry or the page no group; the host's failure when it cannot make the group.
    using WatcherMaker = std::function<void(InterfaceControlGroup*, const std::vector<ZUtils::Ptr<Value>>&)>;
    using LeadingMaker = std::function<void(InterfaceControlGroup*, Entry*)>;
    ZUtils::Result build(const ZUtils::UUID& interfaceId, ZUtils::Unknown* object, ZUtils::Unknown* page,
                         const WatcherMaker& addWatchers = {}, const LeadingMaker& addLeading = {}) const;

private:
    struct Row {
        ZUtils::Ptr<ControlDesc> description;
        ValueMaker maker;
    };
    ZUtils::Ptr<ControlDesc> mGroup;
    std::vector<Row> mRows;
};

class ValueGroupDescBase : public InterfaceDescBase {
public:
    ~ValueGroupDescBase() override;

    // The table's group for the described interface.
    ZUtils::Result createControls(ZUtils::Unknown* object, ZUtils::Unknown* page) override;

protected:
    void setGroup(ZUtils::Ptr<ControlDesc> group) { mTable.setGroup(std::move(group)); }
    void addRow(ZUtils::Ptr<ControlDesc> description, ValueMaker maker)
    {
        mTable.addRow(std::move(description), std::move(maker));
    }
    ControlDesc* rowDesc(uint32_t index) const { return mTable.rowDesc(index); }
    // What a description adds to the group after its values (watchers of values whose
    // change alters others); `values` are the group's, in row order.
    virtual void addWatchers(InterfaceControlGroup*, const std::vector<ZUtils::Ptr<Value>>&) {}
    // The controls of a description that come before its values (its own widgets).
    virtual void addLeadingControls(InterfaceControlGroup*, Entry*) {}

private:
    ValueGroupTable mTable;
};

} // namespace ZStudio
