// The Qt pictures of the host's icons, for an editor's own widgets (a list's items, a
// dialog's buttons): the icon fills a Qt icon with all its pictures, or a pixmap with
// its first. Both stay empty for a null icon or a host that draws none.
//
//     QIcon shown;
//     button->setIcon(ZStudio::makeIconSet(icon.get(), shown));
#pragma once

#include <QIcon>
#include <QPixmap>

#include "zsdescriptions/HostEntries.h"

namespace ZStudio {

// `out` emptied and filled; returned.
QIcon& makeIconSet(Icon* icon, QIcon& out);
QPixmap& makePixmap(Icon* icon, QPixmap& out);

} // namespace ZStudio
