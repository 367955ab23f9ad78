// The fixture of an editor test on a main window that shows a database the test writes,
// and the tree item of an entry of the window and its selection.
//
//     class TexturePages : public ZStudioHostTest::WindowOnDatabaseTest {
//         void SetUp() override { ASSERT_NO_FATAL_FAILURE(open("textures.zml2", writeTextures)); }
//     };
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "zstudiohost/MainWindow.h"
#include "ztest/TestSupport.h"

class QTreeWidgetItem;

namespace ZStudioHostTest {

// The item of the window's object tree that shows the entry named `name`; null when
// none does.
QTreeWidgetItem* itemOf(ZStudioHost::MainWindow& window, const char* name);

// Shows the pages of the entry named `name` by selecting its item; with `heading`, the
// tree is shown by class and the item checked to lie under the class heading of that
// title.
void selectEntry(ZStudioHost::MainWindow& window, const char* name, const char* heading = nullptr);

class WindowOnDatabaseTest : public testing::Test {
protected:
    using Write = void (*)(const std::string& path);

    // Writes the database with `write` as `file` of the test's folder, opens it in the
    // window and shows the window.
    void open(const char* file, Write write);

    ZTest::TempFolder folder;
    std::string path;
    std::string problem;
    ZStudioHost::MainWindow window;
};

} // namespace ZStudioHostTest
