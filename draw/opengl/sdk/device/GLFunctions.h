// The GL entry points the driver calls, fetched by name once a context exists (OpenGL
// 1.1 ones too: nothing links the GL library). One table for the process: entry points
// do not depend on the context on the systems the window layer runs on. A missing
// entry point stays null; the code that needs it checks its extension first.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

namespace ZDraw {

// The two lists keep their hand-made layout.
// clang-format off
// Entry points of OpenGL 1.1.
#define Z_GL_CORE_FUNCTIONS(X)                                                                                   \
    X(glGetString) X(glGetIntegerv) X(glGetFloatv) X(glGetError) X(glIsEnabled) X(glEnable) X(glDisable)        \
    X(glClear) X(glClearColor) X(glClearDepth) X(glClearStencil) X(glColorMask) X(glDepthMask) X(glStencilMask) \
    X(glDepthFunc) X(glAlphaFunc) X(glStencilFunc) X(glStencilOp) X(glBlendFunc) X(glPolygonOffset)             \
    X(glLineWidth) X(glPolygonMode) X(glFrontFace) X(glMatrixMode) X(glLoadMatrixf) X(glLoadIdentity) X(glHint)                  \
    X(glPixelTransferi) X(glPixelTransferf) X(glShadeModel) X(glPixelStorei) X(glViewport) X(glScissor)         \
    X(glColorMaterial) X(glLightModeli) X(glLightModelfv) X(glColor4fv) X(glMaterialfv) X(glMaterialf)          \
    X(glFogi) X(glFogf) X(glFogfv) X(glVertexPointer) X(glNormalPointer) X(glColorPointer)                      \
    X(glTexCoordPointer) X(glEnableClientState) X(glDisableClientState) X(glDrawArrays) X(glDrawElements)       \
    X(glReadPixels) X(glFinish) X(glFlush) X(glReadBuffer) X(glDrawBuffer) X(glGetMaterialfv)       \
    X(glGenTextures) X(glDeleteTextures) X(glBindTexture) X(glTexImage2D) X(glGetTexImage)                      \
    X(glTexParameteri) X(glTexParameterfv) X(glTexEnvi) X(glGetTexParameteriv)                \
    X(glLightf) X(glLightfv) X(glGetLightfv) X(glCopyTexImage2D)

// Entry points beyond OpenGL 1.1, each with its pointer type.
#define Z_GL_EXTENSION_FUNCTIONS(X)                                                                  \
    X(glDrawRangeElements, decltype(&::glDrawRangeElements))                                               \
    X(glTexImage3D, decltype(&::glTexImage3D))                                                             \
    X(glCompressedTexImage2D, PFNGLCOMPRESSEDTEXIMAGE2DPROC)                                               \
    X(glGetCompressedTexImage, PFNGLGETCOMPRESSEDTEXIMAGEPROC)                                             \
    X(glCopyTexSubImage3D, decltype(&::glCopyTexSubImage3D))                                               \
    X(glActiveTexture, decltype(&::glActiveTexture))                                                       \
    X(glClientActiveTexture, decltype(&::glClientActiveTexture))                                           \
    X(glMultiTexCoord1fv, decltype(&::glMultiTexCoord1fv))                                                 \
    X(glMultiTexCoord2fv, decltype(&::glMultiTexCoord2fv))                                                 \
    X(glMultiTexCoord3fv, decltype(&::glMultiTexCoord3fv))                                                 \
    X(glMultiTexCoord4fv, decltype(&::glMultiTexCoord4fv))                                                 \
    X(glSecondaryColorPointerEXT, PFNGLSECONDARYCOLORPOINTEREXTPROC)                                 \
    X(glCombinerParameterfvNV, PFNGLCOMBINERPARAMETERFVNVPROC)                                       \
    X(glCombinerParameteriNV, PFNGLCOMBINERPARAMETERINVPROC)                                         \
    X(glCombinerInputNV, PFNGLCOMBINERINPUTNVPROC)                                                   \
    X(glCombinerOutputNV, PFNGLCOMBINEROUTPUTNVPROC)                                                 \
    X(glFinalCombinerInputNV, PFNGLFINALCOMBINERINPUTNVPROC)                                         \
    X(glBindBuffer, PFNGLBINDBUFFERPROC)                                                             \
    X(glGenBuffers, PFNGLGENBUFFERSPROC)                                                             \
    X(glDeleteBuffers, PFNGLDELETEBUFFERSPROC)                                                       \
    X(glBufferData, PFNGLBUFFERDATAPROC)                                                             \
    X(glBufferSubData, PFNGLBUFFERSUBDATAPROC)                                                       \
    X(glMapBuffer, PFNGLMAPBUFFERPROC)                                                               \
    X(glUnmapBuffer, PFNGLUNMAPBUFFERPROC)                                                           \
    X(glCreateShaderObjectARB, PFNGLCREATESHADEROBJECTARBPROC)                                       \
    X(glShaderSourceARB, PFNGLSHADERSOURCEARBPROC)                                                   \
    X(glCompileShaderARB, PFNGLCOMPILESHADERARBPROC)                                                 \
    X(glGetObjectParameterivARB, PFNGLGETOBJECTPARAMETERIVARBPROC)                                   \
    X(glGetInfoLogARB, PFNGLGETINFOLOGARBPROC)                                                       \
    X(glDeleteObjectARB, PFNGLDELETEOBJECTARBPROC)                                                   \
    X(glCreateProgramObjectARB, PFNGLCREATEPROGRAMOBJECTARBPROC)                                     \
    X(glAttachObjectARB, PFNGLATTACHOBJECTARBPROC)                                                   \
    X(glLinkProgramARB, PFNGLLINKPROGRAMARBPROC)                                                     \
    X(glUseProgramObjectARB, PFNGLUSEPROGRAMOBJECTARBPROC)                                           \
    X(glUniform4fvARB, PFNGLUNIFORM4FVARBPROC)                                                       \
    X(glUniform1iARB, PFNGLUNIFORM1IARBPROC)                                                         \
    X(glUniform1fARB, PFNGLUNIFORM1FARBPROC)                                                         \
    X(glUniform2fvARB, PFNGLUNIFORM2FVARBPROC)                                                       \
    X(glUniform3fvARB, PFNGLUNIFORM3FVARBPROC)                                                       \
    X(glUniform2ivARB, PFNGLUNIFORM2IVARBPROC)                                                       \
    X(glUniform3ivARB, PFNGLUNIFORM3IVARBPROC)                                                       \
    X(glUniform4ivARB, PFNGLUNIFORM4IVARBPROC)                                                       \
    X(glUniformMatrix3fvARB, PFNGLUNIFORMMATRIX3FVARBPROC)                                           \
    X(glUniformMatrix4fvARB, PFNGLUNIFORMMATRIX4FVARBPROC)                                           \
    X(glGetActiveUniformARB, PFNGLGETACTIVEUNIFORMARBPROC)                                           \
    X(glGetUniformLocationARB, PFNGLGETUNIFORMLOCATIONARBPROC)                                       \
    X(glGetActiveAttribARB, PFNGLGETACTIVEATTRIBARBPROC)                                             \
    X(glGetAttribLocationARB, PFNGLGETATTRIBLOCATIONARBPROC)                                         \
    X(glGenRenderbuffersEXT, PFNGLGENRENDERBUFFERSEXTPROC)                                           \
    X(glDeleteRenderbuffersEXT, PFNGLDELETERENDERBUFFERSEXTPROC)                                     \
    X(glBindRenderbufferEXT, PFNGLBINDRENDERBUFFEREXTPROC)                                           \
    X(glRenderbufferStorageEXT, PFNGLRENDERBUFFERSTORAGEEXTPROC)                                     \
    X(glFramebufferRenderbufferEXT, PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC)                             \
    X(glFramebufferTexture2DEXT, PFNGLFRAMEBUFFERTEXTURE2DEXTPROC)                                   \
    X(glFramebufferTexture3DEXT, PFNGLFRAMEBUFFERTEXTURE3DEXTPROC)                                   \
    X(glFramebufferTextureLayerEXT, PFNGLFRAMEBUFFERTEXTURELAYEREXTPROC)                             \
    X(glGetTextureSubImage, PFNGLGETTEXTURESUBIMAGEPROC)                                             \
    X(glCopyImageSubData, PFNGLCOPYIMAGESUBDATAPROC)                                                 \
    X(glVertexAttribPointerARB, PFNGLVERTEXATTRIBPOINTERARBPROC)                                     \
    X(glEnableVertexAttribArrayARB, PFNGLENABLEVERTEXATTRIBARRAYARBPROC)                             \
    X(glDisableVertexAttribArrayARB, PFNGLDISABLEVERTEXATTRIBARRAYARBPROC)                           \
    X(glActiveStencilFaceEXT, PFNGLACTIVESTENCILFACEEXTPROC)                                         \
    X(glGenQueriesARB, PFNGLGENQUERIESARBPROC)                                                       \
    X(glDeleteQueriesARB, PFNGLDELETEQUERIESARBPROC)                                                 \
    X(glBeginQueryARB, PFNGLBEGINQUERYARBPROC)                                                       \
    X(glEndQueryARB, PFNGLENDQUERYARBPROC)                                                           \
    X(glGetQueryObjectuivARB, PFNGLGETQUERYOBJECTUIVARBPROC)                                         \
    X(glGenFramebuffersEXT, PFNGLGENFRAMEBUFFERSEXTPROC)                                             \
    X(glDeleteFramebuffersEXT, PFNGLDELETEFRAMEBUFFERSEXTPROC)                                       \
    X(glBindFramebufferEXT, PFNGLBINDFRAMEBUFFEREXTPROC)                                             \
    X(glCheckFramebufferStatusEXT, PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC)                               \
    X(glRenderbufferStorageMultisampleEXT, PFNGLRENDERBUFFERSTORAGEMULTISAMPLEEXTPROC)               \
    X(glGetRenderbufferParameterivEXT, PFNGLGETRENDERBUFFERPARAMETERIVEXTPROC)                       \
    X(glBlitFramebufferEXT, PFNGLBLITFRAMEBUFFEREXTPROC)                                             \
    X(glGenerateMipmapEXT, PFNGLGENERATEMIPMAPEXTPROC)                                               \
    X(glDispatchCompute, PFNGLDISPATCHCOMPUTEPROC)                                                   \
    X(glMemoryBarrier, PFNGLMEMORYBARRIERPROC)                                                       \
    X(glBindImageTexture, PFNGLBINDIMAGETEXTUREPROC)                                                 \
    X(glDrawArraysInstanced, PFNGLDRAWARRAYSINSTANCEDPROC)                                           \
    X(glDrawElementsInstanced, PFNGLDRAWELEMENTSINSTANCEDPROC)                                       \
    X(glStencilOpSeparateATI, PFNGLSTENCILOPSEPARATEATIPROC)                                         \
    X(glStencilFuncSeparateATI, PFNGLSTENCILFUNCSEPARATEATIPROC)
// clang-format on

struct GLFunctions {
// Declares one pointer member for a function that the GL header itself declares: X(glClear)
// becomes a member glClear with the type of a pointer to ::glClear, set to null. The leading :: is
// needed to reach the global function, because the member bears the same name. The operand of
// decltype is not evaluated, so this takes the full signature and calling convention from the
// header without making the linker look for the function.
#define Z_GL_CORE_MEMBER(name) decltype(&::name) name = nullptr;
// The type comes from the list here, because glext.h may offer only the PFN pointer types and no
// prototypes for these functions: X(glDispatchCompute, PFNGLDISPATCHCOMPUTEPROC) becomes a null
// pointer of that type. The type must match the name beside it. load casts the address to whatever
// the list says, so a wrong pairing compiles and shows up only as bad arguments when the function
// is called.
#define Z_GL_EXTENSION_MEMBER(name, type) type name = nullptr;
    // The same two lists produce the members here and the assignments in load, so a name added to
    // a list is both declared and fetched, with no second place to keep in step. The null
    // initialisers let code test an entry point even before load has run:
    // OGLComputeModel::dispatch, for example, returns kFailure while glDispatchCompute is null. As
    // the members carry the GL names, calls read like plain GL with gl. in front.
    Z_GL_CORE_FUNCTIONS(Z_GL_CORE_MEMBER)
    Z_GL_EXTENSION_FUNCTIONS(Z_GL_EXTENSION_MEMBER)
#undef Z_GL_CORE_MEMBER
#undef Z_GL_EXTENSION_MEMBER

    // Looks every entry point up by name through `lookup`; names it does not know
    // stay null.
    using Lookup = void* (*)(void* context, const char* name);
    // Must run before the first GL call through the table. The context pointer is passed on to
    // lookup unchanged and is not kept. Each run assigns every member again, so a name that a
    // later lookup does not find goes back to null even if an earlier one had found it. The writes
    // take no lock, so no other thread may use the table meanwhile. A pointer that is not null
    // does not prove support: glXGetProcAddress, for one, may return an address for a function the
    // driver lacks, so the extension or version still has to be checked.
    void load(Lookup lookup, void* context);
};

// The process's table.
extern GLFunctions gl;

} // namespace ZDraw
