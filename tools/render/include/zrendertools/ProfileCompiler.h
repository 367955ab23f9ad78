// The shader profile compiler: a shader profile written as text (statements such as
// "profile", "shader-class" and "renderable") compiled into render objects of an output
// database (library "zrendertools").
//
//     ZUtils::Ptr<ZRender::ProfileCompiler> compiler(ZRender::kProfileCompilerClass);
//     ZUtils::Ptr<ZRender::ShaderProfile> profile;
//     compiler->compile(source, database, profile.put(), ZRender::kImportPrograms);
//
// Other libraries add statements: every installed class of ProfileCompilerCommand (a
// statement) or ProfileCompilerShaderClass (an entry inside "shader-class") is made at
// the start of each compile and installs its words through ProfileCompilerExtensions,
// which also gives the handlers the tokens, the value parsers and error reporting.
// Errors are written as "<source>:<line>: <message>" and fail with kProfileError.
// Operation order is the binary layout: never reorder.
#pragma once

#include <stdint.h>

#include "zrender/Renderable.h"
#include "zrender/Shader.h"
#include "zrender/ShaderFilter.h"
#include "zrender/ShaderProfile.h"
#include "zutils/Ptr.h"
#include "zutils/String.h"
#include "zutils/Unknown.h"

namespace ZIO {
class MediaObject;
}
namespace ZImageTools {
class PixelFormat;
}
namespace ZStore {
class Database;
}

namespace ZRender {

// The failure of every profile error.
inline constexpr ZUtils::Result kProfileError = ZUtils::resultCode(0x80000003);

// Flags of ProfileCompiler::compile.
enum : uint32_t {
    kImportPrograms = 1, // program sources become clips of the output database
    kMinimalBuild = 2,   // objects are made in memory only (no programs imported)
};

// Token kinds; 25 to 128 are the keywords in the order of kProfileKeywords.
enum ProfileTokenKind : int32_t {
    kTokenOpenBrace = 0,
    kTokenCloseBrace = 1,
    kTokenOpenParen = 2,
    kTokenCloseParen = 3,
    kTokenOpenBracket = 4,
    kTokenCloseBracket = 5,
    kTokenAssign = 6,
    kTokenEqual = 7,
    kTokenLess = 8,
    kTokenGreater = 9,
    kTokenLessEqual = 10,
    kTokenGreaterEqual = 11,
    kTokenNotEqual = 12,
    kTokenDot = 13,
    kTokenComma = 14,
    kTokenRange = 15,
    kTokenPlus = 16,
    kTokenMinus = 17,
    kTokenIdentifier = 18,
    kTokenString = 19,
    kTokenFloat = 20,
    kTokenInteger = 21,
    kTokenUnknown = 22,
    kTokenErrorMark = 24,
    kTokenFirstKeyword = 25,
    kTokenEndOfFile = 129,
};

// The keywords, kind kTokenFirstKeyword + index.
inline constexpr const char* kProfileKeywords[] = {"add-override",
                                                   "as",
                                                   "border-color",
                                                   "cg",
                                                   "class-name",
                                                   "clear",
                                                   "clip",
                                                   "clsid",
                                                   "compile",
                                                   "color",
                                                   "color0",
                                                   "color1",
                                                   "color2",
                                                   "color3",
                                                   "custom-renderable",
                                                   "complex",
                                                   "default",
                                                   "define",
                                                   "depth",
                                                   "description",
                                                   "double-buffered",
                                                   "entry-point",
                                                   "extent",
                                                   "extent-scaled",
                                                   "false",
                                                   "field",
                                                   "fields",
                                                   "filter",
                                                   "fixed-function",
                                                   "for",
                                                   "format",
                                                   "fragment",
                                                   "geometry",
                                                   "compute",
                                                   "glsl",
                                                   "high2Pow",
                                                   "hlsl",
                                                   "hlsl4",
                                                   "hlsl5",
                                                   "implements",
                                                   "inactive",
                                                   "include",
                                                   "large-square",
                                                   "levels",
                                                   "low2Pow",
                                                   "magFilter",
                                                   "maximum",
                                                   "minimum",
                                                   "minFilter",
                                                   "null",
                                                   "pass",
                                                   "per-context",
                                                   "phase",
                                                   "pixel",
                                                   "precompiled",
                                                   "priority",
                                                   "profile",
                                                   "projection",
                                                   "optional",
                                                   "remove-override",
                                                   "render-buffer",
                                                   "render-quad",
                                                   "render-scene",
                                                   "render-target",
                                                   "render-texture",
                                                   "renderable",
                                                   "requires",
                                                   "restore",
                                                   "restore-target",
                                                   "sampler",
                                                   "save",
                                                   "save-target",
                                                   "set",
                                                   "set-sampler",
                                                   "set-target",
                                                   "shader",
                                                   "shader-class",
                                                   "shader-class-type",
                                                   "sinclude",
                                                   "small-square",
                                                   "source",
                                                   "source-rect",
                                                   "state-block",
                                                   "state-provider",
                                                   "state",
                                                   "states",
                                                   "stencil",
                                                   "swap-buffers",
                                                   "target",
                                                   "target-rect",
                                                   "texture",
                                                   "textures",
                                                   "true",
                                                   "value",
                                                   "variable",
                                                   "vertex",
                                                   "view",
                                                   "virtual-renderable",
                                                   "wrap",
                                                   "buffer-component",
                                                   "render-target-texture",
                                                   "dispatch-compute",
                                                   "thread-counts",
                                                   "unordered-access"};

// The kind of a keyword (kTokenIdentifier for any other word).
int32_t keywordKind(const char* word);

// One token of a profile: a fresh token is end-of-file.
struct ProfileToken {
    int32_t kind = kTokenEndOfFile;
    ZUtils::String text; // identifier, string contents, or the unknown character
    double floatValue = 0.0;
    int32_t intValue = 0;
};

// The text a token stands as in messages ("'{'", "identifier", "\"x\"", "end-of-file").
ZUtils::String tokenText(const ProfileToken& token);

class ProfileCompiler : public ZUtils::Unknown {
public:
    Z_INTERFACE(ProfileCompiler, ZUtils::Unknown, "{FC3A0BDE-9707-11DA-8F00-000FEAE922AD}");

