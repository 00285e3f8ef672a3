// Reads the input as a level scene file with the level as its user-data reader (placeholders,
// fish areas, water and animated objects from hostile attributes), asks the collision queries,
// then deletes the level.
#include "CVavorivo.h"
#include "Levels/CLevel.h"
#include "Progress/ProgressData.h"

#include "SceneFuzz.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzScene fuzz(data, size, "fuzz.irr");
    CVavorivo::s_driver = fuzz.driver;
    CVavorivo::s_scene = fuzz.manager;
    CLevel* level = CLevel::GetInstance();
    fuzz.manager->loadScene(fuzz.file, level);
    irr::core::vector3df position(1.f, -5.f, 2.f);
    level->RestrainPosition(position, -20.f, 5.f);
    level->CollidesWithBottomMesh(irr::core::line3df(0.f, 0.f, 0.f, 0.f, -100.f, 0.f), position);
    delete level;
    delete CSingleton<ProgressData>::s_instance;
    fuzz.manager->clear();
    CVavorivo::s_driver = nullptr;
    CVavorivo::s_scene = nullptr;
    return 0;
}
