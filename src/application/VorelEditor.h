#pragma once

#include "core/VorelFramework.h"
#include "midi/VorelMIDIDeviceManager.h"
#include "native/VorelX11EventQueueWatch.h"

class VorelManager;
class VorelProcessor;
class VorelPanel;
class VorelPanelEditor;

// The top-level editor: the one component the stand-alone window shows and the plug-in hands to
// the host. It shows a menu bar over the manager's document area, is the target of every application
// command and the model of the menu bar, and is itself the look-and-feel of the whole desktop.
// Commands: VorelEditorCommands.cpp; menus: VorelEditorMenus.cpp. Message thread.
class VorelEditor : public juce::AudioProcessorEditor,
                    public juce::ApplicationCommandTarget,
                    public juce::MenuBarModel,
                    public juce::Slider::Listener,
                    public juce::LookAndFeel_V4
{
public:
    VorelEditor (VorelProcessor& processor, VorelManager& manager);
    ~VorelEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    VorelManager& getManager() const                    { return manager; }
    VorelProcessor& getVorelProcessor() const           { return vorelProcessor; }

    // To be called when the active document, a panel's title or a panel editor's menu bar changes:
    // the processor tells its listeners (the window's title), and the menu bar follows the panel.
    void activePanelChanged();

    // A panel editor with a panel is the active document (and, when asked, the instance is not the
    // restricted one).
    bool isPanelActive (bool checkRestrictedInstance = false);
    VorelPanel* getActivePanel();
    VorelPanelEditor* getActivePanelEditor();
    bool isRestrictedInstance() const;

    // "Dark", "Midnight" and "Grey" (the midnight colours) by exact name; anything else is light.
    static juce::LookAndFeel_V4::ColourScheme getColourScheme (const juce::var& name);

    // The built-in and imported fonts by name, in any style; every other font as the framework finds it.
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    void refreshMidiDevices();

    juce::MenuBarComponent& getMenuBar()                { return *menuBar; }

    // Whether the editor behaves as in the stand-alone program (else as the plug-in); read from the
    // framework at construction. Tests set it to see the other deliverable.
    bool runsStandalone() const                         { return standalone; }
    void setRunsStandalone (bool shouldRunStandalone)   { standalone = shouldRunStandalone; }

    // ApplicationCommandTarget (VorelEditorCommands.cpp)
    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands (juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result) override;
    bool perform (const InvocationInfo& info) override;

    // The enabled and ticked states getCommandInfo gives.
    bool isCommandEnabled (int commandId);
    bool isCommandTicked (int commandId);

    // MenuBarModel (VorelEditorMenus.cpp)
    juce::StringArray getMenuBarNames() override;
    juce::PopupMenu getMenuForIndex (int topLevelMenuIndex, const juce::String& menuName) override;
    void menuItemSelected (int menuItemID, int topLevelMenuIndex) override;

    juce::PopupMenu getMidiDeviceMenu (VorelMIDIDeviceType type);
    juce::PopupMenu getMidiChannelMenu (int kind);
    juce::String getMidiSectionSuffix (VorelMIDIDeviceType type);
    juce::StringArray getRecentFiles();
    juce::PopupMenu getRecentFilesMenu();
    void selectMidiDevice (int menuItemID);
    void selectMidiChannel (int menuItemID);
    void openRecentFile (int menuItemID);
    juce::var getPanelProperty (const juce::Identifier& name);

    bool getHideProgramsMenu() const                    { return hideProgramsMenu; }
    bool getHideMidiControllerMenu() const              { return hideMidiControllerMenu; }
    bool getHideMidiThruMenu() const                    { return hideMidiThruMenu; }
    bool getHideMidiChannelMenu() const                 { return hideMidiChannelMenu; }

    void sliderValueChanged (juce::Slider* slider) override;

private:
    void chooseBounds();
    void performCommand (int commandId);
    void performPanelCommand (int commandId);
    void runExport (int kind);
    void showManagerWindow (int type);
    void showModalComponent (juce::Component& content, const juce::String& title, bool resizable);
    void showKeyMappingDialog();
    void togglePanelProperty (const juce::Identifier& name);
    void toggleEditorProperty (const juce::Identifier& name);
    bool hasAction (int commandId);

    VorelManager& manager;
    VorelProcessor& vorelProcessor;
    std::unique_ptr<juce::MenuBarComponent> menuBar;
    juce::TooltipWindow tooltipWindow;
    juce::SharedResourcePointer<VorelX11EventQueueWatch> eventQueueWatch;
    juce::ResizableCornerComponent cornerResizer;
    juce::Result lastRegistrationResult { juce::Result::ok() };
    juce::int64 lastCommandTime = 0;
    bool hideProgramsMenu = false;
    bool hideMidiControllerMenu = false;
    bool hideMidiThruMenu = false;
    bool hideMidiChannelMenu = false;
    bool standalone = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VorelEditor)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelEditor)
};
