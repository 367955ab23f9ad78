#include "SavedSettings.h"

#include "zregistry/Registry.h"

namespace MainProgramX11Test {

bool saveOneSamplePerPixel()
{
    // The application's section of the configuration store, and the menu's flag of each
    // supersampling choice.
    ZRegistry::Key settings;
    return ZRegistry::Key().create("Software\\CorvaneSoft\\Halvoran2", settings) == ZRegistry::Status::Ok &&
           settings.setDWord("SS0", 1) == ZRegistry::Status::Ok && settings.setDWord("SS1", 0) == ZRegistry::Status::Ok;
}

} // namespace MainProgramX11Test
