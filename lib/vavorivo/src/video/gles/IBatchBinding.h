// A driver binding that can stand for a draw of a batch: a compiled draw kept by a compile target,
// or vertex storage the driver handed out for the draw (process buffers).
#pragma once

#include "IDriverBinding.h"

namespace irr
{
namespace video
{

class IBatchBinding : public IDriverBinding
{
};

} // namespace video
} // namespace irr
