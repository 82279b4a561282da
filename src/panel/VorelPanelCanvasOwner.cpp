// What the panel gives its canvas and components (VorelCanvasOwner): the editor's edit settings,
// fonts, resource images, undo, script methods, modulator components and radio groups.
// Message thread.
#include "panel/VorelPanel.h"
#include "panel/VorelPanelResource.h"
#include "midi/VorelModulator.h"
#include "lua/VorelLuaMethodManager.h"
#include "core/VorelIds.h"
#include "resources/VorelBuiltInData.h"
#include <cmath>

// makeEditor is handed on to getEditor, and a null editor is tolerated whichever way it was asked
// for: a panel without one counts as not being edited.
bool VorelPanel::isCanvasInEditMode (bool makeEditor)
{
    if (auto* panelEditor = getEditor (makeEditor))
        return (bool) panelEditor->getProperty (Ids::uiPanelEditMode);

    return false;
}

bool VorelPanel::isCanvasDisabledOnEdit()
{
    auto* panelEditor = getEditor (false);
    return panelEditor != nullptr && (bool) panelEditor->getProperty (Ids::uiPanelDisabledOnEdit);
}

// The fallback of 0.5 stands in two places that must agree: as the property's default when the
// editor lacks it, and as the result when there is no editor.
float VorelPanel::getCanvasInvisibleComponentAlpha()
{
    if (auto* panelEditor = getEditor (false))
        return (float) (double) panelEditor->getObjectTree().getProperty (Ids::uiPanelInvisibleComponentAlpha, 0.5);

    return 0.5f;
}

juce::Component* VorelPanel::getCanvasPopupParent()
{
    auto* panelEditor = getEditor (true);
    return panelEditor != nullptr ? &panelEditor->getEditorComponent() : nullptr;
}

// Outside a restore every call converts the text through the owner. During a restore the last
// conversion is kept, so a run of components with the same font text converts it once. Only one
// entry is held: the texts A, A, B, A cost three conversions.
juce::Font VorelPanel::getCanvasFont (const juce::String& fontText)
{
    if (! getRestoreState())
        return owner.getFontFromString (fontText);

    // The copies share the font's internals (and its typeface once looked up), as equal fonts may.
    if (! lastFontRead.valid || lastFontRead.text != fontText)
        lastFontRead = { fontText, owner.getFontFromString (fontText), true };

    return lastFontRead.font;
}

// The reverse of getCanvasFont, with its own single entry, compared by font equality. The valid
// flag is tested first, so a cleared entry can't pass for a match with a default font.
juce::String VorelPanel::getCanvasFontText (const juce::Font& font)
{
    if (! getRestoreState())
        return owner.getStringFromFont (font);

    if (! lastFontText.valid || ! (lastFontText.font == font))
        lastFontText = { owner.getStringFromFont (font), font, true };

    return lastFontText.text;
}

// Drops both entries, so the next restore starts with fresh conversions and no font is held on to
// in between.
void VorelPanel::forgetRestoreFonts()
{
    lastFontRead = {};
    lastFontText = {};
}

// An unknown resource name gives a null image, so callers need to check isValid before relying on
// its size.
juce::Image VorelPanel::getCanvasResourceImage (const juce::String& resourceName)
{
    if (auto* resource = getResourceManager().getResource (resourceName))
        return resource->asImage();

    return {};
}

juce::Result VorelPanel::addCanvasResource (const juce::File& file, const juce::String& resourceName)
{
    return getResourceManager().addResource (file, resourceName);
}

juce::ValueTree VorelPanel::getCanvasApplicationSettings()
{
    return owner.getManagerTree();
}

juce::UndoManager* VorelPanel::getCanvasUndoManager()
{
    return undoManager.get();
}

// Makes the restored state the one that counts as unchanged. With an undo manager that is its
// present position; without one the saved count is set level with the current change count. Call
// it after the restore's last change, or that change shows up as unsaved.
void VorelPanel::markCanvasRestored()
{
    if (undoManager != nullptr)
        undoManager->markClean();
    else
        setSavedChangeCount (getChangeCount());
}

VorelLuaMethodManager* VorelPanel::getCanvasMethodManager()
{
    return getMethodManager();
}

// Without a method manager the call is dropped silently.
void VorelPanel::callCanvasMethodWithPanel (VorelLuaMethod& method)
{
    if (auto* methods = getMethodManager())
        methods->call (&method, this);
}

VorelModulator* VorelPanel::createCanvasModulator (const juce::Identifier& componentType, int index)
{
    return createNewModulator (componentType, index);
}

int VorelPanel::getCanvasModulatorIndex (const VorelModulator* modulator)
{
    return indexOfModulator (modulator);
}

