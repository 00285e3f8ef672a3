// The client's language index (0 English, 1 Japanese shown in English, 2 German, 3 French,
// 4 Italian, 5 Spanish), which picks its texts and its thousands separator.
//
// Registration point for the client's root (not built yet): the root is to set the index from its
// language when it opens; until then it is 0.
#pragma once

int KvrGetLanguageIndex();
void KvrSetLanguageIndex(int index);
