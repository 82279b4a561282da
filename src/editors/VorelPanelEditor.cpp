#include "editors/VorelPanelEditor.h"
#include "editors/VorelPanelProperties.h"
#include "editors/VorelPanelComponentProperties.h"
#include "components/VorelComponent.h"
#include "components/VorelCombo.h"
#include "panel/VorelPanel.h"
#include "panel/VorelPanelOwner.h"
#include "midi/VorelModulator.h"
#include "core/VorelIds.h"

namespace
{
    constexpr int barWidth = 8;

    // The property pane's width in a new editor: its rows (up to half for the label, the rest for
    // the editor, beside the tab bar and the scroll bar) show a script method's name next to its
    // three buttons, and a SysEx row's formula next to its icons; a wide editor gives it a fifth.
    // A split the user made is kept down to the narrowest pane whose labels still read.
    constexpr int paneFirstWidth = 440;
    constexpr int paneNarrowestWidth = 200;

    // The canvas's border that resizes it in edit mode; it is the canvas's own child.
    const char* const canvasResizeBorderName = "vorelPanelCanvasResizableBorder";
}

VorelPanelEditor::VorelPanelEditor (VorelPanel& ownerPanel, const juce::String& title,
                                    const VorelPropertyDefinitions& propertyDefinitions)
    : owner (&ownerPanel), manager (ownerPanel.getOwner()), definitions (propertyDefinitions)
{
    // An editor made again for a living panel continues with the state the last one left.
    editorTree = ownerPanel.getPanelTree().getChildWithName (Ids::uiPanelEditor);

    if (! editorTree.isValid())
        editorTree = juce::ValueTree (Ids::uiPanelEditor);

    setName (title);
    selection = std::make_unique<VorelComponentSelection> (*this);

    // The canvas asks for the panel each time: this editor may outlive it.
    auto canvas = std::make_unique<VorelPanelCanvas> (editorTree, selection.get(),
                                                      [this]() -> VorelCanvasOwner* { return owner.get(); });
    viewport = std::make_unique<VorelPanelViewport> (*this, std::move (canvas));
    resizerBar = std::make_unique<juce::StretchableLayoutResizerBar> (&layout, 1, true);
    resizerBar->setName ("spacerComponent");

    addAndMakeVisible (*viewport);
    addAndMakeVisible (*resizerBar);

    layout.setItemLayout (1, barWidth, barWidth, barWidth);
    setSplitLayout();

    editorTree.addListener (this);
    setDefaults();
    editModeChanged();
    replaceLookAndFeel();

    setSize (600, 400);
    selection->sendChangeMessage();
}

VorelPanelProperties* VorelPanelEditor::getPropertyPane()
{
    if (propertyPane == nullptr && ! makingPropertyPane)
        makePropertyPane();

    return propertyPane.get();
}

void VorelPanelEditor::makePropertyPane()
{
    // Its parts may ask for the pane while it is being made: they get none.
    const juce::ScopedValueSetter<bool> making (makingPropertyPane, true);
    auto pane = std::make_unique<VorelPanelProperties> (*this);

    // An editor that took up a saved tree gets no change for the properties it already has.
    pane->setTabsAtLeft ((bool) editorTree.getProperty (Ids::uiPanelPropertiesOnRight, false));
    pane->setVisible (showsPropertyPane());
    addChildComponent (*pane, getIndexOfChildComponent (resizerBar.get()));
    propertyPane = std::move (pane);
    selection->addChangeListener (propertyPane.get());

    // It shows what is selected now, as it would have after the selection's first change message.
    if (auto* general = propertyPane->getComponentProperties())
        general->changeListenerCallback (selection.get());

    resized();
}

void VorelPanelEditor::paintOverChildren (juce::Graphics&)
{
    // The first picture is the canvas's: the pane, which it does not need, is made right after it
    // (and painted in the next picture, in the place the layout kept for it).
    if (propertyPane != nullptr || propertyPaneRequested)
        return;

    propertyPaneRequested = true;
    juce::Component::SafePointer<VorelPanelEditor> self (this);

    juce::MessageManager::callAsync ([self]
    {
        if (self != nullptr)
            self->getPropertyPane();
    });
}

