// zconverter2: exports a source scene, described in a text file, into a database of
// engine objects, with an HTML export log of what happened:
//
//     zconverter2 scene.txt world.zml2               # log: world.html beside the database
//     zconverter2 --log=logs/export_1 scene.txt world.zml2
//
// The description is one node a line (tools/zconverter2/sdk/SourceScene.h); levels and
// zones become containers named "level/<name>" and "zone/<name>", transforms and dummies
// keep their names, and every node hangs from its parent's object (the scene's root
// "sceneRoot" for nodes without a parent).
#include <stdio.h>

#include <string>
#include <vector>

#include "zconverter/Converter.h"
#include "zutils/ProgramArguments.h"

namespace {

const char* const kUsage = "usage: zconverter2 [--log=<log path without .html>] <source scene> <target database>\n"
                           "\n"
                           "Exports the source scene (a text file, one node a line:\n"
                           "  <level|zone|transform|dummy> <name> [parent=<names>] [instance=<name>]\n"
                           "  [position=<x>,<y>,<z>] [class=<class id>] [container=yes|no]\n"
                           "  [segments=<ids>] [export=yes|no] [attach=yes|no])\n"
                           "into the target database (XML when it ends in .zml2) and writes an HTML export log,\n"
                           "by default beside the database with the extension .html. Exits with 0 when the\n"
                           "export had no error, 1 when it had errors, 2 when nothing could be exported.\n";

} // namespace

int main(int argc, char** argv)
{
    ZUtils::ProgramArguments arguments(kUsage, {"--log="});
    if (const int end = arguments.read(argc, argv); end >= 0)
        return end;
    const std::vector<std::string>& paths = arguments.operands();
    if (paths.size() != 2)
        return arguments.refuse();
    ZConverter::ConversionRequest request;
    request.logBase = arguments.value("--log=");
    request.source = paths[0];
    request.target = paths[1];
    const ZConverter::ConversionResult result = ZConverter::convert(request);
    if (!result.problem.empty()) {
        fprintf(stderr, "zconverter2: %s\n", result.problem.c_str());
        return result.exitCode;
    }
    printf("Exported %u nodes into %s: %u errors, %u warnings (log: %s)\n", result.exported, request.target.c_str(),
           result.errors, result.warnings, result.logFile.c_str());
    return result.exitCode;
}
