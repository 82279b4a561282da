/*
 * Builds, runs and takes down the working state behind a processor: the open panels, their editors
 * in the document area, the modulator index map and the settings tree. A panel file passes through
 * openPanelFromFile, which picks the binary or XML reader by extension, to addPanel, which
 * restores the panel, hangs its tree on the manager tree, shows its editor and renumbers the
 * panels. Settings, the recent list among them, are properties of managerTree, and attachSubTrees
 * must run before the manager hears them change. The property metadata is read on a second thread
 * started by the constructor and collected by the first getPropertyDefinitions call. The order of
 * the destructor matters, because these pieces point at one another.
 */
#include "application/VorelManager.h"
#include "lua/VorelLuaDebugger.h"
#include "lua/VorelLuaManager.h"
#include "core/VorelPanelFileFormat.h"
#include "panel/VorelPanel.h"
#include "application/VorelEditor.h"
#include "application/VorelPanelLoadNote.h"
#include "components/VorelComponentHelpers.h"
#include "core/VorelLog.h"
#include "core/VorelDialogs.h"
#include "editors/VorelPanelEditor.h"
#include "midi/VorelModulator.h"
#include "native/VorelNative.h"
#include "core/VorelIds.h"
#include "panel/VorelPanelWindowManager.h"

#if defined (__GLIBC__)
 #include <malloc.h>
#endif
#include <system_error>

// Members are built in the order the class declares them, so windowManager receives this manager
// before managerTree exists: its constructor may keep the reference but not use the tree.
VorelManager::VorelManager (VorelProcessor* ownerToUse, VorelLog* logToUse)
    : owner (ownerToUse),
      windowManager (*this),
      managerTree (Ids::manager),
      log (logToUse),
      vstIndexMap (std::make_unique<VorelVstIndexMap>()),
      audioThumbnailCache (256)
{
    commandManager.addListener (this);
    audioFormatManager.registerBasicFormats();
    documentArea = std::make_unique<VorelDocumentPanel> (this);
    // The fallback modulator is built on the fallback panel, so the panel comes first. Both are
    // built while fontManager is still null, so their constructors must not reach getFontManager.
    fallbackPanel = std::make_unique<VorelPanel> (*this);
    fallbackModulator = std::make_unique<VorelModulator> (*fallbackPanel);
    fontManager = std::make_unique<VorelFontManager> (*this);

    // std::async with the async policy throws system_error when no thread can be started. The
    // future then stays invalid, which getPropertyDefinitions takes as the sign to build the
    // metadata itself.
    try
    {
        // Parsing the metadata touches nothing but its own trees.
        propertyDefinitionsAhead = std::async (std::launch::async, [] { return std::make_unique<VorelPropertyDefinitions>(); });
    }
    catch (const std::system_error&)
    {
        // Without a thread it is read when first asked for.
    }

    setProgramPanelTools();
}

VorelManager::~VorelManager()
{
    commandManager.removeListener (this);
    stopTimer (autoSaveTimerId);

    // Counting down keeps the remaining indexes valid while documents leave the area. The false
    // closes each one without asking whether it may close.
    for (int i = documentArea->getNumDocuments(); --i >= 0;)
        documentArea->closeDocument (documentArea->getDocument (i), false);

    // The index map refers to modulators by pointer, so they leave it while their panels still own
    // them.
    for (auto* panel : panels)
        for (int i = 0; i < panel->getNumModulators(); ++i)
            removeModulator (panel->getModulatorByIndex (i));

    // The panels go while the fonts, the audio formats and the index map still exist, since their
    // destructors can reach the manager through its owner interface.
    panels.clear();
    managerTree.removeAllChildren (nullptr);
    // Reverse of the constructor: the modulator refers to the panel it was built on.
    fallbackModulator.reset();
    fallbackPanel.reset();
    instanceResourceTree = {};
    instanceTree = {};

    if (propertyDefinitions != nullptr)
    {
        // The metadata holds a plain pointer to the font manager and outlives it, as it goes only
        // with the members after this body. The pointer is cleared before fontManager is reset
        // below.
        propertyDefinitions->setFontSource (nullptr);
        propertyDefinitions->setApplicationSettings ({});
    }

    // A reading still under way ends before the manager goes.
    if (propertyDefinitionsAhead.valid())
        propertyDefinitionsAhead.wait();

    fontManager.reset();
    audioThumbnailCache.clear();
    audioFormatManager.clearFormats();
    native.reset();
    // From here on removeModulator and getModulatorByVstIndex find a null map and do nothing.
    vstIndexMap.reset();
    globalSettings.reset();
    editor = nullptr;
}

