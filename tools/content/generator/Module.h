// The generator's modules: one per content kind, each writing its files into the bundle.
#pragma once

#include "Bundle.h"
#include "Selection.h"

#include <string>
#include <vector>

namespace content
{

struct Context
{
    Bundle& bundle;
    const Selection& selection;
};

struct Module
{
    //! The kind's name on the command line.
    const char* kind;
    //! What the kind writes and what its ids are, for --help.
    const char* help;
    //! False for kinds that are always written whole.
    bool takesIds;
    void (*run)(Context& context);
};

//! Every module, in the order they run.
const std::vector<Module>& Modules();

//! For modules written as functions that report success: throws std::runtime_error naming the
//! kind when ok is false.
void Require(bool ok, const char* kind);

// The modules of this folder.
void WriteSprites(Context& context);
void WriteFonts(Context& context);
void WriteTextures(Context& context);
void WriteModels(Context& context);
void WriteFish(Context& context);
void WritePlayModels(Context& context);
void WriteMenuModels(Context& context);
void WriteLevels(Context& context);
void WriteMissions(Context& context);

} // namespace content
