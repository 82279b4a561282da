/*
 * Builds the top-level component: places the menu bar over the manager's document area, picks the
 * starting size and keeps the menu bar in step with the active panel. The constructor registers
 * the editor with the desktop, the command manager and the manager; the destructor withdraws it
 * from them. Bounds go round in a circle: chooseBounds() reads the stored rectangle, and resized()
 * writes the current one back to the manager's tree. The active panel is looked up in the document
 * area on each call rather than kept here, so it cannot go stale when documents change.
 */
#include "application/VorelEditor.h"
#include "application/VorelManager.h"
#include "application/VorelFontManager.h"
#include "application/VorelProcessor.h"
#include "application/VorelTypefacePreload.h"
#include "editors/VorelPanelEditor.h"
#include "panel/VorelPanel.h"
#include "core/VorelIds.h"
#include "core/VorelPanelFileFormat.h"

// Construction, layout, the colour schemes and the active panel. Message thread.

VorelEditor::VorelEditor (VorelProcessor& processorToUse, VorelManager& managerToUse)
    : juce::AudioProcessorEditor (processorToUse),
      manager (managerToUse),
      vorelProcessor (processorToUse),
      cornerResizer (this, nullptr),
      standalone (juce::JUCEApplicationBase::isStandaloneApp())
{
    juce::Desktop::getInstance().setDefaultLookAndFeel (this);

    auto& commands = manager.getCommandManager();
    commands.setFirstCommandTarget (this);

    menuBar = std::make_unique<juce::MenuBarComponent> (this);
    addAndMakeVisible (*menuBar);
    setApplicationCommandManagerToWatch (&commands);

    // Registering comes before the stored mappings are restored: registering a command sets its
    // default keys, and the mapping set ignores key presses for commands it does not know.
    commands.registerAllCommandsForTarget (this);

    if (auto* application = juce::JUCEApplication::getInstance())
        commands.registerAllCommandsForTarget (application);

    // Mappings the user changed, from the settings: text that is no XML, or that the checked reader
    // refuses, leaves the defaults.
    if (auto mappings = VorelPanelFileFormat::parseXml (manager.getProperty (Ids::vorelKeyboardMapping).toString()))
        commands.getKeyMappings()->restoreFromXml (*mappings);

    manager.setEditor (this);
    manager.setEditorBounds();
    addAndMakeVisible (manager.getDocumentArea());

    if (! standalone)
    {
        addAndMakeVisible (cornerResizer);
        cornerResizer.toFront (false);
    }

    // Setting the bounds calls resized(), which lays out the menu bar and the document area, so
    // both have to exist by now.
    chooseBounds();
    setColourScheme (getColourScheme (manager.getProperty (Ids::vorelColourScheme)));
    setUsingNativeAlertWindows ((bool) manager.getProperty (Ids::vorelNativeAlerts));
    // The document area outlives editors and may already show a panel, so that panel's menu bar
    // setting is applied at once.
    activePanelChanged();

    // isPanelActive() is called without its optional check; with it, the answer in a restricted
    // instance would be false and these flags would keep their defaults.
    if (isRestrictedInstance() && isPanelActive())
    {
        if (auto* editor = getActivePanelEditor())
        {
            hideProgramsMenu       = (bool) editor->getProperty (Ids::uiPanelProgramsMenuHideOnExport);
            hideMidiControllerMenu = (bool) editor->getProperty (Ids::uiPanelMidiControllerMenuHideOnExport);
            hideMidiThruMenu       = (bool) editor->getProperty (Ids::uiPanelMidiThruMenuHideOnExport);
            hideMidiChannelMenu    = (bool) editor->getProperty (Ids::uiPanelMidiChannelMenuHideOnExport);
            menuItemsChanged();
        }
    }
}

VorelEditor::~VorelEditor()
{
    setApplicationCommandManagerToWatch (nullptr);
    auto& commands = manager.getCommandManager();

    // A registration is withdrawn only while it still points here, so one that another editor has
    // since taken over stays in place. The same holds for the manager's editor and the default
    // look-and-feel below.
    if (commands.getFirstCommandTarget (0) == this)
        commands.setFirstCommandTarget (nullptr);

    menuBar.reset();

    // The document area belongs to the manager and outlives this editor.
    removeChildComponent (&manager.getDocumentArea());

    if (manager.getEditor() == this)
        manager.setEditor (nullptr);

    if (&juce::Desktop::getInstance().getDefaultLookAndFeel() == this)
        juce::Desktop::getInstance().setDefaultLookAndFeel (nullptr);
}

void VorelEditor::chooseBounds()
{
    const auto stored = manager.getProperty (Ids::vorelEditorBounds).toString();

    if (stored.isEmpty())
    {
        // The stand-alone window is centred on the screen, while the plug-in's editor keeps its
        // position and only takes a size.
        if (standalone)
            centreWithSize (800, 600);
        else
            setBounds (getX(), getY(), 800, 600);

        return;
    }

    auto bounds = juce::Rectangle<int>::fromString (stored);
    const auto mode = manager.getInstanceMode();

    if (mode == InstanceSingle || mode == InstanceSingleRestriced)
    {
        if (isPanelActive())
        {
            if (auto* editor = getActivePanelEditor())
            {
                bounds = juce::Rectangle<int>::fromString (editor->getProperty (Ids::uiPanelCanvasRectangle).toString());

                // The canvas rectangle leaves out the menu bar, which sits above it. With a canvas
                // 600 high and a menu bar height of 24, the editor becomes 624 high, and resized()
                // gives the document area its 600 back.
                if ((bool) editor->getProperty (Ids::uiPanelMenuBarVisible))
                    bounds.setHeight (bounds.getHeight() + (int) manager.getProperty (Ids::vorelMenuBarHeight));
            }
        }
    }

    setBounds (bounds);
}

