/*
 * Gives the editor tests a private home folder, a logged xdg-open, simulated mouse input, repaint
 * counting and a fixture that owns the processor and the editor. A global environment creates the
 * folder and sets the variables before the first test, and the path helpers give useful paths only
 * after that. The tests run the message loop themselves, so posted messages and timers wait until
 * pumpMessages is called.
 */
#include "EditorTestSupport.h"

#include <cstdlib>
#include <unistd.h>

namespace juce
{
// JUCE's own step of the message loop on Linux.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace QVA::EditorTest
{
namespace
{
juce::File root;

juce::File xdgOpenLog()
{
    return root.getChildFile("xdg-open.log");
}

// Points HOME and PATH into a temporary folder before JUCE starts, so no
// test reads or writes the real user's files or starts a real browser.
class EditorEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // One folder per process: ctest runs the tests as parallel processes.
        root = juce::File::getSpecialLocation(juce::File::tempDirectory)
                   .getChildFile("tanglo-editor-tests-" + juce::String(getpid()) + "-"
                                 + juce::String::toHexString(juce::Random::getSystemRandom().nextInt64()));
        root.getChildFile("home").createDirectory();
        const auto bin = root.getChildFile("bin");
        bin.createDirectory();
        const auto xdgOpen = bin.getChildFile("xdg-open");
        // The script appends each argument as a line of its own, since printf repeats its format.
        // It is written without a byte order mark, which would keep "#!" from being the first
        // bytes.
        xdgOpen.replaceWithText("#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"" + xdgOpenLog().getFullPathName() + "\"\n",
                                false, false, "\n");
        xdgOpen.setExecutePermission(true);

        setenv("HOME", testHome().getFullPathName().toRawUTF8(), 1);
        // With this variable unset, configuration falls back to .config under HOME, where
        // settingsFolder looks.
        unsetenv("XDG_CONFIG_HOME");
        // The script's folder comes first so that it is found before a real xdg-open; the rest of
        // PATH stays usable.
        const juce::String path = bin.getFullPathName() + ":" + juce::String(std::getenv("PATH"));
        setenv("PATH", path.toRawUTF8(), 1);

        juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    }

    void TearDown() override
    {
        // JUCE shuts down first, while its home folder still exists.
        juce.reset();
        root.deleteRecursively();
    }

private:
    // The name does not hide the namespace: lookup before "::" ignores variables, so juce::File
    // still works in this class.
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce;
};

// Registers the environment during static initialisation, before the tests run. GoogleTest owns
// the object and deletes it.
[[maybe_unused]] const auto* const environment = ::testing::AddGlobalTestEnvironment(new EditorEnvironment);
} // namespace

juce::File testHome()
{
    return root.getChildFile("home");
}

juce::File settingsFolder()
{
    return testHome().getChildFile(".config/Quorvane");
}

void clearXdgOpenLog()
{
    xdgOpenLog().deleteFile();
}

// Waits up to 200 x 10 ms = 2 s for the first output, then 50 ms more for the rest. The result is
// empty if nothing was written.
juce::StringArray waitForXdgOpen()
{
    const auto log = xdgOpenLog();
    for (int i = 0; i < 200 && log.getSize() == 0; ++i)
        juce::Thread::sleep(10);
    juce::Thread::sleep(50);
    juce::StringArray lines;
    lines.addLines(log.loadFileAsString());
    lines.removeEmptyStrings();
    return lines;
}

juce::MemoryBlock fileBytes(const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData(bytes);
    return bytes;
}

std::string fileText(const juce::File& file)
{
    const auto bytes = fileBytes(file);
    return std::string(static_cast<const char*>(bytes.getData()), bytes.getSize());
}

// Dispatches without blocking until the time is up, even when the queue is empty, so timers and
// late messages get their turn.
void pumpMessages(int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + juce::uint32(milliseconds);
    while (juce::Time::getMillisecondCounter() < end)
        if (!juce::dispatchNextMessageOnSystemQueue(true))
            juce::Thread::sleep(1);
}

std::unique_ptr<TangloProcessor> makeProcessor()
{
    return std::unique_ptr<TangloProcessor>(dynamic_cast<TangloProcessor*>(createPluginFilter()));
}

