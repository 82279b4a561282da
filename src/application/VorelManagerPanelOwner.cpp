// What panels take from their manager: the host processor, fonts, the VST index registry and the
// making of their editors.
#include "application/VorelManager.h"
#include "application/VorelProcessor.h"
#include "editors/VorelPanelEditor.h"
#include "editors/VorelChildWindow.h"
#include "editors/VorelMIDISettingsDialog.h"
#include "editors/VorelPanelModulatorList.h"
#include "editors/lua/VorelLuaMethodEditor.h"
#include "editors/lua/VorelLuaConsole.h"
#include "application/VorelFontManagerCodeEditorFonts.h"
#include "panel/VorelPanelWindowManager.h"
#include "native/VorelNative.h"
#include "components/VorelPanelLayerList.h"

VorelPanelProcessorHost* VorelManager::getPanelProcessorHost() const
{
    // Null when no processor owns the manager, as in tools and tests, so callers have to check for
    // it.
    return owner;
}

std::unique_ptr<VorelNative> VorelManager::createNativeObject()
{
    // A new object for the caller to own. The manager's own one, held in native, is neither
    // returned nor replaced here.
    return VorelNative::getNativeObject (*this);
}

juce::String VorelManager::getStringFromFont (const juce::Font& font) const
{
    return fontManager->getStringFromFont (font);
}

juce::Font VorelManager::getFontFromString (const juce::String& text) const
{
    return fontManager->getFontFromString (text);
}

void VorelManager::panelResourcesLoaded (VorelPanel& panel)
{
    fontManager->reloadImportedFonts (&panel);
}

std::unique_ptr<VorelPanelEditorView> VorelManager::createPanelEditor (VorelPanel& panel, const juce::String& title)
{
    // The first editor may have to wait here, until the property metadata has been read on its own
    // thread.
    return std::make_unique<VorelPanelEditor> (panel, title, getPropertyDefinitions());
}

void VorelManager::setProgramPanelTools()
{
    // The fonts the method editor's settings dialog offers, shared by the editors of all panels.
    auto fonts = std::make_shared<VorelFontManagerCodeEditorFonts> (*fontManager);

    // The lambda's shared pointer keeps the fonts alive as long as the maker. A method editor gets
    // only the raw pointer, so it must not outlive the maker.
    setPanelToolContentMaker ({ LayerEditor, LuaMethodEditor, LuaConsole }, [fonts] (VorelPanel& panel, int type) -> std::unique_ptr<VorelChildWindowContent>
    {
        if (type == LuaMethodEditor)
            return std::make_unique<VorelLuaMethodEditor> (panel, fonts.get());

        if (type == LuaConsole)
            return std::make_unique<VorelLuaConsole> (panel);

        return makePanelToolContent (panel, type);
    });
}

bool VorelManager::hasPanelToolWindow (int type) const
{
    // Being listed is enough here, even if the maker then returns null for the type;
    // createPanelToolWindow checks for that itself.
    if (panelToolContentMaker != nullptr && panelToolTypes.contains (type))
        return true;

    return type == ModulatorList || type == MidiSettings;
}

VorelPanelToolWindow VorelManager::createPanelToolWindow (VorelPanel& panel, VorelWindowManager& windows, int type)
{
    if (! hasPanelToolWindow (type))
        return {};

    std::unique_ptr<VorelChildWindowContent> content;

    // The same test, in the same order, as in hasPanelToolWindow, so keep the two in step. The
    // maker goes first: one that lists ModulatorList replaces the modulator list made below.
    if (panelToolContentMaker != nullptr && panelToolTypes.contains (type))
        content = panelToolContentMaker (panel, type);
    else if (type == ModulatorList)
        content = std::make_unique<VorelPanelModulatorList> (panel, getPropertyDefinitions());
    else if (type == MidiSettings)
        content = std::make_unique<VorelMIDISettingsDialog> (panel);

    if (content == nullptr)
        return {};

    auto window = std::make_unique<VorelChildWindow> (windows);
    VorelPanelToolWindow made;
    // Both raw pointers are read before ownership moves on: after release() content would give
    // null, and after the move below window would too.
    made.content = content.get();
    window->setContent (content.release());
    made.handle = window.get();
    made.window = std::move (window);
    return made;
}

void VorelManager::showMidiSettingsDialog (VorelPanel& panel)
{
    VorelMIDISettingsDialog::showDialog (panel);
}

void VorelManager::setPanelToolContentMaker (juce::Array<int> types, PanelToolContentMaker maker)
{
    // List and maker are replaced together. With an empty maker the list counts for nothing, and
    // only ModulatorList and MidiSettings remain.
    panelToolTypes = std::move (types);
    panelToolContentMaker = std::move (maker);
}

std::unique_ptr<VorelChildWindowContent> VorelManager::makePanelToolContent (VorelPanel& panel, int type)
{
    if (type != LayerEditor)
        return {};

    // The two callbacks outlive this call and may run when the panel is gone, so they hold it
    // weakly.
    juce::WeakReference<VorelPanel> weakPanel (&panel);

    return std::make_unique<VorelPanelLayerList> (
        [weakPanel]() -> VorelPanelCanvas*
        {
            // Looked up at each call rather than kept, so the list gets null once the panel or its
            // editor is gone.
            auto* editor = weakPanel != nullptr ? weakPanel->getEditor (true) : nullptr;
            return editor != nullptr ? editor->getCanvas() : nullptr;
        },
        [weakPanel]
        {
            // Later: the window goes with the list whose menu asked for it.
            juce::MessageManager::callAsync ([weakPanel]
            {
                // Tested when the posted call runs, since the panel can be deleted between the
                // request and this point.
                if (weakPanel != nullptr)
                    weakPanel->getWindowManager().toggleWindow (LayerEditor, false);
            });
        });
}
