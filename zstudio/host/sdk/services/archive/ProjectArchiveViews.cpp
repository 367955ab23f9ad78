/*
 * Turns the viewports' cameras, the docked panels' arrangement and the panes' own state into a
 * StoredViews and back. currentViews gathers it from the running host, codeViews passes it through
 * an archive codec in either direction, and restoreViews applies it. Cameras travel as entry
 * object ids and panes by name, so restoring looks both up again among what exists then. Each
 * pane's fields are coded through an archive codec of their own into a byte block, which lets the
 * outer archive be read without knowing the pane.
 */
#include "ProjectArchiveViews.h"

#include <QByteArray>
#include <QDockWidget>
#include <QMainWindow>

#include "DockAreaImpl.h"
#include "EntryManagerImpl.h"
#include "LayoutSeal.h"
#include "ProjectArchive.h"
#include "ScreenManagerImpl.h"
#include "zscenerenderables/Camera.h"
#include "zstudiohost/SceneViewport.h"

namespace ZStudioHost {

namespace {

// The least a camera's object id and a stored pane (a name's size, a class id, a
// version, the fields' size) take in the archive.
constexpr uint32_t kCameraBytes = 4;
// The sum is 4 for the name's size, 16 for the class id, 4 for the version and 4 for the fields'
// size; a pane with an empty name and no fields takes just these 28.
constexpr uint32_t kPaneBytes = 28;

// Serves both directions: writing sends the vector's size and bytes, reading sizes the vector from
// the stored count first. codeCount has bounded that count by the archive's size before the
// allocation happens.
ZUtils::Result codeBytes(ZIO::Codec* archive, const char* name, std::vector<char>& bytes)
{
    uint32_t size = static_cast<uint32_t>(bytes.size());
    ZUtils::Result result = codeCount(archive, name, &size, 1);
    if (ZUtils::failed(result))
        return result;
    if (archive->isReading())
        bytes.assign(size, '\0');
    // An empty block is its count alone; data() of an empty vector may be null, so it is not
    // handed to the codec.
    return size == 0 ? ZUtils::kSuccess : archive->codeData(name, size, bytes.data());
}

ZUtils::Result codeText(ZIO::Codec* archive, const char* name, std::string& text)
{
    std::vector<char> bytes(text.begin(), text.end());
    const ZUtils::Result result = codeBytes(archive, name, bytes);
    // The text is replaced only after a complete read; a failed one leaves it as it was.
    if (ZUtils::succeeded(result) && archive->isReading())
        text.assign(bytes.begin(), bytes.end());
    return result;
}

// The order of the fields is the stored format and is shared by reading and writing. The first
// failure skips the remaining steps, the group's end included, and is what the caller gets.
ZUtils::Result codePane(ZIO::Codec* archive, StoredPane& pane)
{
    ZUtils::Result result = archive->beginGroup("pane");
    if (ZUtils::succeeded(result))
        result = codeText(archive, "name", pane.name);
    if (ZUtils::succeeded(result))
        result = archive->codeUUID("clsid", &pane.classId);
    if (ZUtils::succeeded(result))
        result = archive->codeUInt32("version", &pane.version);
    if (ZUtils::succeeded(result))
        result = codeBytes(archive, "fields", pane.fields);
    return ZUtils::succeeded(result) ? archive->endGroup("pane") : result;
}

// The camera entry's object id; 0 for no camera or one without an entry.
uint32_t cameraOid(ZScene::Camera* camera)
{
    EntryManagerImpl* entries = hostEntries();
    for (size_t i = 0; camera && entries && i < entries->entries().size(); ++i) {
        const ZUtils::Ptr<EntryImpl>& entry = entries->entries()[i];
        ZUtils::Ptr<ZScene::Camera> shown;
        if (ZUtils::succeeded(entry->getObject(ZScene::Camera::kIID, shown.putVoid())) && shown.get() == camera)
            return entry->oid();
    }
    return 0;
}

// The reverse of cameraOid. An id of 0 ends the loop at once, and an entry with the right id that
// offers no camera is passed over, so the result is null in both cases.
ZUtils::Ptr<ZScene::Camera> cameraOfOid(uint32_t oid)
{
    EntryManagerImpl* entries = hostEntries();
    for (size_t i = 0; oid && entries && i < entries->entries().size(); ++i) {
        const ZUtils::Ptr<EntryImpl>& entry = entries->entries()[i];
        ZUtils::Ptr<ZScene::Camera> camera;
        if (entry->oid() == oid && ZUtils::succeeded(entry->getObject(ZScene::Camera::kIID, camera.putVoid())))
            return camera;
    }
    return nullptr;
}

// The dock area's panes, by the names of their dock widgets in its window.
std::vector<ZUtils::Ptr<ZStudio::DockPane>> placedPanes(QMainWindow* window)
{
    std::vector<ZUtils::Ptr<ZStudio::DockPane>> panes;
    DockAreaImpl* docks = hostDockArea();
    // The walk starts from the window's dock widgets, so a pane the dock area knows but has not
    // placed there is not found. A null window gives an empty list.
    for (QDockWidget* dock : window ? window->findChildren<QDockWidget*>() : QList<QDockWidget*>()) {
        ZUtils::Ptr<ZStudio::DockPane> pane;
        if (docks && ZUtils::succeeded(docks->findPane(dock->objectName().toUtf8().constData(), pane.put())) && pane)
            panes.push_back(pane);
    }
    return panes;
}

} // namespace

StoredViews currentViews()
{
    StoredViews views;
    if (ScreenManagerImpl* screens = hostScreens(); screens && screens->screen())
        for (SceneViewport* viewport : screens->screen()->viewports())
            views.cameras.push_back(cameraOid(viewport->camera().get()));
    QMainWindow* window = hostDockArea() ? hostDockArea()->window() : nullptr;
    if (window) {
        views.layout = sealLayout(window->saveState());
    }
    for (const ZUtils::Ptr<ZStudio::DockPane>& pane : placedPanes(window)) {
        StoredPane stored;
        stored.name = pane->getName() ? pane->getName() : "";
        // getPersistInfo has to run first, because persist is told the version it fills in. A pane
        // that fails either step is left out and the others are still stored.
        if (ZUtils::failed(pane->getPersistInfo(&stored.classId, &stored.version)) ||
            !encodeArchive([&](ZIO::Codec* archive) { return pane->persist(archive, stored.version); }, &stored.fields))
            continue;
        views.panes.push_back(std::move(stored));
    }
    return views;
}

ZUtils::Result codeViews(ZIO::Codec* archive, StoredViews& views)
{
    // When writing, these counts come from the vectors; when reading, codeCount overwrites them
    // and the vectors are then sized to match, since the loops below code the elements in place.
    uint32_t cameras = static_cast<uint32_t>(views.cameras.size());
    uint32_t panes = static_cast<uint32_t>(views.panes.size());
    ZUtils::Result result = archive->beginGroup("views");
    if (ZUtils::succeeded(result))
        result = codeCount(archive, "cameras", &cameras, kCameraBytes);
    if (ZUtils::succeeded(result) && archive->isReading())
        views.cameras.assign(cameras, 0);
    for (uint32_t i = 0; i < cameras && ZUtils::succeeded(result); ++i)
        result = archive->codeUInt32("camera", &views.cameras[i]);
    if (ZUtils::succeeded(result))
        result = codeBytes(archive, "layout", views.layout);
    if (ZUtils::succeeded(result))
        result = codeCount(archive, "panes", &panes, kPaneBytes);
    if (ZUtils::succeeded(result) && archive->isReading())
        views.panes.assign(panes, StoredPane{});
    for (uint32_t i = 0; i < panes && ZUtils::succeeded(result); ++i)
        result = codePane(archive, views.panes[i]);
    return ZUtils::succeeded(result) ? archive->endGroup("views") : result;
}

void restoreViews(const StoredViews& views)
{
    if (ScreenManagerImpl* screens = hostScreens(); screens && screens->screen()) {
        const std::vector<SceneViewport*> viewports = screens->screen()->viewports();
        // Cameras are matched to viewports by position: with two ids stored and four viewports,
        // the last two keep their cameras. So does a viewport whose id finds no camera.
        for (size_t i = 0; i < viewports.size() && i < views.cameras.size(); ++i)
            if (ZUtils::Ptr<ZScene::Camera> camera = cameraOfOid(views.cameras[i]))
                viewports[i]->setCamera(camera.get());
    }
    QMainWindow* window = hostDockArea() ? hostDockArea()->window() : nullptr;
    // Only an arrangement this program sealed is handed to Qt; another is left out.
    QByteArray state;
    if (window && unsealLayout(views.layout, &state))
        window->restoreState(state);
    DockAreaImpl* docks = hostDockArea();
    for (const StoredPane& stored : views.panes) {
        ZUtils::Ptr<ZStudio::DockPane> pane;
        ZUtils::UUID classId{};
        uint32_t version = 0;
        // A pane of another class, or one stored by a newer build, keeps its state.
        if (!docks || ZUtils::failed(docks->findPane(stored.name.c_str(), pane.put())) || !pane ||
            ZUtils::failed(pane->getPersistInfo(&classId, &version)) || classId != stored.classId ||
            stored.version > version)
            continue;
        // persist gets the version the fields were written with, not the pane's current one:
        // fields of version 2 are read as version 2 by a pane now at 3.
        decodeArchive(stored.fields, [&](ZIO::Codec* archive) { return pane->persist(archive, stored.version); });
    }
}

} // namespace ZStudioHost
