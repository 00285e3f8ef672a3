// The placeholder a level scene file puts where one of the game's binary models belongs: the model's
// file in its user data, its placement on the node. It draws nothing.
#pragma once

#include "ISceneNode.h"

//! The type name scene files use for the placeholder.
extern const char* const colladaDummySceneNodeTypeName;

class CColladaDummySceneNode : public virtual irr::scene::ISceneNode
{
public:
    //! The type code 'cdsn'.
    static const irr::scene::ESCENE_NODE_TYPE kType;

    CColladaDummySceneNode();
    ~CColladaDummySceneNode() override;

    //! Exactly the plain node's attributes.
    void serializeAttributes(irr::io::IAttributes* out,
                             irr::io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(irr::io::IAttributes* in,
                               irr::io::SAttributeReadWriteOptions* options = nullptr) override;

    void OnRegisterSceneNode() override;
    void render(void*) override {}
    //! One 2 x 2 x 2 box around the origin, shared by all placeholders.
    const irr::core::aabbox3df& getBoundingBox() const override;
    irr::scene::ESCENE_NODE_TYPE getType() const override { return kType; }

    //! Stands for a loaded model root: takes over its placement, visibility, id and name and holds
    //! it; null lets the held root go.
    void setColladaRoot(irr::scene::ISceneNode* root);
    irr::scene::ISceneNode* getColladaRoot() const { return m_colladaRoot; }

private:
    irr::scene::ISceneNode* m_colladaRoot;
};
