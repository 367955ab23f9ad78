// Settings saved in the user's registry before the program starts, as its menu saves
// them. Apart from the cases' file: Xlib's headers define `Status` as a macro, which the
// registry's own `Status` cannot live beside.
#pragma once

namespace MainProgramX11Test {

// The Graphics Settings' "0.5x0.5" supersampling choice: the scene drawn with one
// sample per pixel instead of the default's four. False when it could not be saved.
bool saveOneSamplePerPixel();

} // namespace MainProgramX11Test
