// Loads the input as a scene file into a scene manager over a null driver, with a user data
// reader that asks every list it is given for its values, then draws the scene once.
#include "IAttributes.h"
#include "IReadFile.h"
#include "ISceneUserDataSerializer.h"

#include "SceneFuzz.h"

#include <cstdint>
#include <vector>

using namespace irr;

namespace
{
class UserDataReader : public scene::ISceneUserDataSerializer
{
public:
    void OnCreateNode(scene::ISceneNode*) override {}

    void OnReadUserData(scene::ISceneNode*, io::IAttributes* userData) override
    {
        for (u32 i = 0; i < userData->getAttributeCount(); ++i)
            userData->getAttributeAsString(static_cast<s32>(i));
    }

    io::IAttributes* createUserData(scene::ISceneNode*) override { return nullptr; }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzScene fuzz(data, size, "fuzz.irr");
    UserDataReader userData;
    fuzz.manager->loadScene(fuzz.file, &userData);
    fuzz.manager->drawAll(nullptr);
    return 0;
}
