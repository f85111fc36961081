#pragma once

// The VST 2 binary interface for the host side, in the same namespace the
// plug-in's wrapper uses, so that names read alike on both sides.
namespace Vst2
{
#include "pluginterfaces/vst2.x/aeffect.h"
#include "pluginterfaces/vst2.x/aeffectx.h"
} // namespace Vst2
