#include "SafeSave.h"

#include "Progress/SaveData.h"

#include <unistd.h>

#include <string>

namespace SafeSave
{

bool Write(const char* name, const std::function<bool(FILE*)>& write)
{
    const std::string path = SaveData::GetFileName(name);
    bool ok = !path.empty();
    const std::string temp = path + ".tmp";
    FILE* file = ok ? std::fopen(temp.c_str(), "wb") : nullptr;
    ok = file != nullptr;
    if (file)
    {
        ok = write(file);
        ok = ok && std::fflush(file) == 0 && !std::ferror(file) && fsync(fileno(file)) == 0;
        ok = std::fclose(file) == 0 && ok;
        ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
        if (!ok)
            std::remove(temp.c_str());
    }
    if (!ok)
        std::printf("Cannot save %s\n", name);
    return ok;
}

} // namespace SafeSave