// JUCE asks the default look-and-feel for typefaces, which the constructor made this object. The
// manager's fonts are tried first, so they win over a preloaded or system font of the same name.
juce::Typeface::Ptr VorelEditor::getTypefaceForFont (const juce::Font& font)
{
    if (auto typeface = manager.getFontManager().findTypeface (font.getTypefaceName()))
        return typeface;

    // The default font's typeface with the glyphs loaded ahead at start-up, when there is one.
    if (auto typeface = VorelTypefacePreload::take (font))
        return typeface;

    return juce::LookAndFeel_V4::getTypefaceForFont (font);
}

juce::LookAndFeel_V4::ColourScheme VorelEditor::getColourScheme (const juce::var& name)
{
    const auto text = name.toString();

    // The colours go by position, in the order of LookAndFeel_V4's UIColour, as alpha, red, green,
    // blue. Swapping two compiles but recolours the wrong parts.
    if (text == "Dark")
        return { 0xff323e44, 0xff263238, 0xff323e44, 0xff8e989b, 0xffffffff,
                 0xff42a2c8, 0xffffffff, 0xff181f22, 0xffffffff };

    // "Grey" has never had colours of its own: it shows the midnight set.
    if (text == "Midnight" || text == "Grey")
        return { 0xff2f2f3a, 0xff191926, 0xffd0d0d0, 0xff66667c, 0xc8ffffff,
                 0xffd8d8d8, 0xffffffff, 0xff606073, 0xff000000 };

    return { 0xffefefef, 0xffffffff, 0xffffffff, 0xffdddddd, 0xff000000,
             0xffa9a9a9, 0xffffffff, 0xff42a2c8, 0xff000000 };
}

void VorelEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xffd3d3d3));
}

void VorelEditor::resized()
{
    const int menuHeight = (int) manager.getProperty (Ids::vorelMenuBarHeight);
    auto& documentArea = manager.getDocumentArea();

    if (menuBar != nullptr && menuBar->isVisible())
    {
        menuBar->setBounds (0, 0, getWidth(), menuHeight);
        documentArea.setBounds (0, menuHeight, getWidth(), getHeight() - menuHeight);
    }
    else
    {
        documentArea.setBounds (getLocalBounds());
    }

    cornerResizer.setBounds (getWidth() - 24, getHeight() - 24, 24, 24);

    // The tree tells its listeners only when the text changed.
    manager.getManagerTree().setProperty (Ids::vorelEditorBounds, getBounds().toString(), nullptr);
}

// The change message goes out even without a panel, so listeners also hear of the last one
// closing; the menu bar then stays as it was. Changing its visibility does not resize the editor,
// hence the direct call to resized().
void VorelEditor::activePanelChanged()
{
    vorelProcessor.sendChangeMessage();

    if (! isPanelActive())
        return;

    if (auto* editor = getActivePanelEditor())
    {
        const bool visible = (bool) editor->getProperty (Ids::uiPanelMenuBarVisible);

        if (menuBar != nullptr && visible != menuBar->isVisible())
        {
            menuBar->setVisible (visible);
            resized();
        }
    }
}

bool VorelEditor::isRestrictedInstance() const
{
    return manager.getInstanceMode() == InstanceSingleRestriced;
}

// A true answer means getActivePanel() is not null, which callers rely on when they use the panel
// without a test of their own.
bool VorelEditor::isPanelActive (bool checkRestrictedInstance)
{
    auto* editor = dynamic_cast<VorelPanelEditor*> (manager.getDocumentArea().getActiveDocument());

    if (editor == nullptr || editor->getOwner() == nullptr)
        return false;

    return ! (checkRestrictedInstance && isRestrictedInstance());
}

VorelPanel* VorelEditor::getActivePanel()
{
    if (auto* editor = dynamic_cast<VorelPanelEditor*> (manager.getDocumentArea().getActiveDocument()))
        return editor->getOwner();

    return nullptr;
}

// The result can be null even while a panel is active, because the cast may fail, so callers test
// it.
VorelPanelEditor* VorelEditor::getActivePanelEditor()
{
    if (! isPanelActive())
        return nullptr;

    return dynamic_cast<VorelPanelEditor*> (getActivePanel()->getEditor (true));
}

void VorelEditor::refreshMidiDevices()
{
    manager.getMidiDeviceManager().refreshDevices();
}

// The slider is recognised by its name alone, so whoever creates it has to use exactly this text.
void VorelEditor::sliderValueChanged (juce::Slider* slider)
{
    if (slider == nullptr || slider->getName() != "Snapshot delay" || ! isPanelActive())
        return;

    getActivePanel()->setProperty (Ids::panelMidiSnapshotDelay, slider->getValue(), true);
}