    // Compiles the profile text into the database; the profile object made by the
    // "profile" statement comes back with a reference when `profile` is given.
    virtual ZUtils::Result compile(ZIO::MediaObject* source, ZStore::Database* database, ShaderProfile** profile,
                                   uint32_t flags) = 0;
};

class ProfileCompilerCommand;
class ProfileCompilerShaderClass;

// What statement handlers use of the running compile.
class ProfileCompilerExtensions : public ZUtils::Unknown {
public:
    Z_INTERFACE(ProfileCompilerExtensions, ZUtils::Unknown, "{C71CB675-1DEB-11DD-8658-001BFC65C205}");

    virtual bool isMinimalBuild() = 0;
    virtual bool importsPrograms() = 0;
    // The output database, without a reference.
    virtual ZStore::Database* getDatabase() = 0;
    // Writes "<source>:<line>: <message>" to the error output; kProfileError always.
    virtual ZUtils::Result error(const char* format, ...) __attribute__((format(printf, 2, 3))) = 0;
    virtual ZUtils::Result syntaxError(const ProfileToken& token) = 0;
    virtual int32_t nextToken(ProfileToken& token) = 0;
    virtual ZUtils::Result expectToken(ProfileToken& token, int32_t kind) = 0;
    virtual ZUtils::Result parseVec4f(float out[4]) = 0;
    virtual ZUtils::Result parseColor4b(uint32_t& out) = 0;
    virtual ZUtils::Result parseMatrix4f(float out[16]) = 0;
    virtual ZUtils::Result stateBlockStatement() = 0;
    virtual ZUtils::Result parseStateName(const ProfileToken& token, uint32_t& state) = 0;
    virtual ZUtils::Result findNamedConstant(const ProfileToken& token, int32_t& value, bool quiet) = 0;
    virtual ZUtils::Result parseNamedConstant(const ProfileToken& token, int32_t& value) = 0;
    virtual ZUtils::Result parsePixelFormat(const ProfileToken& token, ZImageTools::PixelFormat** out) = 0;
    virtual ZUtils::Result addNamedConstant(const char* name, int32_t value) = 0;
    virtual ZUtils::Result addStateName(const char* name, uint32_t state) = 0;
    virtual ZUtils::Result registerCommand(const char* word, ProfileCompilerCommand* command) = 0;
    virtual ZUtils::Result registerShaderClassEntry(const char* word, ProfileCompilerShaderClass* entry) = 0;
    // The file (resolved against the current source) as a clip of the output database
    // named `name` (the path when empty), or as a link to the file when programs are
    // not imported; null when the file does not exist.
    virtual ZUtils::Result importFile(ZIO::MediaObject** out, const char* path, const char* name) = 0;
    virtual ZUtils::Result checkObjectName(const char* name) = 0;
    virtual ZUtils::Result parseWrapMode(const ProfileToken& token, uint32_t& value) = 0;
};

// A top-level statement of another library.
class ProfileCompilerCommand : public ZUtils::Unknown {
public:
    Z_INTERFACE(ProfileCompilerCommand, ZUtils::Unknown, "{9019CEC0-1FFF-11DD-8658-001BFC65C205}");