VorelPanelEditor::~VorelPanelEditor()
{
    editorTree.removeListener (this);

    if (selection != nullptr && propertyPane != nullptr)
        selection->removeChangeListener (propertyPane.get());

    // The pane goes before the canvas: its views listen to the selection and the panel's trees.
    propertyPane.reset();
    resizerBar.reset();

    // The canvas goes next: its components leave the selection and their listeners before it does.
    if (selection != nullptr)
        selection->clearSelection();

    if (auto* canvas = getCanvas())
        canvas->setLookAndFeel (nullptr);

    viewport.reset();
    lookAndFeel.reset();
    selection.reset();
    masterReference.clear();
}

void VorelPanelEditor::setDefaults()
{
    const auto set = [this] (const juce::Identifier& name, const juce::var& value)
    {
        if (! editorTree.hasProperty (name))
            editorTree.setProperty (name, value, nullptr);
    };

    set (Ids::uiPanelCanvasRectangle, "0 0 600 400");
    set (Ids::uiPanelSnapSize, 8);
    set (Ids::uiPanelBackgroundColour, "0xffffffff");
    set (Ids::uiPanelBackgroundColour1, "0xffffffff");
    set (Ids::uiPanelBackgroundColour2, "0xffffffff");
    set (Ids::uiPanelBackgroundGradientType, 1);
    set (Ids::uiPanelImageResource, "-- None");
    set (Ids::uiPanelEditMode, true);
    set (Ids::uiPanelLock, false);
    set (Ids::uiPanelDisabledOnEdit, false);
    set (Ids::uiPanelMenuBarVisible, true);
    set (Ids::uiPanelMenuBarHideOnExport, false);
    set (Ids::uiPanelProgramsMenuHideOnExport, false);
    set (Ids::uiPanelMidiControllerMenuHideOnExport, false);
    set (Ids::uiPanelMidiThruMenuHideOnExport, false);
    set (Ids::uiPanelMidiChannelMenuHideOnExport, false);
    set (Ids::uiPanelWidth, 400);
    set (Ids::uiPanelHeight, 400);
    set (Ids::name, getName());
    set (Ids::uiPanelImageAlpha, 255);
    set (Ids::uiPanelImageLayout, 64);
    set (Ids::uiPanelSnapActive, true);
    set (Ids::uiPanelPropertiesOnRight, false);
    set (Ids::luaPanelPaintBackground, "-- None");
    set (Ids::luaPanelResized, "-- None");
    set (Ids::luaPanelFileDragDropHandler, "-- None");
    set (Ids::luaPanelFileDragEnterHandler, "-- None");
    set (Ids::luaPanelFileDragExitHandler, "-- None");
    set (Ids::uiPanelInvisibleComponentAlpha, 0.5);
    set (Ids::uiPanelTooltipBackgroundColour, "0xffeeeebb");
    set (Ids::uiPanelTooltipOutlineColour, "0xff000000");
    set (Ids::uiPanelTooltipColour, "0xff000000");
    set (Ids::uiPanelTooltipCornerRound, 1.0);
    set (Ids::uiPanelTooltipPlacement, 2);
    set (Ids::uiPanelTooltipFont, manager.getStringFromFont (juce::Font (15.0f, juce::Font::bold)));
    set (Ids::uiPanelLookAndFeel, "V3");
    set (Ids::uiPanelColourScheme, "Light");
    set (Ids::uiPanelZoom, 1.0);
    set (Ids::lastBrowsedComponentDir, "");
}

void VorelPanelEditor::setProperty (const juce::Identifier& name, const juce::var& value, bool)
{
    editorTree.setProperty (name, value, nullptr);
}

const juce::var& VorelPanelEditor::getProperty (const juce::Identifier& name) const
{
    return editorTree.getProperty (name);
}

void VorelPanelEditor::restoreState (const juce::ValueTree& savedPanelTree)
{
    setVisible (false);
    restoring = true;

    const auto saved = savedPanelTree.getChildWithName (Ids::uiPanelEditor);

    for (int i = saved.getNumProperties(); --i >= 0;)
    {
        const auto name = saved.getPropertyName (i);
        editorTree.setProperty (name, saved.getProperty (name), nullptr);
    }

    if (auto* canvas = getCanvas())
        canvas->restoreState (savedPanelTree);

    if (selection != nullptr)
        selection->sendChangeMessage();

    // A single-panel instance is for playing: whatever the file says, it starts out of edit mode,
    // the editor's own flag included, so its property pane never shows there.
    const auto mode = manager.getInstanceMode();

    if (mode == InstanceSingle || mode == InstanceSingleRestriced)
    {
        editorTree.setProperty (Ids::uiPanelEditMode, false, nullptr);

        if (auto* panel = getOwner())
            panel->setProperty (Ids::uiPanelEditMode, false, true);
    }

    editModeChanged();
    restoring = false;
    setVisible (true);
}

