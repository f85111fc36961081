// Test-only: lets JUCE's own VST 2 hosting code compile against Debian's
// independent interface headers (fst-dev) instead of the plug-in's layer, so a
// mistake in that layer cannot hide behind itself.
//
// fst declares the speaker arrangement with an open-ended array, while JUCE's
// host code allocates it as if eight speakers were built in; the host would
// write past the allocation on every prepare. The arrangement is therefore
// declared here with its eight built-in speakers.
#pragma once

#define VstSpeakerArrangement fstOpenEndedSpeakerArrangement
#include <pluginterfaces/fst/aeffect.h>
#undef VstSpeakerArrangement

struct VstSpeakerArrangement
{
    int type;
    int numChannels;
    VstSpeakerProperties speakers[8];
};
