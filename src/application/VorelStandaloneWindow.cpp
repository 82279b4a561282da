/*
 * Runs the stand-alone program around one processor: the constructor creates it, restores its
 * stored state, builds its editor and then places and shows the window. Later moves, resizes and
 * the manager's "save" message write back to the same two keys of the user settings file, and the
 * destructor saves once more before it takes things down. The manager, its settings and its key
 * mappings are reached through the processor as plain pointers, so they are let go before the
 * processor is deleted.
 */
#include "application/VorelStandaloneWindow.h"
#include "application/VorelProcessor.h"
#include "application/VorelManager.h"
#include "application/VorelFontManager.h"
#include "core/VorelDialogs.h"
#include "editors/VorelPanelEditor.h"
#include "core/VorelIds.h"
#include "core/VorelLog.h"
#include "core/VorelPanelFileFormat.h"

VorelStandaloneWindow::VorelStandaloneWindow (const juce::String& title)
    : juce::DocumentWindow (title, juce::Colour (0xffd3d3d3), juce::DocumentWindow::allButtons, true)
{
    processor = std::make_unique<VorelProcessor>();

    centreWithSize (800, 600);
    setTitleBarButtonsRequired (juce::DocumentWindow::allButtons, false);
    setUsingNativeTitleBar (true);
    setResizable (true, false);

    vorelProcessor = dynamic_cast<VorelProcessor*> (processor.get());

    if (vorelProcessor == nullptr || vorelProcessor->getManager() == nullptr)
    {
        // The box below draws text: the scan of the fonts must be over.
        VorelFontManager::finishTypefaceScan();
        VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, "VOREL",
                                         "The filter object is not a valid Vorel Processor");
        // Null again, so that getManager() answers null, saveState() returns at once and the
        // destructor has no listener to remove.
        vorelProcessor = nullptr;
        return;
    }

    processor->setRateAndBufferSizeDetails (44100.0, 512);

    auto& manager = *vorelProcessor->getManager();
    keyMappings = manager.getCommandManager().getKeyMappings();
    addKeyListener (keyMappings);
    manager.addActionListener (this);
    vorelProcessor->addChangeListener (this);

    if (auto* settings = manager.getGlobalSettings())
        properties = &settings->getApplicationProperties();

    if (properties == nullptr)
    {
        VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, "VOREL", "Can't find any application properties");
        initialising = false;
        setVisible (true);
        return;
    }

    auto* settingsFile = getGlobalSettings();
    const auto filterState = settingsFile != nullptr ? settingsFile->getValue (filterStateKey) : juce::String();

    // A stored state that does not parse leaves the processor as its start-up made it.
    if (auto state = readStoredState (filterState))
        vorelProcessor->restoreState (state.get());

    // The editor is made only after the restore, so it starts from the restored instance rather
    // than from the defaults.
    auto* editor = processor->createEditorIfNeeded();

    const auto instanceName = manager.getInstanceName();
    if (instanceName != getName())
        setName (instanceName);

    // Read into a copy before the restore below moves the window, since moved() writes this key
    // even while starting.
    const auto windowState = settingsFile != nullptr ? settingsFile->getValue (windowStateKey) : juce::String();

    if (windowState.isNotEmpty())
        restoreWindowStateFromString (windowState);
    else if (manager.getInstanceTree().getChildWithName (Ids::uiPanelEditor).isValid())
    {
        const auto size = getFirstSize (manager.getInstanceTree(), (int) manager.getProperty (Ids::vorelMenuBarHeight));
        centreWithSize (size.getWidth(), size.getHeight());
    }

    // False keeps the window's size: the editor is fitted to the window as placed above, not the
    // window to the editor.
    if (editor != nullptr)
        setContentOwned (editor, false);

    initialising = false;
    // Noted just before showing, as moved() measures against it where the window manager put the
    // window.
    requestedBeforeShown = getPosition();
    setVisible (true);

    // The delayed call can come after the window is deleted, hence the safe pointer. Once it has
    // reset the requested position, a later move no longer changes the measured offset.
    juce::Component::SafePointer<VorelStandaloneWindow> self (this);
    juce::Timer::callAfterDelay (placementSettleMs, [self]
    {
        if (self != nullptr)
            self->requestedBeforeShown.reset();
    });
}

VorelStandaloneWindow::~VorelStandaloneWindow()
{
    if (vorelProcessor != nullptr)
    {
        vorelProcessor->removeChangeListener (this);

        if (auto* manager = vorelProcessor->getManager())
            manager->removeActionListener (this);
    }

    // Needs the processor, its manager and properties, so it runs before any of them goes.
    saveState();

    // The mappings belong to the manager's command manager, so they are taken off while the
    // processor still lives.
    if (keyMappings != nullptr)
        removeKeyListener (keyMappings);

    // The editor goes first; the processor forgets it before it is deleted.
    if (processor != nullptr && getContentComponent() == processor->getActiveEditor())
    {
        processor->editorBeingDeleted (processor->getActiveEditor());
        clearContentComponent();
    }

    // It points into the manager's settings, which go with the processor; from here on
    // getGlobalSettings() answers null and a late move stores nothing.
    properties = nullptr;
    processor.reset();
}