// A tree listener hears only what changes after it is added, so the scripts flag is read once by
// hand. The overrides go on last, with the listener in place, so a changed setting among them is
// reported like any later change.
void VorelManager::attachSubTrees()
{
    managerTree.addListener (this);
    scriptsDisabled = (bool) managerTree.getProperty (Ids::vorelLuaDisabled);
    managerTree.appendChild (midiDeviceManager.getManagerTree(), nullptr);
    managerTree.appendChild (windowManager.getManagerTree(), nullptr);
    applyOverrides();
}

void VorelManager::setEditor (juce::Component* newEditor)
{
    // Stored before the sizing, because setEditorBounds works on this member. It is a SafePointer,
    // so it turns null by itself when the component is deleted.
    editor = newEditor;

    if (editor != nullptr)
        setEditorBounds();
}

void VorelManager::setNative (std::unique_ptr<VorelNative> newNative)
{
    native = std::move (newNative);
}

bool VorelManager::isSingleInstance() const
{
    return instanceMode == InstanceSingle || instanceMode == InstanceSingleRestriced;
}

// The reference points into the tree's own storage: copy the value before setting or removing
// properties. A property that is not there reads as a void var, which converts to an empty string
// or false.
const juce::var& VorelManager::getProperty (const juce::Identifier& name) const
{
    return managerTree.getProperty (name);
}

// Written without an undo manager, so the change cannot be undone. Listeners are told only when
// the new value differs from the old one.
void VorelManager::setProperty (const juce::Identifier& name, const juce::var& value)
{
    managerTree.setProperty (name, value, nullptr);
}

juce::String VorelManager::getInstanceName() const
{
    if (! isSingleInstance())
        return "Vorel";

    return instanceTree.getProperty (Ids::name).toString();
}

// In the single modes the two parts are joined by a bar: a name of "Pads" and an author name of
// "Studio" give "Pads|Studio". A missing property leaves its side of the bar empty.
juce::String VorelManager::getInstanceNameForHost() const
{
    if (! isSingleInstance())
        return "Vorel|Orlent";

    return instanceTree.getProperty (Ids::name).toString() + "|"
         + instanceTree.getProperty (Ids::panelAuthorName).toString();
}

//==============================================================================
VorelPanel* VorelManager::addPanel (const juce::ValueTree& savedState)
{
    // The name is chosen before the panel joins the list, so the new panel is not compared with
    // itself.
    const auto name = getUniquePanelName ("Vorel Panel");
    auto* panel = panels.add (std::make_unique<VorelPanel> (*this, name));
    panel->setProperty (Ids::panelIndex, panels.size() - 1, false);

    {
        // A load that takes the program down leaves its note behind for the next start.
        std::unique_ptr<VorelPanelLoadNote> note;

        if (juce::JUCEApplicationBase::createInstance != nullptr)
        {
            // An earlier run's note has to be taken before this load writes its own into the same
            // directory, or the two could be confused.
            takeInterruptedPanelLoad();
            note = std::make_unique<VorelPanelLoadNote> (getSettingsDirectory(), savedState);
        }

        // The enclosing block ends the note's life as soon as the restore returns, so a crash in
        // the tree and editor work below is not covered by it.
        panel->restoreState (savedState);
    }

    // Joined only after the restore: a listener on the manager tree also hears changes in its
    // subtrees, and would otherwise be called for the properties the restore sets.
    managerTree.appendChild (panel->getPanelTree(), nullptr);
    if (auto* view = panel->getEditor (true))
        addPanelEditor (&view->getEditorComponent());

    organizePanels();
    return panel;
}

void VorelManager::takeInterruptedPanelLoad()
{
    if (interruptedPanelLoadTaken || juce::JUCEApplicationBase::createInstance == nullptr)
        return;

    // Set before the directory is read, so later calls return early and cannot mistake a note
    // written by this run for one left behind.
    interruptedPanelLoadTaken = true;
    interruptedPanelLoad = VorelPanelLoadNote::takeLeftBehind (getSettingsDirectory());

    if (interruptedPanelLoad.isValid())
        VorelLog::log ("The last run stopped while it was loading the panel \""
                           + interruptedPanelLoad.getProperty (Ids::name).toString() + "\"", VorelLogLevel::Warn);
}

