/*
 * Keeps the language index in one file-level value, 0 until set.
 */
#include "KvrLanguage.h"

namespace
{
int s_languageIndex = 0;
}

int KvrGetLanguageIndex()
{
    return s_languageIndex;
}

void KvrSetLanguageIndex(int index)
{
    s_languageIndex = index;
}
