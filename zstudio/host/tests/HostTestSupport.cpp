/*
 * Writes small databases for the host's tests, opens them in a window or viewport, and reads back
 * what a save left on disk. The stage writers build a zone whose lens takes its placement from an
 * eye transform; the sample writers store plain objects with a few values, which readSample reads
 * again from the file. Many helpers use fatal assertions, which return only from the helper
 * itself, so a caller that must stop as well has to check for them.
 */
#include "HostTestSupport.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "zrender/Light.h"
#include "zscene/Lights.h"
#include "zscene/Region.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zscenerenderables/Camera.h"
#include "zstore/Index.h"
#include "zstore/Storable.h"
#include "zstudiohosttest/CameraPlacement.h"
#include "zstudiohosttest/StoredDatabase.h"
#include "zutils/EnumWalk.h"

namespace HostTest {

void writeCameraStage(const std::string& path)
{
    // Declared before the objects, so it is destroyed after them: their pointers are gone by the
    // time its destructor flushes and disconnects.
    ZStudioHostTest::DatabaseWriter writer(path);
    auto stage = writer.create<ZScene::Zone>("stage", ZScene::CZone::kCLSID);
    auto area = writer.create<ZScene::Region>("area", ZScene::CRegion::kCLSID);
    auto eye = writer.create<ZScene::Transform>("eye", ZScene::CTransform::kCLSID);
    auto lens = writer.create<ZScene::Camera>("lens", ZScene::CCamera::kCLSID);
    ASSERT_TRUE(stage && area && eye && lens);
    area->setBox(ZMath::Box3f(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f));
    // From (0, 5, -10) the direction to the origin is (0, -5, 10), normalized to about (0, -0.45,
    // 0.89), so the box around the origin is seen from above.
    ZStudioHostTest::aimAtOrigin(eye.get(), lens.get(), ZMath::Vec3<float>(0.0f, 5.0f, -10.0f));
    ASSERT_EQ(stage->addNode(area.get()), ZUtils::kSuccess);
    ASSERT_EQ(stage->addNode(eye.get()), ZUtils::kSuccess);
    ASSERT_EQ(stage->addNode(lens.get()), ZUtils::kSuccess);
}

void writeLampStage(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    auto stage = writer.create<ZScene::Zone>("stage", ZScene::CZone::kCLSID);
    auto eye = writer.create<ZScene::Transform>("eye", ZScene::CTransform::kCLSID);
    auto bulb = writer.create<ZScene::Transform>("bulb", ZScene::CTransform::kCLSID);
    auto lens = writer.create<ZScene::Camera>("lens", ZScene::CCamera::kCLSID);
    auto lamp = writer.create<ZRender::Light>("lamp", ZScene::CLight::kCLSID);
    auto area = writer.create<ZScene::Region>("area", ZScene::CRegion::kCLSID);
    ASSERT_TRUE(stage && eye && bulb && lens && lamp && area);
    aimFromFront(eye.get(), lens.get());
    lamp->setRange(3.0f);
    // The lamp was created by its light interface; the input and the zone need the node interface
    // of the same object.
    ZUtils::Ptr<ZScene::Node> lampNode;
    ASSERT_EQ(lampNode.query(lamp.get()), ZUtils::kSuccess);
    // The lamp takes its place from the bulb, so a test moves the lamp by moving that transform.
    lampNode->setInput(ZScene::kAttrWorldMatrix, 0, bulb.get(), ZScene::kAttrWorldMatrix, 0);
    // The nearest corner, (5, 5, 5), is about 8.7 from the origin, well past the lamp's range of
    // 3.
    area->setBox(ZMath::Box3f(5.0f, 5.0f, 5.0f, 6.0f, 6.0f, 6.0f));
    // The casts give the list a single element type, which the compiler could not deduce from the
    // different interfaces.
    for (ZScene::Node* node :
         {static_cast<ZScene::Node*>(eye.get()), static_cast<ZScene::Node*>(bulb.get()),
          static_cast<ZScene::Node*>(lens.get()), lampNode.get(), static_cast<ZScene::Node*>(area.get())})
        ASSERT_EQ(stage->addNode(node), ZUtils::kSuccess);
}

// Sets a position but no orientation, so the eye keeps the one it has; a new transform is expected
// here. The origin lies 10 away, between the clip distances 0.1 and 100.
void aimFromFront(ZScene::Transform* eye, ZScene::Camera* lens)
{
    eye->setPosition(ZMath::Vec3<float>(0.0f, 0.0f, -10.0f));
    lens->setFrontClip(0.1f);
    lens->setBackClip(100.0f);
    lens->setHAngle(1.0f);
    lens->setInput(ZScene::kAttrWorldMatrix, 0, eye, ZScene::kAttrWorldMatrix, 0);
}

// Makes the pair by class id alone, so unlike createFrontStage it needs no database and the
// objects get no names. Null means the zone was left untouched.
ZUtils::Ptr<ZScene::Camera> cameraInto(ZScene::Zone* zone)
{
    ZUtils::Ptr<ZScene::Transform> eye(ZScene::CTransform::kCLSID);
    ZUtils::Ptr<ZScene::Camera> lens(ZScene::CCamera::kCLSID);
    if (!eye || !lens)
        return nullptr;
    aimFromFront(eye.get(), lens.get());
    zone->addNode(eye.get());
    zone->addNode(lens.get());
    return lens;
}

// Works in a database the caller has open and does not flush it. The objects are created in order
// and the first failure ends the work with null, before the lens is aimed.
ZUtils::Ptr<ZScene::Zone> createFrontStage(ZStore::Database* database)
{
    ZUtils::Ptr<ZScene::Zone> stage;
    ZUtils::Ptr<ZScene::Transform> eye;
    ZUtils::Ptr<ZScene::Camera> lens;
    if (ZUtils::failed(
            database->createObject(0, "stage", ZScene::CZone::kCLSID, ZScene::Zone::kIID, stage.putVoid())) ||
        ZUtils::failed(
            database->createObject(0, "eye", ZScene::CTransform::kCLSID, ZScene::Transform::kIID, eye.putVoid())) ||
        ZUtils::failed(
            database->createObject(0, "lens", ZScene::CCamera::kCLSID, ZScene::Camera::kIID, lens.putVoid())))
        return nullptr;
    aimFromFront(eye.get(), lens.get());
    if (stage->addNode(eye.get()) != ZUtils::kSuccess || stage->addNode(lens.get()) != ZUtils::kSuccess)
        return nullptr;
    return stage;
}

void writeSamples(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    auto first = writer.create<ZStudioHostTest::Sample>("first", ZStudioHostTest::kSampleClass);
    auto second = writer.create<ZStudioHostTest::Sample>("second", ZStudioHostTest::kSampleClass);
    ASSERT_TRUE(first && second);
    first->setLevel(2.0f);
    first->setCount(3);
    first->setTitle("One");
    // The second sample gets a title only, so its level and count show a test the defaults.
    second->setTitle("Two");
}

// Gives the file's text without the number of objects written, so that two saves can be compared
// though their counts differ. A file that cannot be read gives an empty text.
std::string savedText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string counter = "<uint32 name=\"objectsWritten\">";
    // Erases from the end of the marker up to the next angle bracket. With the 30-character marker
    // at 100 and the bracket at 132, the length is 132 - 100 - 30 = 2, the digits of a two-digit
    // count.
    if (const size_t at = text.find(counter); at != std::string::npos)
        text.erase(at + counter.size(), text.find('<', at + counter.size()) - at - counter.size());
    return text;
}

