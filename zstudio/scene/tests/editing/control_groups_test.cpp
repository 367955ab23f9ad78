// An editor's own control group refreshes its children, its watched values and then
// its own handlers; the combo-list shim hears what a person does to a combo box and
// its add and remove buttons.
#include <string>
#include <vector>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "zsframework/ComboList.h"
#include "zsframework/ControlGroups.h"
#include "zsframework/HeldValues.h"
#include "zsframework/SimpleControlDesc.h"
#include "zutils/Implement.h"

namespace {

// Exercises a control group without a window and then a combo-box listener with a real one. Label
// handlers come from the descriptions set on the controls, so setDesc goes before createHandler.
// On a refresh they append to sUpdates, a list shared by the handlers, which the group test clears
// before the rounds it compares. The second test sends clicks and keys through QTest, and its
// listener stores what it hears in order.
std::vector<std::string> sUpdates;

// Records its control's label whenever it updates.
class LabelHandler final : public ZUtils::Implement<ZStudio::ControlHandler> {
public:
    LabelHandler(ZUtils::Unknown*, ZStudio::Control* control, int32_t) : mControl(control) {}
    // The control may have dropped this handler already, as happens to groupHandler below. That
    // does no harm, because removeHandler answers kSuccess for a handler it does not hold.
    ~LabelHandler() override { mControl->removeHandler(this); }
    ZUtils::Result getControl(ZStudio::Control** out) override
    {
        *out = mControl;
        // The caller receives a counted reference of its own, while mControl itself holds none.
        mControl->addRef();
        return ZUtils::kSuccess;
    }
    void* getWidget() override { return nullptr; }
    ZUtils::Result update() override
    {
        ZUtils::Ptr<ZStudio::ControlDesc> description;
        mControl->getDesc(description.put());
        // A control without a description still leaves an entry, "?", so a refresh can't go
        // unnoticed.
        sUpdates.emplace_back(description ? description->getLabel() : "?");
        return ZUtils::kSuccess;
    }

private:
    // Held without a reference, so the control must outlive its handler. The test declares its
    // handler pointers after the controls, and they are therefore released first.
    ZStudio::Control* mControl;
};

class Group final : public ZStudio::ControlGroupBase<> {};

// The template argument decides which handler a control with this description creates, and the
// label is the text that handler records.
ZUtils::Ptr<ZStudio::SimpleControlDesc<LabelHandler>> labelled(const char* label)
{
    return ZStudio::createSimpleControlDesc<LabelHandler>(label);
}

TEST(ControlGroups, AGroupUpdatesItsChildrenAndValuesBeforeItsOwnHandlers)
{
    ZUtils::Ptr<Group> group = ZUtils::make<Group>();
    ZUtils::Ptr<Group> child = ZUtils::make<Group>();
    // The value below is given the address of flag, so flag has to be declared first and go last.
    bool flag = false;
    ZUtils::Ptr<ZStudio::Value> value;
    value.attach(new (ZUtils::CAllocator::theAllocator()) ZStudio::VarValueImpl<bool>(nullptr, &flag));
    auto groupDesc = labelled("group");
    auto childDesc = labelled("child");
    auto valueDesc = labelled("value");
    group->setDesc(groupDesc.get());
    child->setDesc(childDesc.get());
    value->setDesc(valueDesc.get());
    ASSERT_EQ(group->addControl(child.get()), ZUtils::kSuccess);
    ASSERT_EQ(group->addValue(value.get()), ZUtils::kSuccess);
    // A null child is refused and leaves no empty place: the count checked further down is still
    // 1.
    EXPECT_EQ(group->addControl(nullptr), ZUtils::kInvalidData);

    ZUtils::Ptr<ZStudio::ControlHandler> groupHandler;
    ZUtils::Ptr<ZStudio::ControlHandler> childHandler;
    ZUtils::Ptr<ZStudio::ControlHandler> valueHandler;
    // The handlers are made in the order group, child, value, which differs from the expected
    // refresh order, so that order can't come from the order of creation.
    ASSERT_EQ(group->createHandler(nullptr, groupHandler.put()), ZUtils::kSuccess);
    ASSERT_EQ(child->createHandler(nullptr, childHandler.put()), ZUtils::kSuccess);
    ASSERT_EQ(value->createHandler(nullptr, valueHandler.put()), ZUtils::kSuccess);

    sUpdates.clear();
    // Changed after the value's handler was made, so the refresh finds a new state to pass on.
    flag = true;
    EXPECT_EQ(group->updateHandlers(), ZUtils::kSuccess);
    EXPECT_EQ(sUpdates, (std::vector<std::string>{"child", "value", "group"}));

    // A handler not there is no failure; a removed one hears nothing more.
    EXPECT_EQ(group->removeHandler(childHandler.get()), ZUtils::kSuccess);
    EXPECT_EQ(group->removeHandler(groupHandler.get()), ZUtils::kSuccess);
    sUpdates.clear();
    group->updateHandlers();
    // The group's own handler is gone, and flag is still true as at the last refresh, so the value
    // has nothing to tell. The child is refreshed regardless of change.
    EXPECT_EQ(sUpdates, (std::vector<std::string>{"child"}));

    ZUtils::Ptr<ZStudio::Value> found;
    EXPECT_EQ(group->findValue(static_cast<ZStudio::ControlDesc*>(valueDesc.get()), found.put()), ZUtils::kSuccess);
    EXPECT_EQ(found.get(), value.get());
    // childDesc belongs to a child control, not to a watched value, so the search by description
    // fails.
    EXPECT_EQ(group->findValue(static_cast<ZStudio::ControlDesc*>(childDesc.get()), found.put()), ZUtils::kFailure);
    EXPECT_EQ(group->getControlCount(), 1u);
    EXPECT_EQ(group->getValueCount(), 1u);
    // Index 1 is one past the single child at index 0. The refusal is expected, so its error is
    // suppressed for the rest of the scope.
    ZUtils::ErrorSuppression quiet(ZUtils::kInvalidData);
    ZUtils::Ptr<ZStudio::Control> none;
    EXPECT_EQ(group->getControl(1, none.put()), ZUtils::kInvalidData);
    EXPECT_FALSE(none);
}

class Dimensions final : public ZStudio::QComboListSS {
public:
    void onActivated(int index) override { heard.push_back("activated " + std::to_string(index)); }
    void onAdd() override { heard.emplace_back("add"); }
    void onRemove() override { heard.emplace_back("remove"); }
    void onNameChanged(const QString& text) override { heard.push_back("name " + text.toStdString()); }
    std::vector<std::string> heard;
};

TEST(ControlGroups, TheComboListHearsTheComboBoxAndItsButtons)
{
    QWidget page;
    auto* combo = new QComboBox(&page);
    combo->setEditable(true);
    combo->addItems({"speed", "turn"});
    auto* add = new QPushButton("+", &page);
    auto* remove = new QPushButton("-", &page);
    // Children of a widget without a layout start at its top left corner, so the buttons are moved
    // apart.
    add->move(0, 40);
    remove->move(60, 40);
    Dimensions dimensions;
    // Connected after the items were added, so filling the box is not heard and "add" can be the
    // first entry.
    dimensions.connect(combo, add, remove);
    page.show();

    QTest::mouseClick(add, Qt::LeftButton);
    QTest::mouseClick(remove, Qt::LeftButton);
    // With the present text selected, the typed key replaces it and the name becomes "x" instead
    // of growing by a letter.
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), "x");
    // Return makes an editable combo box insert the new text at its end by default. After "speed"
    // at 0 and "turn" at 1, "x" becomes item 2.
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(dimensions.heard.front(), "add");
    EXPECT_EQ(dimensions.heard[1], "remove");
    // Searched for instead of read at a fixed place, since typing and Return may cause further
    // name calls around it.
    EXPECT_NE(std::find(dimensions.heard.begin(), dimensions.heard.end(), "name x"), dimensions.heard.end());
    EXPECT_NE(std::find(dimensions.heard.begin(), dimensions.heard.end(), "activated 2"), dimensions.heard.end());
}

} // namespace
