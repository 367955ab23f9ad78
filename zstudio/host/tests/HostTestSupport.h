// What the host's tests share: the program folder, an XML database of two samples
// made through the store, a main window on it, and finding a value's widget.
#pragma once

#include <stdint.h>

#include <string>

#include <QWidget>

#include "SamplePlugin.h"
#include "zstudiohost/MainWindow.h"
#include "zutils/Ptr.h"

class QTreeWidgetItem;

namespace ZStudioHost {
class EntryImpl;
}

namespace HostTest {

// build/bin (Z_TEST_BIN_DIR, else the folder beside the program's).
std::string binFolder();

// Writes an XML database with the samples "first" (level 2, count 3, title "One",
// its partner none) and "second" at the path.
void writeSamples(const std::string& path);

// Writes an XML database with the zone "stage" holding the region "area" (a box of
// side 2 about the origin) and the camera "lens", placed by the transform "eye" in
// the zone at (0, 5, -10) looking at the origin (up is +y, right +x).
void writeCameraStage(const std::string& path);
// Writes an XML database with the zone "stage" holding the camera "lens" (placed by
// "eye" at (0, 0, -10) looking along +z, up +y), the point light "lamp" of range 3
// placed by "bulb" at the origin, and the region "area" (a unit box at (5, 5, 5)).
void writeLampStage(const std::string& path);
// How many transforms a database opened again from the file holds (-1 when it
// cannot be read).
int storedTransformCount(const std::string& path);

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

// The tree item of the entry named `name`; null when none.
QTreeWidgetItem* itemOf(ZStudioHost::MainWindow& window, const char* name);
// The entry named `name` of the open database.
ZStudioHost::EntryImpl* entryNamed(const char* name);
// The open database's sample named `name`.
ZUtils::Ptr<ZStudioHostTest::Sample> sampleNamed(const char* name);

// The widget of the value with the key on the page, and its child named `part`.
template <class W>
W* valueWidget(ZStudioHost::MainWindow& window, const char* key, const char* part = nullptr)
{
    auto* widget = window.findChild<QWidget*>(key);
    if (!widget || !part)
        return qobject_cast<W*>(widget);
    return widget->findChild<W*>(part);
}

} // namespace HostTest
