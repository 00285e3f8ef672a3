// anglecrest_content: writes the game's sample bundle, or a chosen part of it, into a folder.
#include "Bundle.h"
#include "Module.h"
#include "SelfCheck.h"

#include "PackNames.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

namespace
{
// Prints the usage text, then one line per module: its kind padded to ten columns, its help, and
// "(no ids)" for a kind that takes no ids.
void PrintHelp()
{
    std::printf("Usage: anglecrest_content --out DIR [--only KIND[:ID,ID,...]]...\n"
                "Writes the sample bundle into DIR, then checks it. With --only, writes just the\n"
                "chosen kinds (and of a kind with ids, just the chosen ids). Kinds:\n");
    for (const content::Module& module : content::Modules())
        std::printf("  %-10s %s%s\n", module.kind, module.help, module.takesIds ? "" : " (no ids)");
}

// Exact match on the kind name over Modules(). Returns a pointer to the module in that list, or
// null when no kind matches.
const content::Module* FindModule(const std::string& kind)
{
    for (const content::Module& module : content::Modules())
        if (kind == module.kind)
            return &module;
    return nullptr;
}
} // namespace

int main(int argc, char** argv)
{
    std::string outDir;
    content::Selection selection;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        std::string error;
        if (arg == "--help" || arg == "-h")
        {
            PrintHelp();
            return 0;
        }
        // Checked before either option reads its value, so argv[++i] never runs past argc. Like
        // every usage error, it exits with 2.
        if ((arg == "--out" || arg == "--only") && i + 1 >= argc)
        {
            std::fprintf(stderr, "anglecrest_content: %s needs a value\n", arg.c_str());
            return 2;
        }
        if (arg == "--out")
            outDir = argv[++i];
        else if (arg == "--only")
        {
            // Each --only adds to the same selection, and the error text comes from
            // Selection::add.
            if (!selection.add(argv[++i], error))
            {
                std::fprintf(stderr, "anglecrest_content: %s\n", error.c_str());
                return 2;
            }
        }
        else
        {
            std::fprintf(stderr, "anglecrest_content: unknown option \"%s\" (see --help)\n", arg.c_str());
            return 2;
        }
    }
    if (outDir.empty())
    {
        std::fprintf(stderr, "anglecrest_content: no output folder (--out DIR)\n");
        return 2;
    }
    // Every chosen kind is checked before the bundle is created. An unknown kind, or ids given to
    // a kind without ids, ends the run with 2 and writes nothing.
    for (const auto& kind : selection.kinds())
    {
        const content::Module* module = FindModule(kind.first);
        if (!module || (!module->takesIds && !kind.second.empty()))
        {
            std::fprintf(stderr, "anglecrest_content: %s \"%s\" (see --help)\n",
                         module ? "no ids for the kind" : "unknown kind", kind.first.c_str());
            return 2;
        }
    }

    try
    {
        content::Bundle bundle(outDir);
        content::Context context{bundle, selection};
        // Modules run in the order of Modules(), whatever the order of the --only options.
        for (const content::Module& module : content::Modules())
            if (selection.wants(module.kind))
                module.run(context);
        bundle.finish(GameData::kSpriteCount, selection.everything());

        const std::vector<std::string> findings = content::CheckBundle(bundle, selection);
        for (const std::string& finding : findings)
            std::fprintf(stderr, "anglecrest_content: check failed: %s\n", finding.c_str());
        // Each finding was printed above, and any finding makes the exit status 1.
        return findings.empty() ? 0 : 1;
    }
    catch (const std::exception& e)
    {
        // A throw from creating, writing or checking the bundle also exits with 1, which keeps 2
        // for usage errors.
        std::fprintf(stderr, "anglecrest_content: %s\n", e.what());
        return 1;
    }
}
