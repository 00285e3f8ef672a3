// The promotion catalogue's sample content: the bundle files it reads ("vurdata", "VurConfig",
// "textures", "window", "demodata", "strings.bar") and the tree the loopback test server serves
// (the downloaded configuration, packages, demo files, the poke and redirect answers, and the
// web service's server-configuration answer and canned replies).
#pragma once

#include <string>

namespace content::catalogue
{

//! This game's product code and the catalogue version, as "vurdata" names them.
extern const char* const kGameCode;
extern const char* const kCatalogueVersion;

//! Writes the six bundle files into outDir; false (with a line on standard error) when one
//! cannot be written.
bool WriteCatalogueBundle(const std::string& outDir);

//! Writes the test server's tree into dir, paths as the server answers them.
bool WriteCatalogueServer(const std::string& dir);

} // namespace content::catalogue