bool VorelPanelEditor::isEditing() const
{
    return (bool) editorTree.getProperty (Ids::uiPanelEditMode);
}

bool VorelPanelEditor::showsPropertyPane() const
{
    // The restricted instance cannot be edited: a panel saved in edit mode still shows no pane there.
    return isEditing() && manager.getInstanceMode() != InstanceSingleRestriced;
}

void VorelPanelEditor::editModeChanged()
{
    const bool editing = isEditing();

    if (auto* panel = getOwner())
        panel->editModeChanged (editing);

    const bool disableCombos = (bool) editorTree.getProperty (Ids::uiPanelDisableCombosOnEdit, false);

    if (showsPropertyPane())
    {
        setSplitLayout();
        resizerBar->setVisible (true);

        if (propertyPane != nullptr)
            propertyPane->setVisible (true);

        setCanvasResizeBorderVisible (true);
    }
    else
    {
        if (! editing && selection != nullptr)
            selection->clearSelection();

        resizerBar->setVisible (false);

        if (propertyPane != nullptr)
            propertyPane->setVisible (false);

        setCanvasResizeBorderVisible (editing);
    }

    if (editing && disableCombos)
        setCombosEnabled (false);
    else if (! editing && disableCombos)
        setCombosEnabled (true);

    resized();
}

void VorelPanelEditor::setCanvasResizeBorderVisible (bool visible)
{
    if (auto* canvas = getCanvas())
        for (auto* child : canvas->getChildren())
            if (child->getName() == canvasResizeBorderName)
                child->setVisible (visible);
}

void VorelPanelEditor::setCombosEnabled (bool enabled)
{
    auto* panel = getOwner();

    if (panel == nullptr)
        return;

    for (int i = 0; i < panel->getNumModulators(); ++i)
        if (auto* modulator = panel->getModulatorByIndex (i))
            if (auto* combo = dynamic_cast<VorelCombo*> (modulator->getComponent()))
                combo->setEnabled (enabled);
}

void VorelPanelEditor::replaceLookAndFeel()
{
    auto* canvas = getCanvas();

    if (lookAndFeel != nullptr)
    {
        if (canvas != nullptr)
            canvas->setLookAndFeel (nullptr);

        lookAndFeel.reset();
    }

    const auto name = editorTree.getProperty (Ids::uiPanelLookAndFeel).toString();

    if (name == "V1")       lookAndFeel = std::make_unique<juce::LookAndFeel_V1>();
    else if (name == "V2")  lookAndFeel = std::make_unique<juce::LookAndFeel_V2>();
    else if (name == "V3")  lookAndFeel = std::make_unique<juce::LookAndFeel_V3>();
    else if (name == "V4")  lookAndFeel = std::make_unique<juce::LookAndFeel_V4>();

    if (canvas != nullptr)
        canvas->setLookAndFeel (lookAndFeel.get());
}

juce::AffineTransform VorelPanelEditor::getSelectionMoveTransform (int x, int y) const
{
    if (selection == nullptr)
        return {};

    juce::Rectangle<int> box;

    for (auto* component : *selection)
        if (component != nullptr && component->getWidth() > 0 && component->getHeight() > 0)
            box = box.isEmpty() ? component->getBounds() : box.getUnion (component->getBounds());

    if (box.isEmpty())
        return {};

    return juce::AffineTransform::translation ((float) (x - box.getX()), (float) (y - box.getY()));
}

void VorelPanelEditor::reloadResources (const juce::Array<VorelPanelResource*>& changed)
{
    if (auto* panel = getOwner())
        for (int i = 0; i < panel->getNumModulators(); ++i)
            if (auto* modulator = panel->getModulatorByIndex (i))
                if (auto* component = modulator->getComponent())
                    component->resourcesChanged (changed);

    // The canvas's background is a resource too; an image read again gives its new picture.
    if (auto* canvas = getCanvas())
        canvas->updateBackgroundImage();

    resized();
}

