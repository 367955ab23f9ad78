// An edited type's handler family in the editor: the camera's class and interface
// descriptions, found by the host under the camera's ids, show the name, description
// and picture of the camera's handler in the object tree, and the page the handler
// builds for the camera's interface alone.
#include <QImage>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "EntryManagerImpl.h"
#include "HostGroups.h"
#include "HostTestSupport.h"
#include "zscenerenderables/Camera.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/HostEntries.h"
#include "zsscene/CameraEditor.h"
#include "zstudiohosttest/StoredDatabase.h"
#include "ztest/TestSupport.h"

namespace {

void writeLens(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    ASSERT_TRUE(writer.create<ZScene::Camera>("lens", ZScene::CCamera::kCLSID));
}

// The window on the database of writeLens.
class HostHandlerFamily : public HostTest::WindowOnDatabaseTest {};

TEST_F(HostHandlerFamily, TheCamerasDescriptionsShowItsHandlersNamePictureAndPage)
{
    ASSERT_NO_FATAL_FAILURE(open("camera.zml2", writeLens));
    window.setTreeByClass(true);
    QTreeWidgetItem* item = HostTest::itemOf(window, "lens");
    ASSERT_TRUE(item && item->parent());
    // Neither description names the class itself: the texts and picture are the handler's.
    EXPECT_EQ(item->parent()->text(0), "Camera");
    EXPECT_EQ(item->parent()->toolTip(0), "Viewing position within the scene graph");
    EXPECT_FALSE(item->icon(0).isNull());
    // The picture's five colours are all read: the view-finder is yellow, the lens pale.
    const QImage picture = item->icon(0).pixmap(16, 16).toImage();
    ASSERT_EQ(picture.size(), QSize(16, 16));
    EXPECT_EQ(picture.pixelColor(12, 6), QColor("#F0C020"));
    EXPECT_EQ(picture.pixelColor(5, 9), QColor("#D8E8F8"));

    ZStudioHost::EntryImpl* entry = HostTest::entryNamed("lens");
    ASSERT_NE(entry, nullptr);
    ZUtils::Ptr<ZUtils::Unknown> found;
    ZUtils::Ptr<ZStudio::InterfaceDesc> lens;
    ASSERT_EQ(ZStudioHost::hostEntries()->findInterfaceDesc(ZScene::Camera::kIID, found.put()), ZUtils::kSuccess);
    ASSERT_EQ(lens.query(found.get()), ZUtils::kSuccess);
    EXPECT_STREQ(lens->getName(), "Camera");

    // The interface description's page is the handler's group of six values; the
    // class description, which passes the class id, adds nothing.
    ZUtils::Ptr<ZStudioHost::ControlGroupImpl> page = ZUtils::make<ZStudioHost::ControlGroupImpl>();
    ZUtils::Unknown* target = static_cast<ZStudio::InterfaceControlGroup*>(page.get());
    ASSERT_EQ(entry->description()->createControls(static_cast<ZStudio::Entry*>(entry), target), ZUtils::kSuccess);
    EXPECT_EQ(page->controlCount(), 0u);
    ASSERT_EQ(lens->createControls(static_cast<ZStudio::Entry*>(entry), target), ZUtils::kSuccess);
    ASSERT_EQ(page->controlCount(), 1u);
    auto* group = dynamic_cast<ZStudioHost::ControlGroupImpl*>(page->control(0).get());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->controlCount(), 6u);
}

} // namespace
