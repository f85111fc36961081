#pragma once

#include <juce_core/juce_core.h>

namespace QVA
{
class BaseEditor;

// The text export of the window's controls: a title line, an empty line,
// then one line per knob, per toggle and per choice slider in list order,
// each line ending with CR LF.
juce::String presetExportText(BaseEditor& editor);

// Replaces the file's content with the export, or leaves it unchanged when
// it cannot be written.
void exportPresetTo(BaseEditor& editor, const juce::File& file);
} // namespace QVA