// True unless the note left behind names this panel and the user declines. In a plug-in no note is
// ever taken, so interruptedPanelLoad stays an invalid tree.
bool VorelManager::mayReopenPanel (const juce::ValueTree& panelState)
{
    takeInterruptedPanelLoad();

    if (! VorelPanelLoadNote::names (interruptedPanelLoad, panelState))
        return true;

    // Asked once: whatever the answer, the next start opens what this one saves.
    const auto note = std::exchange (interruptedPanelLoad, juce::ValueTree());

    // The box draws text: the scan of the fonts must be over.
    VorelFontManager::finishTypefaceScan();
    const bool reopen = VorelDialogs::get().askOkCancel (VorelDialogs::Icon::warning, "Open panel again?",
                                                         VorelPanelLoadNote::describe (note), "Open", "Leave it out");

    if (! reopen)
        VorelLog::log ("The panel \"" + note.getProperty (Ids::name).toString() + "\" was left out of this session",
                       VorelLogLevel::Warn);

    return reopen;
}

void VorelManager::removePanel (VorelPanelEditorView* viewOfPanel)
{
    // A null view, or one of another class, leaves everything as it is.
    auto* editorOfPanel = dynamic_cast<VorelPanelEditor*> (viewOfPanel);

    if (editorOfPanel == nullptr)
        return;

    // Fetched now because closing the document can delete the editor.
    auto* panel = editorOfPanel->getOwner();

    if (panel != nullptr)
    {
        // The walk ends at the first index without a modulator, so no count is needed.
        for (int i = 0; auto* modulator = panel->getModulatorIfPresent (i); ++i)
            vstIndexMap->remove (modulator);
    }

    documentArea->closeDocument (editorOfPanel, true);

    // The lookup compares addresses without touching the panel, so it holds even if the panel was
    // deleted in the meantime.
    if (panel != nullptr && panels.contains (panel))
        panels.removeObject (panel);

    // A large panel leaves hundreds of megabytes of freed blocks spread over the heap, which the C
    // library keeps for the process; they go back to the system, so that a closed panel costs nothing.
   #if defined (__GLIBC__)
    malloc_trim (0);
   #endif

    // Closes the gap in the panel indexes.
    organizePanels();
}

// Null when no document is active or the active one is not a panel editor.
VorelPanel* VorelManager::getActivePanel()
{
    if (auto* panelEditor = dynamic_cast<VorelPanelEditor*> (documentArea->getActiveDocument()))
        return panelEditor->getOwner();

    return nullptr;
}

// The comparison is exact and case-sensitive, and the first match in list order wins.
VorelPanel* VorelManager::getPanel (const juce::String& name) const
{
    for (auto* panel : panels)
        if (panel->getProperty (Ids::name).toString() == name)
            return panel;

    return nullptr;
}

VorelPanel* VorelManager::getPanelByIndex (int index) const
{
    // OwnedArray checks the range here: an index outside it gives null.
    return panels[index];
}

// Tries the bare name first, then appends numbers starting one above the panel count. With two
// panels open, named "Vorel Panel" and "Vorel Panel 3", n goes from 2 to 3, which is taken, and
// then to 4, giving "Vorel Panel 4".
juce::String VorelManager::getUniquePanelName (const juce::String& proposedName) const
{
    auto candidate = proposedName;
    int n = panels.size();

    while (getPanel (candidate) != nullptr)
    {
        ++n;
        candidate = proposedName + juce::String (n);
    }

    return candidate;
}

// Sorts by the stored index, then numbers the panels from 0 without gaps: indexes 0, 2 and 5
// become 0, 1 and 2. Afterwards a panel's index equals its place in the list, as getPanelByIndex
// uses it. This sort does not promise to keep the order of panels with equal indexes.
void VorelManager::organizePanels()
{
    if (panels.size() >= 2)
    {
        struct ByPanelIndex
        {
            static int compareElements (VorelPanel* a, VorelPanel* b)
            {
                return a->getPanelIndex() - b->getPanelIndex();
            }
        } comparator;

        panels.sort (comparator);
    }

    for (int i = 0; i < panels.size(); ++i)
        panels.getUnchecked (i)->setProperty (Ids::panelIndex, i, true);
}

