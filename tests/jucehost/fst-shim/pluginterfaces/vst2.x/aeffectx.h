// Test-only companion of aeffect.h: fst keeps everything in one header.
#pragma once
#include "aeffect.h"
