// What a driver offers to the material renderers it calls.
#pragma once

#include "BaseTypes.h"

namespace irr
{
namespace video
{

class IVideoDriver;
class SMaterial;

class IMaterialRendererServices
{
public:
    virtual ~IMaterialRendererServices() {}

    //! Applies the states every material type shares.
    virtual void setBasicRenderStates(const SMaterial& material, const SMaterial& lastMaterial,
                                      bool resetAllRenderstates) = 0;

    //! Shader constants; the fixed-function drivers of this engine have no shaders.
    virtual bool setVertexShaderConstant(const c8* name, const f32* floats, int count) = 0;
    virtual void setVertexShaderConstant(const f32* data, s32 startRegister, s32 constantAmount = 1) = 0;
    virtual bool setPixelShaderConstant(const c8* name, const f32* floats, int count) = 0;
    virtual void setPixelShaderConstant(const f32* data, s32 startRegister, s32 constantAmount = 1) = 0;

    virtual IVideoDriver* getVideoDriver() = 0;
};

} // namespace video
} // namespace irr
