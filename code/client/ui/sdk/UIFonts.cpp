/*
 * Asks the UI manager, obtained by class, for a font, and returns null when either is lacking.
 */
#include "UIFonts.h"

#include "uihelp/UIManager.h"

namespace HV {

ZUtils::Ptr<ZScene::Font> uiFont(uint32_t index)
{
    ZUtils::Ptr<UIManager> manager(kUIManagerClass);
    ZUtils::Ptr<ZScene::Font> font;
    if (manager)
        manager->getFont(index, font.put());
    return font;
}

} // namespace HV