// Copies the saved file under the first free number, so earlier copies stay for comparison: for
// a.zml2, with saved-1-a.zml2 present, the copy is saved-2-a.zml2. A copy that fails throws.
std::string copyOfSaved(const std::filesystem::path& folder, const std::string& path)
{
    const std::string file = std::filesystem::path(path).filename().string();
    std::filesystem::path copy;
    for (int number = 1; copy.empty() || std::filesystem::exists(copy); ++number)
        copy = folder / ("saved-" + std::to_string(number) + "-" + file);
    std::filesystem::copy_file(path, copy);
    return copy.string();
}

bool readSavedArchive(const std::string& path, ZStudioHost::ProjectContents* contents)
{
    std::ifstream file(ZStudioHost::projectArchivePath(path), std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // The iterators read from the buffer directly and set no end-of-file state on the stream, so
    // `file` is false here only when the archive could not be opened.
    return file && ZStudioHost::readProjectArchive(bytes, contents);
}

StoredSample readSample(const std::string& path, const char* name)
{
    StoredSample read;
    // Declared before the objects read through it, so they are let go of before the reader
    // disconnects.
    ZStudioHostTest::DatabaseReader database(path);
    ZUtils::Ptr<ZStudioHostTest::Sample> sample = database.object<ZStudioHostTest::Sample>(name);
    if (!sample) {
        ADD_FAILURE() << "no sample " << name << " in " << path;
        // The test has failed by now, but the caller still gets a StoredSample with its initial
        // values.
        return read;
    }
    read.level = sample->getLevel();
    read.count = sample->getCount();
    read.title = sample->getTitle();
    read.shown = sample->getShown();
    ZUtils::Ptr<ZStudioHostTest::Sample> partner;
    sample->getPartner(partner.put());
    ZUtils::Ptr<ZStore::Storable> stored;
    // The partner is reported by name, found in the index by its object id; without a partner the
    // field keeps its initial value.
    if (partner && ZUtils::succeeded(stored.query(partner.get())))
        read.partner = database.names()->getName(stored->getOid());
    ZMath::Matrix4f placement;
    sample->getPlacement(placement);
    // One element stands for the whole matrix: the x of row 3.
    read.placement30 = placement[3].x;
    return read;
}

void showOpened(ZStudioHost::MainWindow& window, const std::string& path)
{
    std::string problem;
    ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
    window.resize(900, 600);
    window.show();
    // Showing a window only asks for it; a test that draws or sends input needs it exposed first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
}

// Hands out the window's viewport once it has drawn `frames` more frames. If the database does not
// open, `viewport` is not written to, so a caller should start it as null.
void openAndDraw(ZStudioHost::MainWindow& window, const std::string& path, uint64_t frames, int milliseconds,
                 ZStudioHost::SceneViewport** viewport)
{
    std::string problem;
    ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
    *viewport = window.findChild<ZStudioHost::SceneViewport*>("viewport");
    ASSERT_TRUE(*viewport);
    // Frames drawn while opening do not count: with 4 drawn by now and `frames` 3, the wait ends
    // at 7.
    const uint64_t drawn = (*viewport)->drawnCount();
    ASSERT_TRUE(QTest::qWaitFor([&] { return (*viewport)->drawnCount() >= drawn + frames; }, milliseconds));
}

void showThrough(ZStudioHost::SceneViewport& viewport, ZScene::Camera* lens)
{
    viewport.resize(160, 120);
    viewport.show();
    viewport.setCamera(lens);
}

void openSamples(ZStudioHost::MainWindow& window, const std::string& path)
{
    ASSERT_NO_FATAL_FAILURE(writeSamples(path));
    std::string problem;
    ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
    window.setTreeByClass(true);
}

// Draws frame by frame and returns the viewport's picture. A failed redraw fails the test and ends
// the loop, yet the picture is still returned; with `frames` 0 nothing is drawn first.
QImage drawnPicture(ZStudioHost::SceneViewport& viewport, int frames)
{
    for (int frame = 0; frame < frames; ++frame) {
        std::string problem;
        if (!viewport.redraw(&problem)) {
            ADD_FAILURE() << "frame " << frame << ": " << problem;
            break;
        }
    }
    return viewport.picture();
}

void keepPicture(const QImage& picture, const char* file)
{
    // The picture format follows from the file's extension, and a save that fails goes unreported.
    picture.save(QString::fromStdString(testing::TempDir()) + file);
}

void typeInto(ZStudioHost::MainWindow& window, const char* key, const char* part, const char* text)
{
    // The spin box is the child named `part` of the widget named `key`; null also covers a child
    // of another kind.
    auto* spin = valueWidget<QDoubleSpinBox>(window, key, part);
    ASSERT_NE(spin, nullptr) << key;
    typeInto(spin, text);
}

void renameInPlace(ZStudioHost::MainWindow& window, QTreeWidgetItem* item, const QString& typed)
{
    ASSERT_NE(item, nullptr) << "no item to rename";
    QTreeWidget* tree = window.objectTree();
    // F2 edits the current item and reaches the tree through its focus, so both are set before the
    // key.
    tree->setCurrentItem(item);
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_F2);
    // The view makes its in-place editor a child of the viewport, not of the tree itself.
    auto* editor = tree->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr) << "F2 opened no editor";
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);
    // The item delegate commits on Return through a queued call, so the new name arrives only when
    // events run. The second pass takes up what the first may have left queued.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void SamplesWindowTest::SetUp()
{
    ASSERT_NO_FATAL_FAILURE(open("samples.zml2", writeSamples));
    // The samples are no scene: their tests read the tree by class.
    window.setTreeByClass(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Leaves the undo history empty, so a test counts or undoes its own actions only.
    ZStudioHost::hostActions()->clear();
}

void SamplesWindowTest::TearDown()
{
    // Runs while the window still exists, as fixture members are destroyed after TearDown; the
    // host's history outlives both.
    ZStudioHost::hostActions()->clear();
}

} // namespace HostTest
