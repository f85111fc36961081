#pragma once

#include "editor/TangloEditor.h"
#include "processor/TangloProcessor.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <memory>

namespace QVA::EditorTest
{
// The private home folder every test runs in; the settings file lives below it.
juce::File testHome();
juce::File settingsFolder();

// Arguments the stand-in xdg-open received, one per line, waiting up to
// two seconds for the first one; clearXdgOpenLog() forgets earlier calls.
void clearXdgOpenLog();
juce::StringArray waitForXdgOpen();

juce::MemoryBlock fileBytes(const juce::File& file);
std::string fileText(const juce::File& file);

// Runs the message loop for a while, so that repaints and async calls happen.
void pumpMessages(int milliseconds);

std::unique_ptr<TangloProcessor> makeProcessor();

void setParameter(BaseProcessor& processor, int index, float normalisedValue);

// Counts the repaints asked of a component (without drawing anything). The
// component owns the counting image while the counter lives.
class RepaintCounter
{
public:
    explicit RepaintCounter(juce::Component& component);
    ~RepaintCounter();

    int count() const { return *repaints; }

private:
    juce::Component& owner;
    std::shared_ptr<int> repaints = std::make_shared<int>(0);
};

// Drives the real mouse path of a window: press and release at a point of
// the component, as the window system would deliver them.
class Mouse
{
public:
    explicit Mouse(juce::Component& window);

    void click(juce::Point<int> at, juce::ModifierKeys button = juce::ModifierKeys::leftButtonModifier);
    void press(juce::Point<int> at, juce::ModifierKeys button = juce::ModifierKeys::leftButtonModifier);
    void dragTo(juce::Point<int> at, juce::ModifierKeys button = juce::ModifierKeys::leftButtonModifier);
    void release(juce::Point<int> at);
    void doubleClick(juce::Point<int> at);

private:
    void send(juce::Point<int> at, juce::ModifierKeys mods);

    juce::ComponentPeer& peer;
    juce::int64 time;
};

// A product editor on a fresh processor, with no settings file at the start.
class EditorFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the editor; with onDesktop it gets a window of its own.
    TangloEditor& openEditor(bool onDesktop = false);
    void closeEditor();

    std::unique_ptr<TangloProcessor> processor;
    std::unique_ptr<TangloEditor> editor;
};
} // namespace QVA::EditorTest
