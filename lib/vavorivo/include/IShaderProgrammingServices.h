// Programmable shader materials. No driver of this engine supports them: every operation answers -1.
#pragma once

#include "EMaterialTypes.h"
#include "BaseTypes.h"

namespace irr
{
namespace io
{
class IReadFile;
}

namespace video
{

class IShaderProgrammingServices
{
public:
    virtual ~IShaderProgrammingServices() {}

    //! A material from high-level shader program texts; the new material type, or -1.
    virtual s32 addHighLevelShaderMaterial(const c8* vertexShaderProgram, const c8* vertexShaderEntryPointName,
                                           u32 vsCompileTarget, const c8* pixelShaderProgram,
                                           const c8* pixelShaderEntryPointName, u32 psCompileTarget,
                                           E_MATERIAL_TYPE baseMaterial = EMT_SOLID, s32 userData = 0) = 0;

    //! The same, with the programs read from the named files.
    virtual s32 addHighLevelShaderMaterialFromFiles(const c8* vertexShaderProgramFileName,
                                                    const c8* vertexShaderEntryPointName, u32 vsCompileTarget,
                                                    const c8* pixelShaderProgramFileName,
                                                    const c8* pixelShaderEntryPointName, u32 psCompileTarget,
                                                    E_MATERIAL_TYPE baseMaterial = EMT_SOLID, s32 userData = 0) = 0;

    //! The same, with the programs read from open files.
    virtual s32 addHighLevelShaderMaterialFromFiles(io::IReadFile* vertexShaderProgram,
                                                    const c8* vertexShaderEntryPointName, u32 vsCompileTarget,
                                                    io::IReadFile* pixelShaderProgram,
                                                    const c8* pixelShaderEntryPointName, u32 psCompileTarget,
                                                    E_MATERIAL_TYPE baseMaterial = EMT_SOLID, s32 userData = 0) = 0;

    //! A material from assembly-level shader program texts.
    virtual s32 addShaderMaterial(const c8* vertexShaderProgram, const c8* pixelShaderProgram,
                                  E_MATERIAL_TYPE baseMaterial = EMT_SOLID, s32 userData = 0) = 0;

    //! The same, with the programs read from open files.
    virtual s32 addShaderMaterialFromFiles(io::IReadFile* vertexShaderProgram, io::IReadFile* pixelShaderProgram,
                                           E_MATERIAL_TYPE baseMaterial = EMT_SOLID, s32 userData = 0) = 0;

    //! The same, with the programs read from the named files.
    virtual s32 addShaderMaterialFromFiles(const c8* vertexShaderProgramFileName, const c8* pixelShaderProgramFileName,
                                           E_MATERIAL_TYPE baseMaterial = EMT_SOLID, s32 userData = 0) = 0;
};

} // namespace video
} // namespace irr
