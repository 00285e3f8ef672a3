// anglecrest_server_content: writes the tree the loopback test server serves to the promotion
// catalogue and the online kit (the downloaded configuration, packages, demo files, poke and
// redirect answers, the server configuration).
#include "CatalogueContent.h"

#include <cstdio>
#include <cstring>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 3 || std::strcmp(argv[1], "--out") != 0)
    {
        std::fprintf(stderr, "Usage: anglecrest_server_content --out DIR\n");
        return 2;
    }
    try
    {
        return content::catalogue::WriteCatalogueServer(argv[2]) ? 0 : 1;
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "anglecrest_server_content: %s\n", e.what());
        return 1;
    }
}
