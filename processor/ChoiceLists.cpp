/*
 * Holds the texts of the choice parameters. A text's position is its choice index, so moving or
 * inserting entries changes what default indices select, such as index 3, "1", for Spring Size.
 */
#include "processor/ChoiceLists.h"

namespace QVA
{
const juce::StringArray& offOnChoices()
{
    static const juce::StringArray choices { "Off", "On" };
    return choices;
}

const juce::StringArray& modeChoices()
{
    static const juce::StringArray choices { "Mono", "Stereo", "Mono2Stereo" };
    return choices;
}

const juce::StringArray& springChoices()
{
    static const juce::StringArray choices { "Spring A", "Spring B", "Spring C", "Spring D", "Spring E", "Spring F" };
    return choices;
}

const juce::StringArray& springSizeChoices()
{
    static const juce::StringArray choices { "1/2", "2/3", "5/6", "1", "4/3", "5/3", "2" };
    return choices;
}
} // namespace QVA