    // Registers the statement words, named constants and state names.
    virtual ZUtils::Result install(ProfileCompilerExtensions* extensions) = 0;
    // Reads the rest of the statement after its word.
    virtual ZUtils::Result execute(ProfileCompilerExtensions* extensions) = 0;
};

// The working state of one "shader-class" statement.
struct ShaderClassDeclaration {
    ZUtils::String name;
    ZUtils::Ptr<ShaderProfile> profile;
    ZUtils::Ptr<ShaderFilter> filter;
    ZUtils::Ptr<ShaderClass> shader;
    uint32_t phase = 0x40000;
    uint32_t priority = 0;
    ZUtils::String typeName;
    ZUtils::Ptr<Renderable> requiredRenderable;
};

// An entry of another library inside a "shader-class" statement.
class ProfileCompilerShaderClass : public ZUtils::Unknown {
public:
    Z_INTERFACE(ProfileCompilerShaderClass, ZUtils::Unknown, "{9019CEC1-1FFF-11DD-8658-001BFC65C205}");

    virtual ZUtils::Result install(ProfileCompilerExtensions* extensions) = 0;
    virtual ZUtils::Result execute(ProfileCompilerExtensions* extensions, const char* className,
                                   ShaderClassDeclaration& declaration) = 0;
};

// "ZRender::CProfileCompiler": a new compiler per creation.
inline constexpr ZUtils::UUID kProfileCompilerClass = ZUtils::UUID::literal("{FC3A0BDF-9707-11DA-8F00-000FEAE922AD}");
// The console commands "profilecompile" and "compileShader".
inline constexpr ZUtils::UUID kProfileCompileCommandClass =
    ZUtils::UUID::literal("{FC3A0BE0-9707-11DA-8F00-000FEAE922AD}");
inline constexpr ZUtils::UUID kCompileShaderCommandClass =
    ZUtils::UUID::literal("{B7B5CEE4-7350-11DC-8658-001BFC65C205}");

} // namespace ZRender

namespace ZScene {

// Shader profiles named on a command line: files ".profile" of this MIME type are
// compiled by the loader into a memory database of its own.
inline constexpr const char* kProfileMimeType = "application/x-corvane-profile";
inline constexpr ZUtils::UUID kProfileLoaderClass = ZUtils::UUID::literal("{5440B76A-6AC3-11DC-8658-001BFC65C205}");
inline constexpr ZUtils::UUID kProfileProviderClass = ZUtils::UUID::literal("{5440B76B-6AC3-11DC-8658-001BFC65C205}");

} // namespace ZScene
