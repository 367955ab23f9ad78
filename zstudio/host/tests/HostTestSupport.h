// What the host's tests share: the program folder, an XML database of two samples
// made through the store, a main window on it, an entry's engine object, finding a
// value's widget and typing into one, renaming in the object tree and the fixtures of
// a main window on a database the test writes and on the samples; the camera of the
// drawing tests, a main window shown on a database and a viewport's frames drawn and
// its picture kept; a script's breakpoint; a dock pane showing a label.
#pragma once

#include <stdint.h>

#include <filesystem>
#include <string>

#include <QImage>
#include <QLabel>
#include <QString>
#include <QWidget>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "ProjectArchive.h"
#include "SamplePlugin.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zscenerenderables/Camera.h"
#include "zsdescriptions/HostDocks.h"
#include "zsdescriptions/HostScripts.h"
#include "zstore/Database.h"
#include "zstudiohost/MainWindow.h"
#include "zstudiohost/SceneViewport.h"
#include "zstudiohosttest/OpenEntries.h"
#include "zstudiohosttest/PageInput.h"
#include "zstudiohosttest/StoredDatabase.h"
#include "zstudiohosttest/TestsOnHost.h"
#include "zstudiohosttest/WindowOnDatabase.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

class QTreeWidgetItem;

namespace HostTest {

// The library name under which the test program registers its own classes.
inline constexpr const char* kTestLibrary = "zstudiohosttests";

using ZStudioHostTest::binFolder;

// Writes an XML database with the samples "first" (level 2, count 3, title "One",
// its partner none) and "second" at the path.
void writeSamples(const std::string& path);
// Writes the samples' database at the path and opens it in the window (not shown),
// its tree by class.
void openSamples(ZStudioHost::MainWindow& window, const std::string& path);

// Writes an XML database with the zone "stage" holding the region "area" (a box of
// side 2 about the origin) and the camera "lens", placed by the transform "eye" in
// the zone at (0, 5, -10) looking at the origin (up is +y, right +x).
void writeCameraStage(const std::string& path);
// Writes an XML database with the zone "stage" holding the camera "lens" (placed by
// "eye" at (0, 0, -10) looking along +z, up +y), the point light "lamp" of range 3
// placed by "bulb" at the origin, and the region "area" (a unit box at (5, 5, 5)).
void writeLampStage(const std::string& path);
// Places the camera by the transform at (0, 0, -10) looking along +z (up +y): clipped
// at 0.1 and 100, a horizontal angle of one radian.
void aimFromFront(ZScene::Transform* eye, ZScene::Camera* lens);
// A camera in the zone, placed by a transform of its own as aimFromFront places it;
// null when one cannot be made.
ZUtils::Ptr<ZScene::Camera> cameraInto(ZScene::Zone* zone);
// Makes in the database the zone "stage" holding the camera "lens", placed by the
// transform "eye" as aimFromFront places it; null when one of them cannot be made.
ZUtils::Ptr<ZScene::Zone> createFrontStage(ZStore::Database* database);
// How many nodes of interface Node the zone "stage" of a database opened again from
// the file holds (-1 when it cannot be read).
template <class Node>
int storedNodeCount(const std::string& path)
{
    ZStudioHostTest::DatabaseReader database(path);
    ZUtils::Ptr<ZScene::Zone> stage = database.object<ZScene::Zone>("stage");
    ZUtils::Ptr<ZUtils::UnknownCollector> nodes;
    if (!stage || ZUtils::failed(stage->getNodes(nodes.put())) || !nodes)
        return -1;
    int count = 0;
    ZUtils::forEachOffering<Node>(nodes.get(), [&](Node*) { ++count; });
    return count;
}
inline int storedTransformCount(const std::string& path)
{
    return storedNodeCount<ZScene::Transform>(path);
}

// The text of the saved XML database, without the count of objects written that its
// header keeps (each save that writes an object adds to it), to compare two saves.
std::string savedText(const std::string& path);
// A new copy of the saved database file in the folder (the host keeps the file open),
// to be read by a DatabaseReader: its path.
std::string copyOfSaved(const std::filesystem::path& folder, const std::string& path);
// The project archive saved beside the database at the path, decoded into `contents`;
// false when it is missing or cannot be read.
bool readSavedArchive(const std::string& path, ZStudioHost::ProjectContents* contents);

// The named sample of a database opened again from the file, read-only.
struct StoredSample {
    float level = -1.0f;
    uint32_t count = 0;
    std::string title;
    bool shown = false;
    std::string partner;
    float placement30 = 0.0f;
};
StoredSample readSample(const std::string& path, const char* name);

using ZStudioHostTest::entryNamed;
using ZStudioHostTest::itemOf;
using ZStudioHostTest::selectEntry;
using ZStudioHostTest::objectNamed;
// The open database's sample named `name`.
inline ZUtils::Ptr<ZStudioHostTest::Sample> sampleNamed(const char* name)
{
    return objectNamed<ZStudioHostTest::Sample>(name);
}

// Opens the database in the window, 900 x 600, shown and exposed.
void showOpened(ZStudioHost::MainWindow& window, const std::string& path);
// Opens the database in the shown window and waits, up to `milliseconds`, until its
// viewport has drawn `frames` more frames; `viewport` is then the window's viewport.
void openAndDraw(ZStudioHost::MainWindow& window, const std::string& path, uint64_t frames, int milliseconds,
                 ZStudioHost::SceneViewport** viewport);
// A viewport of its own, 160 x 120, shown and looking through the camera.
void showThrough(ZStudioHost::SceneViewport& viewport, ZScene::Camera* lens);
// The viewport's picture once the frames are drawn one after another (what a frame
// finds is drawn in the next); a frame that fails fails the test.
QImage drawnPicture(ZStudioHost::SceneViewport& viewport, int frames = 2);
// Keeps the picture as `file` in the tests' temporary folder, to be looked at when a
// check of it fails.
void keepPicture(const QImage& picture, const char* file);

using ZStudioHostTest::stepTo;
using ZStudioHostTest::typeInto;
using ZStudioHostTest::valueWidget;
// Types the text into the number box `part` of the value with the key on the page.
void typeInto(ZStudioHost::MainWindow& window, const char* key, const char* part, const char* text);

// Presses F2 on the item of the object tree, types the text into the editor that opens
// and ends the edit with Return; the rename runs once the edit has ended.
void renameInPlace(ZStudioHost::MainWindow& window, QTreeWidgetItem* item, const QString& typed);

using ZStudioHostTest::WindowOnDatabaseTest;

// The window on a database of the samples (writeSamples), exposed; the undo history is
// cleared before and after each test.
class SamplesWindowTest : public WindowOnDatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static ZStudioHost::ActionManagerImpl* actions() { return ZStudioHost::hostActions(); }
};

