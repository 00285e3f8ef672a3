// The client's two save files in the Documents folder: "profile.sav", the remembered account, and
// "trophy.sav", the trophies won on this device and the account they belong to. Static, so the game
// marks trophies won without a client object.
//
// These are the client's static save operations; the client class (still a stand-in in the
// framework) reaches them here once it moves into this library.
#pragma once

class CKivraSaves
{
public:
    //! The header of "profile.sav" (stored with its terminating zero).
    static constexpr const char* kProfileHeader = "_Kivra_Profile_Head_V_0.0.0.1";
    //! The header of "trophy.sav" (stored without a terminating zero).
    static constexpr const char* kTrophyHeader = "_Trophy_Header_";
    static constexpr int kTrophyFileSize = 1024;
    static constexpr int kTrophyCount = 1005;
    //! Offset of the first trophy byte, after the header and the bound account.
    static constexpr int kTrophyOffset = 19;

    //! Writes the account: at most 15 characters of each text, zero-padded to 16 bytes, and value
    //! only when it is above 0. The file is replaced only once it is written whole.
    static bool SaveUserInfo(bool flag, const char* user, const char* password, int value);
    //! Reads the account into the caller's buffers, each cut to its size and terminated. value may
    //! be null; it reads 0 when the file holds none.
    static bool ReadUserInfo(char* user, int userSize, char* password, int passwordSize, int* value, bool* flag);

    //! The account the trophy table is bound to; -1 when there is no table.
    static int ReadTrophyAccount();
    //! Binds the table to account. A table bound before (to any account) loses its trophies; an
    //! unbound one hands its trophies to the account.
    static bool BindTrophyAccount(int account);
    //! A new copy of the 1005 trophy bytes (free with delete[]) when the table is bound to exactly
    //! account; otherwise null.
    static char* LoadTrophyData(int account);
    //! Marks trophy index (0 … 1004) as won, creating an unbound table when there is none.
    static bool NotifyTrophy(int index);
};
