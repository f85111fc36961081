#include "engine/TangloDsp.h"
#include "processor/TangloProcessor.h"

#include <memory>

// The plug-in factory the wrapper calls for every instance a host opens.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    auto processor = std::make_unique<QVA::TangloProcessor>();
    QVA::assembleProcessor(*processor, std::make_unique<QVA::TangloDsp>(processor.get()));
    return processor.release();
}
