// The drawable scene classes (skeleton, mesh data, ...) are installed by the library
// that links them: it calls linkRenderableClasses once from its own registrations so
// that the linker keeps the factories of this archive.
#pragma once

namespace ZScene {

void linkRenderableClasses();

} // namespace ZScene
