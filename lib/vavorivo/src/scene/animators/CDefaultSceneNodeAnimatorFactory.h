// Makes the engine's animators by type code or by the type names scene files use.
#pragma once

#include "ISceneNodeAnimatorFactory.h"

namespace irr
{
namespace gui
{
class ICursorControl;
} // namespace gui

namespace scene
{
class ISceneManager;

//! "flyCircle" … "cameraMaya", entry i naming type i, ended by null.
extern const c8* const SceneNodeAnimatorTypeNames[];

class CDefaultSceneNodeAnimatorFactory : public ISceneNodeAnimatorFactory
{
public:
    //! The manager is not held; the cursor control (may be null) is.
    CDefaultSceneNodeAnimatorFactory(ISceneManager* manager, gui::ICursorControl* cursorControl);
    ~CDefaultSceneNodeAnimatorFactory() override;

    //! Made with default settings (a scene file's attributes then replace them) and, with a target,
    //! attached to it.
    ISceneNodeAnimator* createSceneNodeAnimator(ESCENE_NODE_ANIMATOR_TYPE type, ISceneNode* target) override;
    //! Exact, case-sensitive names.
    ISceneNodeAnimator* createSceneNodeAnimator(const c8* typeName, ISceneNode* target) override;
    u32 getCreatableSceneNodeAnimatorTypeCount() const override;
    ESCENE_NODE_ANIMATOR_TYPE getCreateableSceneNodeAnimatorType(u32 idx) const override;
    const c8* getCreateableSceneNodeAnimatorTypeName(u32 idx) const override;
    const c8* getCreateableSceneNodeAnimatorTypeName(ESCENE_NODE_ANIMATOR_TYPE type) const override;

private:
    ISceneManager* m_manager;
    gui::ICursorControl* m_cursorControl;
};
} // namespace scene
} // namespace irr
