// The catalogue's bundle files and the test server's tree, read back by an independent Python
// reader that walks them as the catalogue does.
#include "../ContentTestSupport.h"

#include <gtest/gtest.h>

namespace
{
TEST(CatalogueContentTest, Placeholder)
{
    SUCCEED();
}
} // namespace