// Numbers missing from the rectangle count as 0. A canvas of "10 20 640 480" with the menu bar
// visible and 24 high gives x 10, y 20 and a size of 640 by 504.
juce::Rectangle<int> VorelStandaloneWindow::getFirstSize (const juce::ValueTree& instanceTree, int menuBarHeight)
{
    const auto editorTree = instanceTree.getChildWithName (Ids::uiPanelEditor);

    if (! editorTree.isValid())
        return { 800, 600 };

    juce::StringArray numbers;
    numbers.addTokens (editorTree.getProperty (Ids::uiPanelCanvasRectangle, "0 0 800 600").toString(),
                       " ,;\t\r\n", "");
    // Separators in a row, as in "0, 0, 800, 600", leave empty tokens that would shift the numbers
    // after them.
    numbers.removeEmptyStrings();

    const auto number = [&numbers] (int index) { return index < numbers.size() ? numbers[index].getIntValue() : 0; };
    const auto extra = (bool) editorTree.getProperty (Ids::uiPanelMenuBarVisible) ? menuBarHeight : 0;

    return { number (0), number (1), number (2), number (3) + extra };
}

std::unique_ptr<juce::XmlElement> VorelStandaloneWindow::readStoredState (const juce::String& text)
{
    if (text.isEmpty())
        return nullptr;

    // As a tree first, as the host's chunk is read: text between elements, which a tree has no place
    // for, is left out there rather than met by the tree conversion.
    const auto tree = VorelPanelFileFormat::parseXmlText (text);

    if (! tree.isValid())
    {
        VorelLog::log ("The stored state in the settings file was not restored, the defaults are used: "
                           + VorelPanelFileFormat::getLastRefusal(), VorelLogLevel::Warn);
        return nullptr;
    }

    return tree.createXml();
}

juce::PropertiesFile* VorelStandaloneWindow::getGlobalSettings()
{
    return properties != nullptr ? properties->getUserSettings() : nullptr;
}

// A window that asked for 100, 100 and landed at 100, 122 has the offset 0, 22 and gets " frame 22
// 0 0 0" appended, the top before the left. Nothing is added when the state already names a frame,
// or when the offset is zero or was not measured.
juce::String VorelStandaloneWindow::getWindowStateWithFrame()
{
    auto state = getWindowStateAsString();

    // The framework adds the frame itself where the window manager announces it.
    if (! state.contains (" frame ") && placementOffset.has_value() && ! placementOffset->isOrigin())
        state << " frame " << placementOffset->y << ' ' << placementOffset->x << " 0 0";

    return state;
}

void VorelStandaloneWindow::storeWindowState()
{
    if (auto* settingsFile = getGlobalSettings())
        settingsFile->setValue (windowStateKey, getWindowStateWithFrame());
}

void VorelStandaloneWindow::moved()
{
    juce::DocumentWindow::moved();

    // The window manager's placement of the window just shown: how far off it landed, once it has
    // settled (the framework asks for its position again at the first paint, which such a manager
    // takes as a request for its frame and moves the window a second time).
    if (requestedBeforeShown.has_value() && isShowing())
        placementOffset = getPosition() - *requestedBeforeShown;

    // Also while starting: a window placed by the desktop keeps that place.
    storeWindowState();
}

void VorelStandaloneWindow::resized()
{
    juce::DocumentWindow::resized();

    if (! initialising)
        storeWindowState();
}

// The window is not deleted here: the manager may refuse the close, else the application is asked
// to quit. Without a manager nothing is asked first.
void VorelStandaloneWindow::closeButtonPressed()
{
    auto* manager = getManager();

    if (manager != nullptr && ! manager->canCloseWindow())
        return;

    if (auto* app = juce::JUCEApplicationBase::getInstance())
        app->systemRequestedQuit();
}

void VorelStandaloneWindow::saveState()
{
    if (vorelProcessor == nullptr || getGlobalSettings() == nullptr)
        return;

    // The two keys are written independently: the window state stays stored even when the
    // processor gives no chunk, or one that does not read back.
    storeWindowState();

    juce::MemoryBlock chunk;
    // The state takes the form of a host's chunk and is parsed back to XML, so what lands in the
    // settings file has been read successfully once.
    vorelProcessor->getStateInformation (chunk);

    if (chunk.isEmpty())
        return;

    // A chunk that does not read back leaves the stored state as it was.
    if (auto state = VorelProcessor::parseStateInformation (chunk.getData(), (int) chunk.getSize()))
        getGlobalSettings()->setValue (filterStateKey,
                                       state->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()));
}

void VorelStandaloneWindow::openFile (const juce::File& file, const juce::ValueTree& readAhead)
{
    if (auto* manager = getManager())
        manager->openPanelFromFile (file, readAhead);
}

VorelManager* VorelStandaloneWindow::getManager() const
{
    return vorelProcessor != nullptr ? vorelProcessor->getManager() : nullptr;
}

juce::String VorelStandaloneWindow::buildTitle() const
{
    auto* manager = getManager();

    if (manager == nullptr)
        return getName();

    const auto mode = manager->getInstanceMode();

    if (mode == InstanceSingle || mode == InstanceSingleRestriced)
        return manager->getInstanceTree().getProperty (Ids::name).toString();

    juce::String title ("Vorel");

    // There may be no active document, or one that is not a panel's editor; the title is then
    // plain "Vorel".
    if (auto* editor = dynamic_cast<VorelPanelEditor*> (manager->getDocumentArea().getActiveDocument()))
        if (auto* panel = editor->getOwner())
            title << " - " << panel->getPanelWindowTitle();

    return title;
}

void VorelStandaloneWindow::changeListenerCallback (juce::ChangeBroadcaster*)
{
    setName (buildTitle());
}

void VorelStandaloneWindow::actionListenerCallback (const juce::String& message)
{
    if (message == "save")
        saveState();
}