void setParameter(BaseProcessor& processor, int index, float normalisedValue)
{
    processor.valueTreeState.getParameter(processor.parameterIds[index])->setValueNotifyingHost(normalisedValue);
}

namespace
{
// JUCE calls the invalidate methods when the component is to be repainted. Returning true lets the
// repaint go on as usual. The counter is shared, as the component owns this object and
// RepaintCounter reads the count.
class CountingImage : public juce::CachedComponentImage
{
public:
    explicit CountingImage(std::shared_ptr<int> counter) : repaints(std::move(counter)) {}

    void paint(juce::Graphics&) override {}
    bool invalidateAll() override
    {
        ++*repaints;
        return true;
    }
    bool invalidate(const juce::Rectangle<int>&) override
    {
        ++*repaints;
        return true;
    }
    void releaseResources() override {}

private:
    std::shared_ptr<int> repaints;
};
} // namespace

RepaintCounter::RepaintCounter(juce::Component& component) : owner(component)
{
    owner.setCachedComponentImage(new CountingImage(repaints));
    *repaints = 0; // installing the image repaints once
}

RepaintCounter::~RepaintCounter()
{
    // Removing the image deletes it, so the component has to outlive its counter.
    owner.setCachedComponentImage(nullptr);
}

// A component has a peer only on the desktop, so the editor must have been opened with
// openEditor(true).
Mouse::Mouse(juce::Component& window) : peer(*window.getPeer()), time(juce::Time::currentTimeMillis())
{
}

void Mouse::send(juce::Point<int> at, juce::ModifierKeys mods)
{
    // Two clicks in a row have their presses 900 ms apart (release, move, press), too far to count
    // as a double click.
    time += 300;
    // JUCE takes the keyboard modifiers of a mouse event from the global state.
    juce::ModifierKeys::currentModifiers = mods;
    peer.handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, at.toFloat(), mods,
                          juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
}

void Mouse::press(juce::Point<int> at, juce::ModifierKeys button)
{
    // The move without a button comes first, so the component under the pointer is entered before
    // it is pressed.
    send(at, {});
    send(at, button);
}

void Mouse::dragTo(juce::Point<int> at, juce::ModifierKeys button)
{
    send(at, button);
}

void Mouse::release(juce::Point<int> at)
{
    send(at, {});
}

// Counted from the start, the first press comes at 600 ms and its release at 900. Each later event
// adds 300 - 250 = 50, so the second press is at 950, 350 ms after the first.
void Mouse::doubleClick(juce::Point<int> at)
{
    click(at);
    // The second click follows well within the double-click time.
    time -= 250;
    send(at, juce::ModifierKeys::leftButtonModifier);
    time -= 250;
    send(at, {});
}

void Mouse::click(juce::Point<int> at, juce::ModifierKeys button)
{
    press(at, button);
    release(at);
}

// Settings and the global scale outlive a single test, so both are reset before the processor is
// made.
void EditorFixture::SetUp()
{
    settingsFolder().deleteRecursively();
    juce::Desktop::getInstance().setGlobalScaleFactor(1.0f);
    processor = makeProcessor();
}

// The editor holds a reference to the processor, so it goes first. The last pumping handles
// messages still queued from closing.
void EditorFixture::TearDown()
{
    juce::PopupMenu::dismissAllActiveMenus();
    closeEditor();
    processor.reset();
    juce::Desktop::getInstance().setGlobalScaleFactor(1.0f);
    pumpMessages(20);
}

// The returned reference is valid until closeEditor or the next openEditor.
TangloEditor& EditorFixture::openEditor(bool onDesktop)
{
    editor = std::make_unique<TangloEditor>(*processor);
    if (onDesktop)
    {
        // A window the window manager leaves alone, as a host's child window
        // would be: the editor keeps its fixed size against any resize.
        editor->addToDesktop(juce::ComponentPeer::windowIsTemporary);
        editor->setVisible(true);
        pumpMessages(50);
    }
    return *editor;
}

void EditorFixture::closeEditor()
{
    editor.reset();
}
} // namespace QVA::EditorTest