// A breakpoint of a test's script: at `line` of the script of the entry named `entry`,
// active or not; it has no condition, context commands or source of its own to show.
template <class... Extra>
class BreakpointBase : public ZUtils::Implement<ZStudio::Breakpoint, Extra...> {
public:
    int32_t getKind() override { return 0; }
    const char* getEntryInfo() override { return entry.c_str(); }
    ZUtils::Result setCondition(const char*) override { return ZUtils::kFailure; }
    int32_t getLine() override { return line; }
    ZUtils::Result setLine(int32_t to) override
    {
        line = to;
        return ZUtils::kSuccess;
    }
    bool isActive() override { return active; }
    ZUtils::Result setActive(bool to) override
    {
        active = to;
        return ZUtils::kSuccess;
    }
    ZUtils::Result addContextCommands(const ZUtils::UUID&, ZStudio::ContextMenu*) override { return ZUtils::kSuccess; }
    ZUtils::Result goToSource() override { return ZUtils::kSuccess; }
    bool isHit(ZUtils::Unknown*, int32_t) override { return false; }
    ZUtils::Result showSource(ZUtils::Unknown*) override { return ZUtils::kSuccess; }

    std::string entry;
    int32_t line = 0;
    bool active = false;
};

// A dock pane of the name showing a label of the text, as a test places one in the
// host's dock area: it cannot be cloned, can be removed, docks by code 1 and has no
// owner, icon or host window. Its stored form and title are the test's own.
class LabelPane : public ZUtils::Implement<ZStudio::DockPane> {
public:
    LabelPane(const char* name, const char* text) : mName(name), mLabel(new QLabel(text)) {}
    ~LabelPane() override { delete mLabel; }
    LabelPane(const LabelPane&) = delete;
    LabelPane& operator=(const LabelPane&) = delete;

    QLabel* label() const { return mLabel; }

    const char* getName() override { return mName.c_str(); }
    ZUtils::Result setName(const char* name) override
    {
        mName = name;
        return ZUtils::kSuccess;
    }
    bool canClone() override { return false; }
    ZUtils::Result setCanClone(bool) override { return ZUtils::kSuccess; }
    bool canRemove() override { return true; }
    ZUtils::Result setCanRemove(bool) override { return ZUtils::kSuccess; }
    int32_t getDockCode() override { return 1; }
    ZUtils::Result setDockCode(int32_t) override { return ZUtils::kSuccess; }
    ZUtils::Result setOwner(ZUtils::Unknown*) override { return ZUtils::kSuccess; }
    ZUtils::Result getOwner(ZUtils::Unknown** out) override
    {
        *out = nullptr;
        return ZUtils::kSuccess;
    }
    ZUtils::Result clone(ZStudio::DockItem**) override { return ZUtils::kNotImplemented; }
    void* getWidget() override { return mLabel; }
    ZUtils::Result getIcon(ZUtils::Unknown** out) override
    {
        *out = nullptr;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setIcon(ZUtils::Unknown*) override { return ZUtils::kSuccess; }
    int32_t getPaneFlag() override { return 0; }
    ZUtils::Result setHostWindow(ZUtils::Unknown*) override { return ZUtils::kSuccess; }
    ZUtils::Result getHostWindow(ZUtils::Unknown** out) override
    {
        *out = nullptr;
        return ZUtils::kSuccess;
    }

private:
    std::string mName;
    QLabel* mLabel;
};

} // namespace HostTest