// Modulators without a component are skipped, so a position in the result is not a modulator
// index: five modulators, two of them without components, give three entries. The array holds
// plain pointers and keeps no component alive.
juce::Array<VorelComponent*> VorelPanel::getCanvasComponents()
{
    juce::Array<VorelComponent*> components;

    for (int i = 0; i < getNumModulators(); ++i)
        if (auto* modulator = getModulatorByIndex (i))
            if (auto* component = modulator->getComponent())
                components.add (component);

    return components;
}

VorelComponent* VorelPanel::getCanvasComponent (const juce::String& modulatorName)
{
    return getComponent (modulatorName);
}

bool VorelPanel::isCanvasComponent (const VorelComponent* component)
{
    return ownsModulatorOf (component);
}

void VorelPanel::setCanvasRadioGroupMember (VorelComponent* component, bool add)
{
    setRadioGroupMember (component, add);
}

void VorelPanel::checkCanvasRadioGroup (VorelComponent* component, bool newToggleState)
{
    checkRadioGroup (component, newToggleState);
}

void VorelPanel::performCanvasInternalFunction (VorelComponent* component)
{
    performInternalComponentFunction (component);
}

juce::StringArray VorelPanel::getCanvasModulatorNames()
{
    juce::StringArray names;

    // Stops at the first index that yields no modulator instead of reading a count beforehand, so
    // a list that shrinks during the loop ends it early.
    for (int i = 0; auto* modulator = getModulatorIfPresent (i); ++i)
        names.add (modulator->getName());

    return names;
}

// Null and repeated listeners are ignored, so one removal is enough however often a listener was
// added.
void VorelPanel::addCanvasModulatorListener (VorelCanvasModulatorListener* listener)
{
    if (listener != nullptr)
        canvasModulatorListeners.addIfNotAlreadyThere (listener);
}

void VorelPanel::removeCanvasModulatorListener (VorelCanvasModulatorListener* listener)
{
    canvasModulatorListeners.removeFirstMatchingValue (listener);
}

juce::Font VorelPanel::getCanvasBuiltInFont (int index, float height)
{
    // The display fonts carried in the executable, in the order of the LCD label's font choices.
    static constexpr const char* entries[] =
    {
        "FONT_LCD_ttf", "FONT_Digital7_ttf", "FONT_DottyShadow_ttf", "FONT_ZX81_ttf", "FONT_Invasion2000_ttf",
        "FONT_Digit_ttf", "FONT_Computerfont_ttf", "FONT_Electronic_Highway_Sign_ttf", "FONT_Karmatic_Arcade_ttf",
        "FONT_60sekuntia_ttf"
    };
    // One index is used for both the name table and the typeface cache, so a font added to one
    // without the other must not compile.
    static_assert (std::extent<decltype (entries)>::value == std::extent<decltype (builtInTypefaces)>::value, "one typeface per font");
    auto& typefaces = builtInTypefaces;

    // NaN passes through jlimit, because its comparisons with the limits are false, hence the
    // isfinite test. NaN and infinity both become 0.1; a height of 0 also gives 0.1, and 20000
    // gives 10000.
    height = juce::jlimit (0.1f, 10000.0f, std::isfinite (height) ? height : 0.1f);

    if (! juce::isPositiveAndBelow (index, juce::numElementsInArray (entries)))
        return juce::Font (height);

    // Each typeface is made on first use and then shared by all heights. If making it fails the
    // slot stays null, so the next call tries again.
    if (typefaces[index] == nullptr)
    {
        int size = 0;

        if (const char* data = getBuiltInData (entries[index], size))
            typefaces[index] = juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
    }

    // Missing font data falls back to the default font at the limited height, as an index outside
    // the table does.
    if (typefaces[index] == nullptr)
        return juce::Font (height);

    return juce::Font (typefaces[index]).withHeight (height);
}

VorelPanelCanvas* VorelPanel::getCanvasForMembers (bool makeEditor)
{
    auto* panelEditor = getEditor (makeEditor);
    return panelEditor != nullptr ? panelEditor->getCanvas() : nullptr;
}

bool VorelPanel::keepsCanvasMemberNames()
{
    return hasPanelScheme();
}

void VorelPanel::removeCanvasModulator (VorelModulator* modulator)
{
    removeModulator (modulator);
}

juce::AudioFormatManager& VorelPanel::getCanvasAudioFormatManager()
{
    return owner.getAudioFormatManager();
}

juce::AudioThumbnailCache& VorelPanel::getCanvasAudioThumbnailCache()
{
    return owner.getAudioThumbnailCache();
}

bool VorelPanel::getCanvasShowDialogs()
{
    return getShowDialogs();
}
