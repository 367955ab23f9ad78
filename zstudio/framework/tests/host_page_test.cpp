// A bound value shown by the editor host's own handler: what a person types into its
// number box reaches the object through the value-change service as one undo step,
// and input the box refuses (letters, a number below the minimum) changes nothing.
#include <algorithm>

#include <QDoubleSpinBox>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "HostDescriptions.h"
#include "zsdescriptions/FnValue.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EditorHost.h"
#include "zutils/Implement.h"

namespace {

// A minimal interface with one float to edit. Its getter and setter are handed to the value as
// member pointers, so the test needs no real scene object.
class Dial : public ZUtils::Unknown {
public:
    Z_INTERFACE(Dial, ZUtils::Unknown, "{5B1D0F20-1C6E-4E55-9A51-2D1C9E0A7704}");
    virtual float getSetting() = 0;
    virtual ZUtils::Result setSetting(float setting) = 0;
};

class DialImpl final : public ZUtils::Implement<Dial> {
public:
    float getSetting() override { return mSetting; }
    ZUtils::Result setSetting(float setting) override
    {
        // Keeps the setting within 0 to 10, the same range as the description made in the test,
        // and reports success even when it cuts: 12 is stored as 10.
        mSetting = std::clamp(setting, 0.0f, 10.0f);
        return ZUtils::kSuccess;
    }

private:
    float mSetting = 2.0f;
};

// Only the name and the object are answered, and every other request fails. The dial is public so
// that the test can read the object itself, past the value and its widget.
class DialEntry final : public ZUtils::Implement<ZStudio::Entry> {
public:
    ZUtils::Result getObjectId(ZStudio::ObjectId*) override { return ZUtils::kFailure; }
    ZUtils::Result getClassDesc(ZStudio::ClassDesc**) override { return ZUtils::kFailure; }
    const char* getName() override { return "dial"; }
    ZUtils::Result getDatabase(ZStudio::EntryDatabase**) override { return ZUtils::kFailure; }
    ZUtils::Result getObject(const ZUtils::UUID& iid, void** out) override { return dial->queryInterface(iid, out); }
    ZUtils::Ptr<DialImpl> dial = ZUtils::make<DialImpl>();
};

TEST(HostPage, TypedNumbersChangeTheObjectAndRefusedInputChangesNothing)
{
    ZUtils::Ptr<DialEntry> entry = ZUtils::make<DialEntry>();
    ZUtils::Ptr<ZStudio::ValueRangeDesc> desc =
        ZStudio::createRangeValueDesc("zstudio:scene:TestSetting", "Setting", nullptr, nullptr, 0, 0.0f, 10.0f, 0.5f);
    ZUtils::Ptr<ZStudio::Value> value;
    value.attach(new (ZUtils::CAllocator::theAllocator()) ZStudio::FnValueImpl<Dial, float>(
        nullptr, entry.get(), desc.get(), &Dial::getSetting, &Dial::setSetting));
    ZUtils::Ptr<ZStudio::ActionManager> actions = ZStudio::createActionManager();
    // The checks on canUndo need a history that starts empty.
    actions->clear();

    QWidget page;
    ZUtils::Ptr<ZStudioHost::WidgetParent> parent = ZStudioHost::widgetParent(&page);
    ZUtils::Ptr<ZStudio::ControlHandler> handler;
    ASSERT_EQ(value->createValueHandler(parent.get(), 0, handler.put()), ZUtils::kSuccess);
    page.show();
    auto* number = page.findChild<QDoubleSpinBox*>("number");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->value(), 2.0);

    // Return commits whatever the box still holds. As the refused keys leave it at 2, the value
    // has not changed and no undo step may appear.
    for (const char* refused : {"abc", "-"}) {
        SCOPED_TRACE(refused);
        number->selectAll();
        QTest::keyClicks(number, refused);
        QTest::keyClick(number, Qt::Key_Return);
        EXPECT_EQ(entry->dial->getSetting(), 2.0f);
        EXPECT_FALSE(actions->canUndo());
    }

    // Without the selection the 7 would be added to the text already shown instead of replacing
    // it.
    number->selectAll();
    QTest::keyClick(number, Qt::Key_7);
    QTest::keyClick(number, Qt::Key_Return);
    EXPECT_EQ(entry->dial->getSetting(), 7.0f);
    ASSERT_TRUE(actions->canUndo());
    EXPECT_EQ(actions->undo(), ZUtils::kSuccess);
    EXPECT_EQ(entry->dial->getSetting(), 2.0f);
    // The undo goes to the object, and the box has to follow it.
    EXPECT_EQ(number->value(), 2.0);
    // A single undo empties the history, which shows that typing and Return together made one
    // step.
    EXPECT_FALSE(actions->canUndo());

    // The handler is released while the page it built its widgets on still exists, and before the
    // history is cleared.
    handler.reset();
    actions->clear();
}

} // namespace
