/*
 * Builds a fish area from its centre, radius and waypoint file, reading the three depth graphs one
 * after another from the same open file, and keeps a list of species records. GetWPGraph maps a
 * depth value to its graph.
 */
#include "Levels/FishesArea.h"

#include "CVavorivo.h"
#include "IFileSystem.h"
#include "IReadFile.h"
#include "OsServices.h"
#include "VavorivoDevice.h"

FishesArea::FishesArea(unsigned int id, const irr::core::vector3d<float>& centre, float radius,
                       const char* waypointFile)
    : m_id(id), m_centre(centre.X, 0.f, centre.Z), m_radius(radius)
{
    irr::io::IReadFile* file = nullptr;
    // No name or no device is handled as a file that cannot be opened.
    if (waypointFile && CVavorivo::s_device)
        file = CVavorivo::s_device->getFileSystem()->createAndOpenFile(waypointFile);
    if (!file)
    {
        irr::os::Printer::log("Waypoint file not found, the area has no waypoints", waypointFile ? waypointFile : "",
                              irr::ELL_WARNING);
        return;
    }
    // Once the file ends the graphs after it stay empty.
    for (WaypointGraph& graph : m_graphs)
        if (!graph.LoadFromFile(file))
            break;
    file->drop();
}

FishesArea::~FishesArea()
{
    m_fishInfos.clear();
}

void FishesArea::AddFishInfo(const FishInfo* info)
{
    m_fishInfos.push_back(info);
}

WaypointGraph* FishesArea::GetWPGraph(F_DEPTH depth)
{
    const int index = static_cast<int>(depth);
    // Depth values outside 0 to 2 get null.
    return index >= 0 && index < 3 ? &m_graphs[index] : nullptr;
}
