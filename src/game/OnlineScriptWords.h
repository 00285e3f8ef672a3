// The words input scripts wait with for the online screens, which are no game states: the
// community client's screen and page, and the promotion catalogue's page. Like the game's screen
// words, "client" and "catalogue" hold only once the game takes touches.
//
//   <ms> wait client <screen> [<page>] <frames>
//        the client's top screen is the named one and, when given, shows the page: login (login,
//        register, forget, wait, conditions, message), edit, menu (main, wait, message,
//        new-messages, reputation, trophy-question), messages (inbox, read, write, sent, wait,
//        box), profile (main, avatars, countries, password, confirm, replace, wait, message),
//        friends (list, details, wait, delete, reputation, games, trophies, play-mode, notice),
//        chat (room, wait, colours, leave, close-room, add-friend, notice), trophies, invitation,
//        disconnect
//   <ms> wait catalogue <page> [game | deal] <frames>
//        the catalogue is browsing (no link being followed, no cover moving) on the tab of the page:
//        best-sellers, for-you, whats-new, top-deals (its list of deals loaded; with "deal" a deal's
//        own page) or games (the list; with "game" a game's page, loaded)
//   <ms> wait catalogue-updated <frames>
//        the catalogue has read the configuration it downloaded, and every package and free
//        version's files it names have arrived
#pragma once

#include "host/ScriptVocabulary.h"

#include <string>

//! Registers "client", "catalogue" and "catalogue-updated".
void RegisterOnlineScriptWords(host::ScriptVocabulary& vocabulary);

//! Why the online screens take no touches at this moment ("" when they take them, or are closed):
//! the community client still reading a tap (its menus click some frames after the press), the
//! catalogue busy (reading, moving covers, following a link) or ignoring touches.
std::string OnlineTouchesHeldBack();

//! What the online screens show, for the report of a wait that ran out: "client: <screen> <page>"
//! and "catalogue: <page>" lines while they are open, "" otherwise.
std::string DescribeOnlineScreens();
