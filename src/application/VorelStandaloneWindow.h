#pragma once

#include "core/VorelFramework.h"
#include <optional>

class VorelManager;
class VorelProcessor;

// The stand-alone program's only top-level window. It creates and owns the processor (and through
// it the manager and everything else), restores the processor state and its own position from the
// user settings file, shows the processor's editor, keeps its title in step with the instance and
// the active panel, and saves both states on the manager's "save" message and when it closes.
// Message thread.
class VorelStandaloneWindow : public juce::DocumentWindow,
                              public juce::ActionListener,
                              public juce::ChangeListener
{
public:
    explicit VorelStandaloneWindow (const juce::String& title);
    ~VorelStandaloneWindow() override;

    void moved() override;
    void resized() override;
    void closeButtonPressed() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void actionListenerCallback (const juce::String& message) override;

    // The user settings file of the manager's application properties, opened on demand; null when
    // the manager has none.
    virtual juce::PropertiesFile* getGlobalSettings();

    // Stores the window state and the processor state in the user settings file.
    void saveState();

    // Opens the file as a panel; a tree read ahead from it is taken as its contents.
    void openFile (const juce::File& file, const juce::ValueTree& readAhead = {});

    // The manager of the processor this window shows; null while the window has none.
    VorelManager* getManager() const;
    VorelProcessor* getProcessor() const                { return vorelProcessor; }

    // The first bounds of a window without a stored state: from the instance panel's editor tree
    // (its canvas rectangle, plus the menu bar when it is shown), else 800 by 600.
    static juce::Rectangle<int> getFirstSize (const juce::ValueTree& instanceTree, int menuBarHeight);

    // The processor state stored in the settings file, read as outside input: null, and the
    // refusal logged, when the text is damaged or hostile (the defaults are used then).
    static std::unique_ptr<juce::XmlElement> readStoredState (const juce::String& text);

    // The title: the instance name in the single-panel modes, else "Vorel" and the active panel's title.
    juce::String buildTitle() const;

    static constexpr const char* windowStateKey = "VOREL_WINDOW_STATE";
    static constexpr const char* filterStateKey = "VOREL_FILTER_STATE";

private:
    bool initialising = true;
    std::unique_ptr<juce::AudioProcessor> processor;
    VorelProcessor* vorelProcessor = nullptr;
    juce::ApplicationProperties* properties = nullptr;
    juce::KeyListener* keyMappings = nullptr;

    void storeWindowState();

    // A window manager that announces no frame size (_NET_FRAME_EXTENTS; twm and other plain ones)
    // puts its frame where the window asked to be, so the window itself lands lower by the title bar.
    // The offset it landed off is kept with the window state in the framework's form of a frame
    // (" frame top left bottom right"), which the restore takes off the position it asks for, so the
    // window ends where it was. Measured from where the window is after the moves the manager makes
    // within a few seconds of showing it.
    juce::String getWindowStateWithFrame();
    std::optional<juce::Point<int>> requestedBeforeShown;
    std::optional<juce::Point<int>> placementOffset;
    static constexpr int placementSettleMs = 3000;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelStandaloneWindow)
};