void VorelManager::addPanelEditor (juce::Component* panelEditor)
{
    if (panelEditor == nullptr)
        return;

    // A panel editor already shown is not added a second time.
    for (int i = 0; i < documentArea->getNumDocuments(); ++i)
        if (documentArea->getDocument (i) == panelEditor)
            return;

    // The single-panel instance's floating layout holds its one panel only: more come in tabs.
    if (documentArea->getNumDocuments() > 0 && documentArea->getLayoutMode() == juce::MultiDocumentPanel::FloatingWindows)
        documentArea->setLayoutMode (juce::MultiDocumentPanel::MaximisedWindowsWithTabs);

    // The last argument makes the document area the owner: it deletes the component when the
    // document is removed.
    documentArea->addDocument (panelEditor, juce::Colour (0xffd3d3d3), true);
}

void VorelManager::activePanelChanged()
{
    // Before an editor is set, or after it was deleted, the cast of a null pointer gives null and
    // the call does nothing.
    if (auto* topLevelEditor = dynamic_cast<VorelEditor*> (editor.getComponent()))
        topLevelEditor->activePanelChanged();
}

namespace
{
    // The extension counts only when its dot comes after the last path separator.
    bool isBinaryPanelPath (const juce::String& path)
    {
        const int lastDot = path.lastIndexOfChar ('.');
        const int lastSeparator = juce::jmax (path.lastIndexOfChar ('\\'), path.lastIndexOfChar ('/'));
        // "/x/a.bpanelz" is binary and "/x/a.panelz" is not. In "/my.bank/file" the dot at 3 lies
        // before the separator at 8, so it does not count. With neither dot nor separator both
        // positions are -1 and the result is false. The match is case-sensitive.
        return lastDot > lastSeparator && path.substring (lastDot).startsWith (".b");
    }
}

// Static and without any use of the manager's members, which is what lets another thread call it.
// The kind of the tree is not checked here: openPanelFromFile does that.
juce::ValueTree VorelManager::readPanelFileAhead (const juce::File& file)
{
    if (VorelPanel::checkPanelFileBeforeReading (file).failed())
        return {};

    // A file the readers refuse is read again on the message thread, which logs and tells why.
    return isBinaryPanelPath (file.getFullPathName()) ? VorelPanel::openBinPanel (file)
                                                      : VorelPanel::readXmlPanel (file);
}

VorelPanel* VorelManager::findPanelOpenedFrom (const juce::File& file) const
{
    for (auto* panel : panels)
    {
        const auto path = panel->getProperty (Ids::panelFilePath).toString();

        // The File constructor expects an absolute path, so an empty or relative property, as on a
        // panel that came from no file, is skipped first. Files are compared by path, so a
        // symbolic link and its target count as different.
        if (juce::File::isAbsolutePath (path) && juce::File (path) == file)
            return panel;
    }

    return nullptr;
}

// The checks run from cheap to costly: the instance mode, the panels already open, a tree read
// ahead, and only then the file itself. True also covers a file whose panel was open already.
bool VorelManager::openPanelFromFile (const juce::File& file, const juce::ValueTree& readAhead)
{
    // A restricted instance is its embedded panel: no other panel opens beside or over it.
    if (getInstanceMode() == InstanceSingleRestriced)
    {
        VorelLog::log ("The panel file \"" + file.getFullPathName() + "\" was not opened: this program shows its own "
                       "panel only", VorelLogLevel::Warn);
        return false;
    }

    // Set before the file is examined, so the directory is remembered even when the open fails.
    setProperty (Ids::panelLastSaveDir, file.getParentDirectory().getFullPathName());

    const auto path = file.getFullPathName();

    // A second copy of an open panel would send and take the same MIDI twice, and saving either
    // would overwrite the other's changes: the open one comes forward instead.
    if (auto* open = findPanelOpenedFrom (file))
    {
        if (auto* view = open->getEditor (true))
            documentArea->setActiveDocument (&view->getEditorComponent());

        VorelLog::log ("The panel " + path + " is open already: it is brought forward", VorelLogLevel::Info);
        return true;
    }

    // An invalid tree, or one of another kind, falls through to the full read below, which reports
    // what is wrong.
    if (readAhead.isValid() && readAhead.hasType (Ids::panel))
    {
        // Copies of a ValueTree share one underlying tree, so the path set here also shows in the
        // caller's tree.
        auto tree = readAhead;
        tree.setProperty (Ids::panelFilePath, path, nullptr);
        return addPanel (tree) != nullptr;
    }

    // What is wrong with the file itself is said before a reader would call it unparsable.
    const auto readable = VorelPanel::checkPanelFileBeforeReading (file);

    // The user asked for this file: why it does not open is said once, in one message naming it,
    // and kept in the log.
    const auto refuse = [] (const juce::String& why)
    {
        // Returning false lets each failing check below report and leave in one statement.
        VorelLog::log (why, VorelLogLevel::Warn);
        VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, "Open panel", why, "OK");
        return false;
    };

    if (readable.failed())
        return refuse (readable.getErrorMessage());

    auto tree = isBinaryPanelPath (path) ? VorelPanel::openBinPanel (file)
                                         : VorelPanel::openXmlPanel (file);

    if (! tree.isValid())
        return refuse (VorelPanel::getNotAPanelMessage (file, VorelPanelFileFormat::getLastRefusal()));

    // A tree of another kind (a modulator, a settings file) would make an empty panel.
    if (! tree.hasType (Ids::panel))
        return refuse (VorelPanel::getNotAPanelMessage (file, "its document is a \"" + tree.getType().toString()
                                                                   + "\", not a \"panel\""));

    // findPanelOpenedFrom later recognises the panel by this property, so it is set before
    // addPanel restores from the tree.
    tree.setProperty (Ids::panelFilePath, path, nullptr);
    return addPanel (tree) != nullptr;
}

