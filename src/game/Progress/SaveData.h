// Opening and closing the game's raw files: in the Documents folder, or under a plain name
// relative to the working directory (the bundle).
#pragma once

#include <cstdio>
#include <string>

class SaveData
{
public:
    //! inDocuments: the file of that name in the Documents folder; otherwise name as it is. mode is
    //! a C file mode ("rb", "wb"). Null when the file cannot be opened.
    static FILE* OpenFile(const char* name, const char* mode, bool inDocuments);
    //! The Documents folder joined with name; empty when there is no Documents folder.
    static std::string GetFileName(const char* name);
    //! Moves the Documents file name aside as "<name>.damaged", or "<name>.damaged-2", -3 ... when
    //! that is taken: a copy kept earlier is never written over. The kept copy's path; empty when
    //! the file could not be moved (it then stays where it is).
    static std::string KeepDamaged(const char* name);
    //! Closes the file; nothing for null.
    static void CloseFile(FILE* file);
};
