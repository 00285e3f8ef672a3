/*
 * Fills a VurIdentity from the device's country and the vurdata file: the game and version fields,
 * the language count, then each language code in turn.
 */
#include "VurIdentity.h"

#include "VurUtils.h"

#include "host/DeviceFacts.h"

#include <cstring>
#include <string>

bool InitVurData(int languageIndex, VurIdentity& identity)
{
    // Resets first, so a failed read keeps only what came before the failure.
    identity = VurIdentity();
    const std::string country = host::DeviceFacts::country();
    std::strcpy(identity.s_vurDataLocale, country.size() == 2 ? country.c_str() : "XX");

    FILE* file = openFile("vurdata");
    if (!file)
        return false;
    char game[5];
    char version[6];
    bool ok = std::fread(game, 1, 5, file) == 5 && std::fread(version, 1, 6, file) == 6;
    if (ok)
    {
        // Kept as texts: the last byte of each field is its terminator.
        std::memcpy(identity.s_vurDataGame, game, 4);
        std::memcpy(identity.s_vurDataVersion, version, 5);
    }
    const int count = ok ? std::fgetc(file) : EOF;
    // A count byte of 0x80 or above reads as negative and fails the file.
    ok = ok && count != EOF && static_cast<signed char>(count) >= 0;
    if (ok)
        identity.s_vurDataLangs = static_cast<signed char>(count);
    // All K codes are read, so a file cut short fails; with K = 3 and index 1, the second code is
    // kept.
    for (int i = 0; ok && i < identity.s_vurDataLangs; ++i)
    {
        char code[2];
        ok = std::fread(code, 1, 2, file) == 2;
        if (ok && i == languageIndex)
            std::memcpy(identity.s_vurDataLang, code, 2);
    }
    std::fclose(file);
    if (!ok)
        std::printf("Bad catalogue identity file vurdata\n");
    return ok;
}
