// The account the player is logged in to the community with in this run, held in memory only. The
// community login sets it, a name or password change follows it, the player's logout or a refused
// login ends it. It outlives the client's screens (the client logs out of its own session when it
// hands over to the game's leaderboard), so that the leaderboard logs in with the account the player
// is using even when Remember me was not ticked and no password was saved. Nothing here is ever
// written to a file or logged.
#pragma once

#include <cstddef>

class KivraSession
{
public:
    //! Account texts are cut to this many bytes less one, as the saved account's are.
    static constexpr size_t kFieldSize = 16;

    static void Begin(const char* user, const char* password)
    {
        End();
        if (!user || !*user || !password || !*password)
            return;
        copyField(s_user, sizeof s_user, user);
        copyField(s_password, sizeof s_password, password);
    }

    //! Forgets the account; the password's bytes are overwritten.
    static void End()
    {
        wipe(s_user, sizeof s_user);
        wipe(s_password, sizeof s_password);
    }

    //! Copies the account into the caller's buffers (each cut to its size and terminated); false,
    //! with both emptied, when there is none.
    static bool Read(char* user, size_t userSize, char* password, size_t passwordSize)
    {
        const bool active = IsActive();
        copyField(user, userSize, active ? s_user : nullptr);
        copyField(password, passwordSize, active ? s_password : nullptr);
        return active;
    }

    static bool IsActive() { return s_user[0] != '\0'; }

private:
    //! Copies at most size - 1 bytes of text (null reads as empty) and terminates.
    static void copyField(char* to, size_t size, const char* text)
    {
        if (!to || size == 0)
            return;
        size_t i = 0;
        for (; text && text[i] && i + 1 < size; ++i)
            to[i] = text[i];
        to[i] = '\0';
    }

    //! Zeroes the bytes in a way the compiler keeps although they are not read again.
    static void wipe(char* bytes, size_t size)
    {
        volatile char* p = bytes;
        for (size_t i = 0; i < size; ++i)
            p[i] = 0;
    }

    static inline char s_user[kFieldSize] = {};
    static inline char s_password[kFieldSize] = {};
};