void VorelManager::openPanelFromDialog()
{
    // The stored path may be empty or unusable on this system; this factory takes it without the
    // check the File constructor makes.
    const auto start = juce::File::createFileWithoutCheckingPath (
        getProperty (Ids::vorelLastBrowsedFileDirectory).toString());

    const auto file = VorelDialogs::get().chooseFileToOpen ("Open panel", start,
                                                            "*.panel;*.panelz;*.bpanel;*.bpanelz");

    // An empty File stands for no choice, and neither the settings nor the panels change.
    if (file == juce::File())
        return;

    // Only a panel that opened becomes a recent file.
    if (openPanelFromFile (file))
        updateRecentFiles (file);
}

namespace
{
    // The recent list is split at ";" with ' and " as quotes, so a path holding one of those three is
    // stored quoted: in double quotes, each double quote of the path given as '"' between two runs.
    // Plain paths are stored as they are.
    juce::String quoteRecentEntry (const juce::String& path)
    {
        if (! path.containsAnyOf (";'\""))
            return path;

        // The path a"b is stored as "a"'"'"b": a double-quoted run, the quote itself in single
        // quotes, and a second double-quoted run. A path with a semicolon, such as a;b, just gains
        // the outer quotes, which keep the tokeniser from splitting it.
        return "\"" + path.replace ("\"", "\"'\"'\"") + "\"";
    }

    // Takes the quote characters out of an entry as the tokeniser paired them.
    juce::String unquoteRecentEntry (const juce::String& entry)
    {
        juce::String path;
        // The quote character that opened the current run, or 0 outside any run. Inside a run the
        // other kind of quote is ordinary text, which is how the " within '"' survives.
        juce::juce_wchar openQuote = 0;

        for (auto p = entry.getCharPointer(); ! p.isEmpty();)
        {
            const auto c = p.getAndAdvance();

            if (openQuote == 0 && (c == '"' || c == '\''))
                openQuote = c;
            else if (c == openQuote)
                openQuote = 0;
            else
                path += c;
        }

        return path;
    }

    // updateRecentFiles inserts before it trims: ten stored entries become eleven, and removeRange
    // (10, 1) drops the last.
    constexpr int maxRecentFiles = 10;
}

juce::StringArray VorelManager::getRecentFiles() const
{
    juce::StringArray recent;
    // addTokens leaves the quote characters in the tokens, so each entry still has to be unquoted.
    recent.addTokens (getProperty (Ids::vorelRecenetOpenedPanelFiles).toString(), ";", "'\"");

    for (auto& entry : recent)
        entry = unquoteRecentEntry (entry);

    recent.removeEmptyStrings();
    return recent;
}

void VorelManager::updateRecentFiles (const juce::File& file)
{
    auto recent = getRecentFiles();
    recent.insert (0, file.getFullPathName());

    // The oldest entries go.
    if (recent.size() > maxRecentFiles)
        recent.removeRange (maxRecentFiles, recent.size() - maxRecentFiles);

    juce::StringArray stored;

    // getRecentFiles gave plain paths, so the quoting has to be applied afresh to each one before
    // joining.
    for (const auto& path : recent)
        stored.add (quoteRecentEntry (path));

    setProperty (Ids::vorelRecenetOpenedPanelFiles, stored.joinIntoString (";"));
    // Holds the file's full path rather than its directory; openPanelFromDialog hands it to the
    // chooser as the starting point.
    setProperty (Ids::vorelLastBrowsedFileDirectory, file.getFullPathName());
    saveStateToDisk();
}

