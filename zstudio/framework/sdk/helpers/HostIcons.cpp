/*
 * Fills the caller's QIcon or QPixmap from an Icon; a null icon leaves it empty.
 */
#include "zsframework/HostIcons.h"

namespace ZStudio {

QIcon& makeIconSet(Icon* icon, QIcon& out)
{
    out = QIcon();
    if (icon)
        icon->fillIconSet(&out);
    return out;
}

QPixmap& makePixmap(Icon* icon, QPixmap& out)
{
    out = QPixmap();
    if (icon)
        icon->fillPixmap(&out);
    return out;
}

} // namespace ZStudio
