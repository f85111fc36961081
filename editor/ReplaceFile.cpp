/*
 * Writes to a temporary file and swaps it in after the checks; on an early return the
 * TemporaryFile destructor deletes what was written.
 */
#include "editor/ReplaceFile.h"

namespace QVA
{
bool replaceFileContent(const juce::File& file, const juce::MemoryBlock& bytes)
{
    juce::TemporaryFile temporary(file, juce::TemporaryFile::useHiddenFile);
    {
        // The inner block closes the stream before the size check and the swap.
        juce::FileOutputStream stream(temporary.getFile());
        if (!stream.openedOk())
            return false;
        stream.write(bytes.getData(), bytes.getSize());
        stream.flush();
        if (stream.getStatus().failed())
            return false;
    }
    // A short write does not always set the stream's status.
    if (temporary.getFile().getSize() != juce::int64(bytes.getSize()))
        return false;
    return temporary.overwriteTargetFileWithTemporary();
}
} // namespace QVA
