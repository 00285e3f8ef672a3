#include "collada/CColladaDatabase.h"

namespace irr
{
namespace collada
{

s32 CColladaDatabase::VersionCheckBehavior = 0;

} // namespace collada
} // namespace irr
