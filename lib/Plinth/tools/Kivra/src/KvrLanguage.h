// The client's language index (0 English, 1 Japanese shown in English, 2 German, 3 French,
// 4 Italian, 5 Spanish), which picks its texts and its thousands separator.
//
// The open client (CKivra) sets the index from its language while it is open; otherwise it is 0.
#pragma once

int KvrGetLanguageIndex();
void KvrSetLanguageIndex(int index);
