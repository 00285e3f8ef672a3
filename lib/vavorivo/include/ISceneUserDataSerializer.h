// How an application takes part in reading and writing scene files.
#pragma once

namespace irr
{
namespace io
{
class IAttributes;
} // namespace io

namespace scene
{
class ISceneNode;

//! Not reference counted: the application keeps it alive while a scene is read or written.
class ISceneUserDataSerializer
{
public:
    virtual ~ISceneUserDataSerializer() {}

    //! Once for every node read (the root included), after its attributes, materials, animators,
    //! user data and children.
    virtual void OnCreateNode(ISceneNode* node) = 0;

    //! Once for every attribute list in a node's user data; the manager drops the list afterwards.
    virtual void OnReadUserData(ISceneNode* forSceneNode, io::IAttributes* userData) = 0;

    //! The user data to write for a node, or null; the manager drops the list after writing it.
    virtual io::IAttributes* createUserData(ISceneNode* forSceneNode) = 0;
};
} // namespace scene
} // namespace irr
