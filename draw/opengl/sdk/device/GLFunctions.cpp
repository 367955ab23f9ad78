/*
 * Defines the process's one table of GL pointers and fills it by handing each listed name, as a
 * string, to the caller's lookup.
 */
#include "GLFunctions.h"

namespace ZDraw {

GLFunctions gl;

void GLFunctions::load(Lookup lookup, void* context)
{
#define Z_GL_CORE_LOAD(name) name = reinterpret_cast<decltype(name)>(lookup(context, #name));
#define Z_GL_EXTENSION_LOAD(name, type) name = reinterpret_cast<type>(lookup(context, #name));
    Z_GL_CORE_FUNCTIONS(Z_GL_CORE_LOAD)
    Z_GL_EXTENSION_FUNCTIONS(Z_GL_EXTENSION_LOAD)
#undef Z_GL_CORE_LOAD
#undef Z_GL_EXTENSION_LOAD
}

} // namespace ZDraw
