/*
 * Builds marker images by composing a single ImageMagick convert command: a green canvas, a yellow
 * control pixel at (0,0) and a red one at (1,0), then each requested pixel in its colour, written
 * in the requested format. writeMarkerImage reports success only when the command exits with 0.
 * threeGlyphs supplies the pixel list for three framed glyphs, each with one ink pixel.
 */
#include "FontFixtures.h"

namespace font_test
{
bool writeMarkerImage(const std::string& path, const std::string& format, int width, int height,
                      const std::vector<Pixel>& pixels)
{
    std::string command = "convert -size " + std::to_string(width) + "x" + std::to_string(height) +
                          " 'xc:rgb(24,255,0)' -fill yellow -draw 'point 0,0' -fill red -draw 'point 1,0'";
    for (const Pixel& p : pixels)
        command += std::string(" -fill ") + p.colour + " -draw 'point " + std::to_string(p.x) + "," +
                   std::to_string(p.y) + "'";
    command += " " + format + ":'" + path + "'";
    return test_support::runCommand(command) == 0;
}

std::vector<Pixel> threeGlyphs()
{
    return {{3, 5, LOWER_RIGHT},  {4, 0, UPPER_LEFT}, {8, 5, LOWER_RIGHT}, {9, 0, UPPER_LEFT},
            {12, 5, LOWER_RIGHT}, {1, 2, INK},        {5, 1, INK},         {10, 3, INK}};
}

} // namespace font_test
