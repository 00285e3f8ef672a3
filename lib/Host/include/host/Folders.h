// The application's folders.
//   bundle     the content folder: the read-only data files, found by relative names once the
//              working directory is changed into it at start (changeToBundle). Default: the
//              folder of the running program.
//   Documents  where saves go: $XDG_DATA_HOME/anglecrest/Documents, or
//              $HOME/.local/share/anglecrest/Documents when XDG_DATA_HOME is unset or not an
//              absolute path; created when missing. Tests set a fresh temporary folder.
//   configuration  the user's settings: $XDG_CONFIG_HOME/anglecrest, or $HOME/.config/anglecrest
//              under the same rule; never created here.
// Used from the main thread.
#pragma once

#include <string>

namespace host
{

class Folders
{
public:
    static std::string bundle();
    static void setBundle(const std::string& path);

    //! Makes the bundle the working directory. On failure the working directory stays as it was,
    //! one line is logged, *error filled and false returned.
    static bool changeToBundle(std::string* error = nullptr);

    //! The Documents folder, created (with its parents) when missing. Empty when it cannot be
    //! made or there is no home folder (logged).
    static std::string documents();
    //! Where the Documents folder is meant to be, whether or not it exists or can be made (to
    //! name it to the player); empty without a home folder. Logs nothing.
    static std::string documentsPath();

    //! Uses path as the Documents folder from now on (created when missing); empty goes back to
    //! the default.
    static void setDocuments(const std::string& path);

    //! The user's configuration folder; empty without a home folder.
    static std::string configuration();

    //! The home folder: $HOME when absolute, else the user database's; empty when neither is.
    static std::string home();
};

} // namespace host
