// The menu's pictures that the application database carries, made here rather than
// kept as files, as 1024 x 1024 PNG clips: the help page's "ui-help-screen", the
// explorer's mouse and keys written in the menu's font on the lower-left 893 x 670
// texels the page shows (transparent elsewhere); and the start-up's "ui-splash-screen",
// whose lower 612 rows (a starry sky over the planet's lit limb) and upper 410 rows (the
// program's name, transparent around it) the menu panel shows centred on the screen
// while the application starts; the credits' 256 x 256 "ui-powered-by-z"; 32 x 32
// marks: a checked button's "ui-tick" and a window's close button "ui-close-btn"; the
// callout frame's pieces ("round-corner-border", "round-corner-alpha", "arrow-border",
// "arrow-alpha"), the slider's "ui-shiny-rail", "ui-shiny-rail-notch" and
// "ui-shiny-handle", the topography's key "ui-topo-key" and the sign-in footer
// "ui-footer-text".
#pragma once

namespace ZImageTools {
class Image;
}
namespace ZStore {
class Database;
}

namespace DemoPlanet {

// Stores the RGBA image as the PNG clip of that name; false when it could not.
bool writePicture(ZStore::Database* database, const char* name, ZImageTools::Image* image);

// Stores them all; false when the font or a clip could not be made.
bool writeMenuPictures(ZStore::Database* database);

} // namespace DemoPlanet