void VorelPanelEditor::resized()
{
    if (viewport == nullptr || resizerBar == nullptr)
        return;

    const int width = getWidth();
    const int height = getHeight();

    viewport->setBounds (0, 0, juce::jmax (0, width - 308), height);

    if (propertyPane != nullptr)
        propertyPane->setBounds (width - 300, 32, 300, juce::jmax (0, height - 32));

    resizerBar->setBounds (width, 32, barWidth, juce::jmax (0, height - 32));

    layOut();

    if (! restoring && showsPropertyPane() && width > 0)
    {
        editorTree.setProperty (Ids::uiPanelViewPortSize, (int) layout.getItemCurrentAbsoluteSize (0), nullptr);
        editorTree.setProperty (Ids::uiPanelPropertiesSize, (int) layout.getItemCurrentAbsoluteSize (2), nullptr);
    }
}

void VorelPanelEditor::setSplitLayout()
{
    // Item 0 sizes the leftmost component and item 2 the rightmost; the pane is the leftmost when
    // it is on the left.
    const bool paneOnLeft = (bool) editorTree.getProperty (Ids::uiPanelPropertiesOnRight, false);
    const auto& leftSize = editorTree.getProperty (Ids::uiPanelViewPortSize);
    const auto& rightSize = editorTree.getProperty (Ids::uiPanelPropertiesSize);

    const auto item = [this] (int index, bool isPane, const juce::var& stored)
    {
        const bool wasStored = ! stored.isVoid() && (double) stored > 0.0;
        const double preferred = wasStored ? (double) stored : (isPane ? -0.2 : -0.8);
        const double minimum = ! isPane ? -0.001 : (double) (wasStored ? paneNarrowestWidth : paneFirstWidth);
        layout.setItemLayout (index, minimum, -1.0, preferred);
    };

    item (0, paneOnLeft, leftSize);
    item (2, ! paneOnLeft, rightSize);
}

void VorelPanelEditor::layOut()
{
    if (! showsPropertyPane())
    {
        viewport->setBounds (0, 0, getWidth(), getHeight());
        return;
    }

    // Before the pane is made its place is kept, so that the canvas does not move when it comes.
    const bool onRight = (bool) editorTree.getProperty (Ids::uiPanelPropertiesOnRight, false);
    juce::Component* order[] = { viewport.get(), resizerBar.get(), propertyPane.get() };

    if (onRight)
        std::swap (order[0], order[2]);

    layout.layOutComponents (order, 3, 0, 0, getWidth(), getHeight(), false, true);
}

void VorelPanelEditor::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree != editorTree)
        return;

    if (property == Ids::uiPanelEditMode)
    {
        editModeChanged();
    }
    else if (property == Ids::name)
    {
        if (auto* panel = getOwner())
            setName (panel->getPanelWindowTitle());
    }
    else if (property == Ids::uiPanelPropertiesOnRight)
    {
        if (propertyPane != nullptr)
            propertyPane->setTabsAtLeft ((bool) tree.getProperty (property));

        setSplitLayout();
        resized();
    }
    else if (property == Ids::uiPanelDisableCombosOnEdit)
    {
        setCombosEnabled (! ((bool) tree.getProperty (property) && isEditing()));
    }
    else if (property == Ids::uiPanelZoom)
    {
        if (auto* canvas = getCanvas())
        {
            const auto bounds = canvas->getBounds();
            viewport->setZoom ((double) tree.getProperty (property),
                               { bounds.getX() + bounds.getWidth() / 2, bounds.getY() + bounds.getHeight() / 2 });
        }
    }
    else if (property == Ids::uiPanelMenuBarVisible)
    {
        manager.activePanelChanged();
    }
    else if (property == Ids::uiPanelLookAndFeel)
    {
        replaceLookAndFeel();
    }
    else if (property == Ids::uiPanelSnapSize || property == Ids::uiPanelBackgroundColour
             || property == Ids::uiPanelBackgroundColour1 || property == Ids::uiPanelBackgroundColour2
             || property == Ids::uiPanelBackgroundGradientType)
    {
        repaint();

        // The canvas is what shows them; it is behind the viewport, so it is told directly.
        if (auto* canvas = getCanvas())
            canvas->repaint();
    }
}