// Asks each panel's open method editor in turn and stops at the first refusal, so later panels are
// not asked. Panels without that window do not hold up the closing.
bool VorelManager::canCloseWindow()
{
    for (auto* panel : panels)
    {
        auto* content = panel->getWindowManager().getContent (LuaMethodEditor);

        if (content == nullptr)
            continue;

        // Brought forward first, so the user can see which editor any question is about.
        content->toFront (true);

        if (! content->canCloseWindow())
            return false;
    }

    return true;
}

void VorelManager::setEditorBounds()
{
    // Bounds already saved in the settings take precedence, and outside the single modes the
    // editor keeps its own size.
    if (editor == nullptr || getProperty (Ids::vorelEditorBounds).toString().isNotEmpty() || ! isSingleInstance())
        return;

    // Used when no panel editor is active yet; otherwise the size of the panel's canvas replaces
    // it.
    int width = 800, height = 600;

    if (auto* panelEditor = dynamic_cast<VorelPanelEditor*> (documentArea->getActiveDocument()))
    {
        if (auto* panel = panelEditor->getOwner())
        {
            if (auto* activeEditor = panel->getEditor (true))
            {
                const auto area = boundedRectangleFromString (
                    activeEditor->getProperty (Ids::uiPanelCanvasRectangle).toString(), "the panel's canvas");
                width = area.getWidth();
                height = area.getHeight();
            }
        }
    }

    editor->setBounds (editor->getX(), editor->getY(), width, height);
}

VorelPropertyDefinitions& VorelManager::getPropertyDefinitions()
{
    if (propertyDefinitions == nullptr)
    {
        // get() waits for the reading thread and leaves the future invalid, so the result can be
        // collected once. An exception thrown while reading comes out here.
        propertyDefinitions = propertyDefinitionsAhead.valid() ? propertyDefinitionsAhead.get() : nullptr;

        if (propertyDefinitions == nullptr)
            propertyDefinitions = std::make_unique<VorelPropertyDefinitions>();

        // Connected here rather than on the reading thread, which has no access to the manager.
        // The destructor takes both connections back.
        propertyDefinitions->setFontSource (fontManager.get());
        propertyDefinitions->setApplicationSettings (managerTree);
    }

    return *propertyDefinitions;
}

//==============================================================================
void VorelManager::addModulator (VorelModulator* modulator)
{
    if (modulator == nullptr)
        return;

    vstIndexMap->add (modulator, -1);
}

void VorelManager::removeModulator (VorelModulator* modulator)
{
    // The map is null once the destructor has reset it, and a late call must then do nothing.
    if (vstIndexMap != nullptr)
        vstIndexMap->remove (modulator);
}

int VorelManager::getNumModulators() const
{
    // The fallback modulator is not counted, since its panel is not in the list.
    int count = 0;

    for (auto* panel : panels)
        count += panel->getNumModulators();

    return count;
}

VorelModulator* VorelManager::getModulatorByVstIndex (int index) const
{
    return vstIndexMap != nullptr ? vstIndexMap->getModulator (index) : nullptr;
}

int VorelManager::getNextVstIndex() const
{
    if (vstIndexMap == nullptr)
        return 128;

    // One above the largest index in use: with 3 and 41 taken the result is 42, and the gaps below
    // are not filled.
    return vstIndexMap->getLargestIndex() + 1;
}

//==============================================================================
bool VorelManager::isInPanelScript() const
{
    // The lock test covers a script running on this very thread. A paused script may belong to a
    // call elsewhere, so the pause and the waiting debugger are tested separately.
    for (auto* panel : panels)
        if (auto* lua = panel != nullptr ? panel->getLuaManager() : nullptr)
            if (lua->getStateLock().isHeldByCurrentThread() || lua->getStateLock().isScriptPaused()
                  || (lua->getDebugger() != nullptr && lua->getDebugger()->isWaitingForUser()))
                return true;

    return false;
}

void VorelManager::releaseFromProcessor()
{
    owner = nullptr;
    // Owner and output are cleared before the debuggers let go, so a script that goes on finds no
    // host output and its host-bound MIDI is dropped.
    setHostMidiOutput (nullptr);

    for (auto* panel : panels)
        if (auto* lua = panel != nullptr ? panel->getLuaManager() : nullptr)
            if (auto* debugger = lua->getDebugger())
                debugger->detach();
}
