#pragma once

#include "core/VorelFramework.h"

class VorelComponent;
class VorelModulator;
class VorelLuaMethod;
class VorelLuaMethodManager;
class VorelCanvasModulatorListener;
class VorelPanelCanvas;

// What the canvas and its components need of the panel they show: the edit mode and the editor
// settings the components follow, fonts by their text form, resource images, the undo history, the
// panel's script methods, its modulators' components and radio groups. The panel implements it and
// outlives its components; a canvas asks its editor for the owner each time, since the editor may
// outlive the panel. Every member runs on the message thread.
class VorelCanvasOwner
{
public:
    virtual ~VorelCanvasOwner() = default;

    //==============================================================================
    // uiPanelEditMode of the panel's editor; false while the panel has no editor, unless
    // makeEditor, which makes the editor first. Message thread.
    virtual bool isCanvasInEditMode (bool makeEditor) = 0;
    // uiPanelDisabledOnEdit of the panel's editor (false without one): controls are disabled while
    // the panel is edited. Message thread.
    virtual bool isCanvasDisabledOnEdit() = 0;
    // uiPanelInvisibleComponentAlpha of the panel's editor (0.5 without one): how hidden components
    // show in edit mode. Message thread.
    virtual float getCanvasInvisibleComponentAlpha() = 0;
    // The parent of the components' pop-up displays (value bubbles): the panel's editor, made first
    // when there is none. Message thread.
    virtual juce::Component* getCanvasPopupParent() = 0;

    //==============================================================================
    // A font from its text form, and the text form of a font. Message thread.
    virtual juce::Font getCanvasFont (const juce::String& fontText) = 0;
    virtual juce::String getCanvasFontText (const juce::Font& font) = 0;

    // The image of the panel's resource of that name; invalid when there is none. Message thread.
    virtual juce::Image getCanvasResourceImage (const juce::String& resourceName) = 0;
    // Adds the file to the panel's resources under that name. Message thread.
    virtual juce::Result addCanvasResource (const juce::File& file, const juce::String& resourceName) = 0;
    // The application's settings tree (vorelNativeFileDialogs, the folder of component files), which
    // stays with the user rather than with the panel file. Message thread.
    virtual juce::ValueTree getCanvasApplicationSettings() = 0;

    //==============================================================================
    // The panel's undo history for undoable property changes; null when it keeps none. Message thread.
    virtual juce::UndoManager* getCanvasUndoManager() = 0;
    // After the canvas restored a saved panel: the panel counts as unchanged. Message thread.
    virtual void markCanvasRestored() = 0;

    //==============================================================================
    // The panel's script methods; null while it has no script engine. Message thread.
    virtual VorelLuaMethodManager* getCanvasMethodManager() = 0;
    // Runs a script method with the panel as its argument (the canvas resize hook). Message thread.
    virtual void callCanvasMethodWithPanel (VorelLuaMethod& method) = 0;

    //==============================================================================
    // A new modulator of the panel whose component will have that type: last in the panel's order,
    // or at the index (0 .. count) when one is given. Message thread.
    virtual VorelModulator* createCanvasModulator (const juce::Identifier& componentType, int index = -1) = 0;
    // The modulator's place in the panel's order; -1 when it is not the panel's. Message thread.
    virtual int getCanvasModulatorIndex (const VorelModulator* modulator) = 0;
    // The components of the panel's modulators, in panel order. Message thread.
    virtual juce::Array<VorelComponent*> getCanvasComponents() = 0;
    // The component of the panel's modulator with that name, or null. Message thread.
    virtual VorelComponent* getCanvasComponent (const juce::String& modulatorName) = 0;
    // Whether the component's modulator belongs to this panel. Message thread.
    virtual bool isCanvasComponent (const VorelComponent* component) = 0;
    // Adds the component to, or removes it from, the panel's radio group members. Message thread.
    virtual void setCanvasRadioGroupMember (VorelComponent* component, bool add) = 0;
    // A toggle of a radio group changes its state: switching one member on switches the others off;
    // the member that is on cannot be switched off by itself. Message thread.
    virtual void checkCanvasRadioGroup (VorelComponent* component, bool newToggleState) = 0;
    // The panel function a button's componentInternalFunction names (1: the MIDI settings).
    // Message thread.
    virtual void performCanvasInternalFunction (VorelComponent* component) = 0;

    //==============================================================================
    // The names of the panel's modulators, in panel order. Message thread.
    virtual juce::StringArray getCanvasModulatorNames() = 0;
    // Listeners told of every modulator whose value reached its tree; the listener leaves before it
    // goes. Message thread.
    virtual void addCanvasModulatorListener (VorelCanvasModulatorListener* listener) = 0;
    virtual void removeCanvasModulatorListener (VorelCanvasModulatorListener* listener) = 0;

    // Built-in display font number index (0-9), at that height; the default font for any other
    // index. Message thread.
    virtual juce::Font getCanvasBuiltInFont (int index, float height) = 0;

    //==============================================================================
    // What groups and tab pages need of the panel. The canvas that shows the panel's components
    // (the editor made first when there is none and makeEditor); null without one. Message thread.
    virtual VorelPanelCanvas* getCanvasForMembers (bool makeEditor) = 0;
    // Whether the panel's panelScheme is 1 or above: members that leave keep their holder's name and
    // only members still marked as grouped are adopted again. Message thread.
    virtual bool keepsCanvasMemberNames() = 0;
    // Removes the modulator from the panel and deletes it with its component. Message thread.
    virtual void removeCanvasModulator (VorelModulator* modulator) = 0;

    // The application's audio formats and its cache of waveform pictures. Message thread.
    virtual juce::AudioFormatManager& getCanvasAudioFormatManager() = 0;
    virtual juce::AudioThumbnailCache& getCanvasAudioThumbnailCache() = 0;
    // panelShowDialogs: whether components may tell the user of a failure in a message box.
    // Message thread.
    virtual bool getCanvasShowDialogs() = 0;
};
