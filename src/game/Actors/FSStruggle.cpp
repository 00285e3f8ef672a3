#include "FSStruggle.h"

// Out of line, so that the real state meeting this stand-in fails the link instead of passing quietly.
FSStruggle::FSStruggle() : IState<Fish>("FSStruggle") {}
