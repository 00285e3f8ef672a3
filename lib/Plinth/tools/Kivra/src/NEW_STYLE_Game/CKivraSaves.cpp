// The client root's static save operations: the remembered account and the trophy table.
#include "NEW_STYLE_Game/CKivra.h"

#include "ByteOrder.h"
#include "KvrPaths.h"
#include "QVApi.h"
#include "VantorKit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace
{

const char kProfileFile[] = "profile.sav";
const char kTrophyFile[] = "trophy.sav";
const int kTextField = 16;
const int kHeaderLength = 15;

//! Replaces the save file name in the Documents folder with the given bytes: they go to a
//! temporary file readable by the owner only, which takes the name once it is written and flushed,
//! so a failed save leaves the old file as it was.
bool WriteSaveFile(const char* name, const unsigned char* bytes, size_t length)
{
    char path[512];
    KvrGetSaveFilePath(path, name);
    char temporary[528];
    std::snprintf(temporary, sizeof temporary, "%s.tmp", path);

    const int fd = ::open(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // The file keeps the mode it was made with; an older temporary file is narrowed to it too.
    bool ok = ::fchmod(fd, 0600) == 0;
    ::close(fd);

    const int handle = ok ? kivra::QV_API_FILE_OPEN(temporary, "wb") : 0;
    if (handle == 0)
    {
        std::remove(temporary);
        return false;
    }
    ok = kivra::QV_API_FILE_WRITE(bytes, 1, length, handle) == length;
    FILE* file = VantorKit::Client().File(handle);
    ok = ok && std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    kivra::QV_API_FILE_CLOSE(handle);
    if (ok && std::rename(temporary, path) == 0)
        return true;
    std::remove(temporary);
    return false;
}

//! Reads up to length bytes of the save file name into bytes (the rest left as it is); false when
//! the file does not open. *fileLength receives the file's length when given.
bool ReadSaveFile(const char* name, unsigned char* bytes, size_t length, long* fileLength = nullptr)
{
    char path[512];
    KvrGetSaveFilePath(path, name);
    const int handle = kivra::QV_API_FILE_OPEN(path, "rb");
    if (handle == 0)
        return false;
    if (fileLength)
        *fileLength = kivra::QV_API_FILE_GET_LENGTH(handle);
    kivra::QV_API_FILE_READ(bytes, 1, length, handle);
    kivra::QV_API_FILE_CLOSE(handle);
    return true;
}

bool TrophyHeaderRight(const unsigned char* table)
{
    return std::memcmp(table, CKivra::kTrophyHeader, kHeaderLength) == 0;
}

int TrophyAccount(const unsigned char* table)
{
    return static_cast<int>(kivra::byteorder::fromLE(table + kHeaderLength, 4));
}

void SetTrophyHead(unsigned char* table, int account)
{
    std::memcpy(table, CKivra::kTrophyHeader, kHeaderLength);
    kivra::byteorder::toLE(static_cast<uint32_t>(account), table + kHeaderLength, 4);
}

//! Copies at most size - 1 characters of text (stopping at its zero) into a zeroed field.
void CopyField(char* field, int size, const char* text)
{
    std::memset(field, 0, static_cast<size_t>(size));
    for (int i = 0; text && i < size - 1 && text[i]; ++i)
        field[i] = text[i];
}

} // namespace

bool CKivra::SaveUserInfo(bool flag, const char* user, const char* password, int value)
{
    const size_t headerSize = std::strlen(kProfileHeader) + 1;
    unsigned char bytes[96] = {};
    size_t length = 0;
    std::memcpy(bytes, kProfileHeader, headerSize);
    length += headerSize;
    bytes[length++] = flag ? 1 : 0;
    CopyField(reinterpret_cast<char*>(bytes + length), kTextField, user);
    length += kTextField;
    // The password is kept only for a player who asked to be remembered; otherwise its field stays
    // empty (a password saved earlier goes) and the session keeps it in memory.
    CopyField(reinterpret_cast<char*>(bytes + length), kTextField, flag ? password : nullptr);
    length += kTextField;
    if (value > 0)
    {
        kivra::byteorder::toLE(static_cast<uint32_t>(value), bytes + length, 4);
        length += 4;
    }
    if (WriteSaveFile(kProfileFile, bytes, length))
        return true;
    kivra::QV_DEBUG_OUT("SaveProfile(), Error   file %s \n", kProfileFile);
    return false;
}

bool CKivra::ReadUserInfo(char* user, int userSize, char* password, int passwordSize, int* value, bool* flag)
{
    if (!user || userSize <= 0 || !password || passwordSize <= 0)
        return false;
    const long headerSize = static_cast<long>(std::strlen(kProfileHeader)) + 1;
    unsigned char bytes[96] = {};
    long fileLength = 0;
    if (!ReadSaveFile(kProfileFile, bytes, sizeof bytes, &fileLength))
    {
        kivra::QV_DEBUG_OUT("LoadProfile(), File %s not found \n", kProfileFile);
        return false;
    }
    if (fileLength <= headerSize || std::memcmp(bytes, kProfileHeader, static_cast<size_t>(headerSize)) != 0)
        return false;

    // A file cut short reads zeros for what it lacks.
    const unsigned char* field = bytes + headerSize;
    if (flag)
        *flag = field[0] != 0;
    char storedUser[kTextField + 1] = {};
    char storedPassword[kTextField + 1] = {};
    std::memcpy(storedUser, field + 1, kTextField);
    std::memcpy(storedPassword, field + 1 + kTextField, kTextField);
    if (value)
        *value = fileLength > headerSize + 33
                     ? static_cast<int>(kivra::byteorder::fromLE(field + 1 + 2 * kTextField, 4))
                     : 0;
    CopyField(user, userSize, storedUser);
    CopyField(password, passwordSize, storedPassword);
    return true;
}

int CKivra::ReadTrophyAccount()
{
    unsigned char table[kTrophyOffset] = {};
    long fileLength = 0;
    if (!ReadSaveFile(kTrophyFile, table, sizeof table, &fileLength) || fileLength < kTrophyOffset)
        return -1;
    return TrophyAccount(table);
}

bool CKivra::BindTrophyAccount(int account)
{
    unsigned char table[kTrophyFileSize] = {};
    if (ReadSaveFile(kTrophyFile, table, sizeof table) && TrophyHeaderRight(table) && TrophyAccount(table) != -1)
        std::memset(table + kTrophyOffset, 0, kTrophyCount);
    SetTrophyHead(table, account);
    if (WriteSaveFile(kTrophyFile, table, sizeof table))
        return true;
    kivra::QV_DEBUG_OUT("BindTrophyAccount(), Error creating file %s \n", kTrophyFile);
    return false;
}

char* CKivra::LoadTrophyData(int account)
{
    unsigned char table[kTrophyFileSize] = {};
    if (!ReadSaveFile(kTrophyFile, table, sizeof table) || !TrophyHeaderRight(table) || TrophyAccount(table) != account)
        return nullptr;
    char* trophies = new char[kTrophyCount];
    std::memcpy(trophies, table + kTrophyOffset, kTrophyCount);
    return trophies;
}

bool CKivra::NotifyTrophy(int index)
{
    if (index < 0 || index >= kTrophyCount)
        return false;
    unsigned char table[kTrophyFileSize] = {};
    if (!ReadSaveFile(kTrophyFile, table, sizeof table))
        kivra::QV_DEBUG_OUT("[NotifyTrophy] No trophy profile, Create a new profile!\n");
    if (!TrophyHeaderRight(table))
    {
        kivra::QV_DEBUG_OUT("[NotifyTrophy] Header check failed! Clear ALL RECORD!\n");
        std::memset(table, 0, sizeof table);
        SetTrophyHead(table, -1);
    }
    table[kTrophyOffset + index] = 1;
    if (WriteSaveFile(kTrophyFile, table, sizeof table))
        return true;
    kivra::QV_DEBUG_OUT("SaveTrophyData(), Error creating file %s \n", kTrophyFile);
    return false;
}
