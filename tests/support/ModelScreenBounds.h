// Where a 3D model shows on the screen, for the tests that keep a screen's model inside the room
// the screen leaves it: the boxes of the meshes drawn, projected with the scene's active camera,
// either as the model stands or swept round the axis the model turns about.
#pragma once

#include "Rect.h"
#include "CoreArray.h"

#include <string>

namespace irr
{
namespace scene
{
class ISceneManager;
class ISceneNode;
} // namespace scene
} // namespace irr

namespace test_support
{
using Meshes = irr::core::array<irr::scene::ISceneNode*>;

//! The screen rectangle the meshes' boxes cover as they stand.
irr::core::rect<int> ScreenBounds(irr::scene::ISceneManager* scene, const Meshes& meshes);

//! The screen rectangle the meshes cover at any angle of a whole turn of the turning node about
//! its own y axis (the node that holds the model, with the meshes below it).
irr::core::rect<int> TurnedScreenBounds(irr::scene::ISceneManager* scene, irr::scene::ISceneNode* turning,
                                        const Meshes& meshes);

//! The smallest rectangle holding both.
irr::core::rect<int> Union(const irr::core::rect<int>& a, const irr::core::rect<int>& b);

//! Whether inner lies wholly within outer, edges included.
bool Within(const irr::core::rect<int>& inner, const irr::core::rect<int>& outer);

//! "(x0, y0) to (x1, y1)", for failure messages.
std::string RectText(const irr::core::rect<int>& r);
} // namespace test_support
