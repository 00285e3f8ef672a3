// Looking a name up in a blank-separated extension list.
#include "host/ExtensionList.h"

#include <gtest/gtest.h>

namespace
{

// A name counts only when blanks or the list's ends stand on both sides of it. A longer name that
// begins or ends with it is no match, yet a later whole entry is still found. An empty or null
// list, or an empty name, finds nothing.
TEST(ExtensionList, MatchesWholeNamesOnly)
{
    struct Case
    {
        const char* list;
        const char* name;
        bool found;
    };
    const Case cases[] = {
        {"GL_OES_framebuffer_object", "GL_OES_framebuffer_object", true},
        {"GL_A GL_OES_framebuffer_object GL_B", "GL_OES_framebuffer_object", true},
        {"GL_A GL_OES_framebuffer_object ", "GL_OES_framebuffer_object", true},
        {"GL_OES_framebuffer_object_x GL_B", "GL_OES_framebuffer_object", false},
        {"GL_X_GL_OES_framebuffer_object", "GL_OES_framebuffer_object", false},
        {"GL_OES_framebuffer_object_x GL_OES_framebuffer_object", "GL_OES_framebuffer_object", true},
        {"", "GL_OES_framebuffer_object", false},
        {nullptr, "GL_OES_framebuffer_object", false},
        {"GL_A GL_B", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::hasExtension(c.list, c.name), c.found) << (c.list ? c.list : "(null)") << " / " << c.name;
}

} // namespace
