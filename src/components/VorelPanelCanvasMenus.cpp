// The canvas's right-click menus and what their entries do: adding, aligning, locking, stacking,
// moving between layers, replacing a component's type and deleting. Message thread.
#include "components/VorelPanelCanvas.h"
#include "components/VorelComponent.h"
#include "components/VorelComponentSelection.h"
#include "components/VorelComponentTypeManager.h"
#include "components/VorelCanvasOwner.h"
#include "components/VorelGroup.h"
#include "components/VorelTabsComponent.h"
#include "midi/VorelModulator.h"
#include "core/VorelDialogs.h"
#include "core/VorelIds.h"

namespace
{
    // Results are told apart by range: 11 to 1023 a component type, 2048 to 4095 an edit entry,
    // 4096 to 8191 a layer, with 1024 to 1027 matched singly. A result of 0 falls in no range and
    // so does nothing. exportId and lockId lie inside the type range, so a handler that knows them
    // has to test them before isTypeId.
    enum MenuIds
    {
        firstTypeId = 11, lastTypeId = 1023,
        exportId = 512, lockId = 513,
        sendToBackId = 1024, sendToFrontId = 1025, deleteWithChildrenId = 1026, copyWithChildrenId = 1027,
        copyId = 2048, pasteId = 2049, cutId = 2050, deleteId = 2051,
        alignTopId = 2054, alignLeftId = 2055, alignBottomId = 2056, alignRightId = 2057,
        firstEditId = 2048, lastEditId = 4095,
        firstLayerId = 4096, lastLayerId = 8191
    };

    bool isTypeId (int id)      { return id >= firstTypeId && id <= lastTypeId; }
    bool isEditId (int id)      { return id >= firstEditId && id <= lastEditId; }
    bool isLayerId (int id)     { return id >= firstLayerId && id <= lastLayerId; }

    // Searches submenus too, and skips entries that open a submenu, so the title of a category is
    // not returned for an id. The first match wins; an id that no entry has gives an empty string.
    juce::String findItemText (const juce::PopupMenu& menu, int id)
    {
        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
            if (it.getItem().itemID == id && it.getItem().subMenu == nullptr)
                return it.getItem().text;

        return {};
    }
}

// The caption of a type entry is itself the type name, so changing a caption changes the type that
// gets created. The menu is built afresh here with the same argument as the menus on display,
// which keeps ids and captions in step.
juce::String VorelPanelCanvas::typeForMenuId (int id)
{
    return findItemText (VorelComponentTypeManager::getComponentMenu (true), id);
}

void VorelPanelCanvas::fillEditMenu (juce::PopupMenu& menu)
{
    // Without a selection object the count is 0: Copy, Cut and Delete are greyed out, and Paste
    // stays enabled because the clipboard is not looked at here.
    const int numSelected = selection != nullptr ? selection->getNumSelected() : 0;

    menu.addSectionHeader ("Edit");
    menu.addItem (copyId, "Copy", numSelected > 0);
    menu.addItem (pasteId, "Paste", true);
    menu.addItem (cutId, "Cut", numSelected > 0);
    menu.addItem (deleteId, "Delete", numSelected > 0);

    // Aligning is relative to the other selected components, so it takes at least two.
    if (numSelected >= 2)
    {
        menu.addSectionHeader ("Align");
        menu.addItem (alignTopId, "Align to top");
        menu.addItem (alignBottomId, "Align to bottom");
        menu.addItem (alignLeftId, "Align to left");
        menu.addItem (alignRightId, "Align to right");
    }
}

void VorelPanelCanvas::handleEditMenuResult (int id, const juce::MouseEvent* e)
{
    switch (id)
    {
        case copyId:    copy(); break;
        // Pasting needs the mouse event for its position; with a null event nothing is pasted.
        case pasteId:   if (e != nullptr) pasteAt (*e); break;
        // The copy has to come first, while the selected components still exist.
        case cutId:     copy(); deleteSelected(); break;
        case deleteId:  deleteSelected(); break;
        case alignTopId: case alignLeftId: case alignBottomId: case alignRightId:
            alignSelection (id);
            break;
        default: break;
    }
}

juce::PopupMenu VorelPanelCanvas::getLayerMenu() const
{
    juce::PopupMenu menu;

    // The id carries the layer's index, counted from the bottom of the stack: the third layer gets
    // 4096 + 2 = 4098, which sendSelectionToLayer turns back into index 2. The ids hold only as
    // long as the layers keep their order.
    for (int i = 0; i < layers.size(); ++i)
        menu.addItem (firstLayerId + i, layers.getUnchecked (i)->getProperty (Ids::uiPanelCanvasLayerName).toString());

    return menu;
}

void VorelPanelCanvas::sendSelectionToLayer (int id)
{
    // The array's index operator gives null for an index out of range, so an id of a layer that is
    // gone moves nothing.
    auto* layer = layers[id - firstLayerId];

    if (layer == nullptr || selection == nullptr)
        return;

    for (auto* component : selection->getItemArray())
        addComponentToLayer (component, layer);
}

void VorelPanelCanvas::showCanvasMenu (const juce::MouseEvent& e)
{
    // Null when the click landed on something other than a panel component, such as a bare layer.
    auto* component = dynamic_cast<VorelComponent*> (e.eventComponent);

    if ((bool) editorTree.getProperty (Ids::uiPanelEditMode))
    {
        auto menu = VorelComponentTypeManager::getComponentMenu (true);
        fillEditMenu (menu);
        menu.setLookAndFeel (&popupLook);
        const int result = VorelDialogs::get().showMenu (menu);

        if (isTypeId (result))
        {
            // The position is in the coordinates of the clicked component, which is also passed as
            // the parent, so the two must stay in agreement.
            const auto position = e.getEventRelativeTo (e.eventComponent).getPosition();
            addComponentOfType (juce::Identifier (typeForMenuId (result)), position, e.eventComponent);
        }
        else if (isEditId (result))
        {
            handleEditMenuResult (result, &e);
        }

        return;
    }

    juce::PopupMenu menu;

    if (component != nullptr && e.mods.isRightButtonDown())
        menu = component->getComponentPopupMenu();

    const int result = menu.getNumItems() > 0 ? VorelDialogs::get().showMenu (menu) : 0;

    // The component is called even when no menu was shown or nothing was chosen, so its handler
    // has to accept 0.
    if (component != nullptr)
        component->handlePopupMenuResult (result);
}

void VorelPanelCanvas::showComponentMenu (const juce::MouseEvent& e)
{
    auto* c = findComponentForEvent (e);

    if (c == nullptr)
        return;

    // The edit, export and layer entries act on the selection, not on the clicked component, so
    // the click first makes that component the only one selected. A click on a resize border
    // leaves the selection as it is.
    if (dynamic_cast<juce::ResizableBorderComponent*> (e.eventComponent) == nullptr && selection != nullptr)
        selection->selectOnly (c);

    juce::PopupMenu menu;
    menu.addSectionHeader ("Actions");
    menu.addItem (exportId, "Export component");
    menu.addItem (lockId, "Lock", true, (bool) c->getProperty (Ids::componentIsLocked));
    menu.addSectionHeader ("Layout");
    menu.addItem (sendToBackId, "Send to back");
    menu.addItem (sendToFrontId, "Send to front");
    menu.addSubMenu ("Send to layer", getLayerMenu());
    menu.addSeparator();
    menu.addSubMenu ("Replace with", VorelComponentTypeManager::getComponentMenu (true));
    menu.addSeparator();
    fillEditMenu (menu);
    menu.addSeparator();

    if (VorelComponentTypeManager::isGroupingComponent (c))
    {
        menu.addItem (deleteWithChildrenId, "Delete with children");
        menu.addItem (copyWithChildrenId, "Copy with children");
    }

    menu.setLookAndFeel (&popupLook);
    handleComponentMenuResult (VorelDialogs::get().showMenu (menu), c, &e);
}

// Export, the edit entries and the layer entries work on the whole selection; lock, stacking, the
// two entries for children and replacing work on the given component alone.
void VorelPanelCanvas::handleComponentMenuResult (int result, VorelComponent* c, const juce::MouseEvent* e)
{
    if (c == nullptr)
        return;

    if (result == exportId)
    {
        if (selection != nullptr)
            for (auto* selected : selection->getItemArray())
                exportComponent (selected);
    }
    else if (result == lockId)
    {
        c->setProperty (Ids::componentIsLocked, ! (bool) c->getProperty (Ids::componentIsLocked), false);
    }
    else if (result == sendToBackId)
    {
        c->toBack();
        c->setProperty (Ids::componentSentBack, true, false);
    }
    else if (result == sendToFrontId)
    {
        // The false keeps the component from taking the keyboard focus as it comes to the front.
        c->toFront (false);
        c->setProperty (Ids::componentSentBack, false, false);
    }
    else if (result == deleteWithChildrenId)    deleteWithChildren (c);
    else if (result == copyWithChildrenId)      copyWithChildren (c);
    else if (isEditId (result))                 handleEditMenuResult (result, e);
    else if (isLayerId (result))                sendSelectionToLayer (result);
    else if (isTypeId (result))                 replaceComponentType (&c->getOwner(), typeForMenuId (result));
}

void VorelPanelCanvas::showSelectionMenu (const juce::MouseEvent& e)
{
    juce::PopupMenu menu;
    fillEditMenu (menu);
    menu.addSeparator();
    menu.addSubMenu ("Send to layer", getLayerMenu());
    menu.addSeparator();
    menu.addSubMenu ("Replace with", VorelComponentTypeManager::getComponentMenu (true));
    menu.setLookAndFeel (&popupLook);

    const int result = VorelDialogs::get().showMenu (menu);

    if (isEditId (result))
    {
        handleEditMenuResult (result, &e);
    }
    else if (isLayerId (result))
    {
        sendSelectionToLayer (result);
    }
    else if (isTypeId (result) && selection != nullptr)
    {
        const auto type = typeForMenuId (result);

        if (type.isEmpty())
            return;

        // The modulators are gathered before any replacing, because replaceComponentType clears
        // the selection and exchanges the components; walking the selection meanwhile would run
        // over a changing list.
        juce::Array<VorelModulator*> modulators;

        for (auto* component : *selection)
            modulators.add (&component->getOwner());

        for (auto* modulator : modulators)
            replaceComponentType (modulator, type);
    }
}

void VorelPanelCanvas::alignSelection (int id)
{
    if (selection == nullptr)
        return;

    // The box encloses the selected components that have a size; an empty one does not stretch it
    // but is still moved below. With one component at y 10, height 20, and another at y 40, height
    // 30, the box runs from 10 to 70, so aligning to the bottom puts them at y 50 and y 40.
    juce::Rectangle<int> box;

    for (auto* component : *selection)
        if (! component->getBounds().isEmpty())
            box = box.isEmpty() ? component->getBounds() : box.getUnion (component->getBounds());

    for (auto* component : selection->getItemArray())
    {
        auto position = component->getPosition();

        switch (id)
        {
            case alignTopId:    position.y = box.getY(); break;
            case alignLeftId:   position.x = box.getX(); break;
            case alignBottomId: position.y = box.getBottom() - component->getHeight(); break;
            case alignRightId:  position.x = box.getRight() - component->getWidth(); break;
            default: return;
        }

        component->beginUserGesture();
        component->setTopLeftPosition (position);
        component->endUserGesture();
    }
}

void VorelPanelCanvas::deleteWithChildren (VorelComponent* holder)
{
    if (holder == nullptr)
        return;

    // This is a copy of the holder's list, so adding the holder does not make it its own child.
    // Members and holder go in one call, hence one undo step.
    auto components = holder->getOwnedChildren();
    components.add (holder);
    removeComponentsUndoably (components, "Delete with children");
}

void VorelPanelCanvas::adoptIntoSavedHolder (VorelComponent* component, const juce::ValueTree& saved)
{
    auto* canvasOwner = getCanvasOwner();

    // A saved tree without componentGroupped counts as grouped; only an explicit false keeps the
    // component out of both a group and tabs.
    if (component == nullptr || canvasOwner == nullptr || ! (bool) saved.getProperty (Ids::componentGroupped, true))
        return;

    // The holder is looked up by its saved name, and the cast gives null when that name now
    // belongs to nothing or to another type. The comparison with the component itself matters
    // because a replaced group could otherwise become its own member.
    if (saved.hasProperty (Ids::componentGroupName))
        if (auto* group = dynamic_cast<VorelGroup*> (canvasOwner->getCanvasComponent (saved.getProperty (Ids::componentGroupName).toString())))
            if (group != component)
                group->setOwned (component, 1, true);

    if (saved.hasProperty (Ids::componentTabName))
        if (auto* tabs = dynamic_cast<VorelTabsComponent*> (canvasOwner->getCanvasComponent (saved.getProperty (Ids::componentTabName).toString())))
            if (tabs != component)
                tabs->setOwned (component, (int) saved.getProperty (Ids::componentTabId), true);
}

void VorelPanelCanvas::replaceComponentType (VorelModulator* modulator, const juce::String& type)
{
    if (modulator == nullptr || type.isEmpty())
        return;

    auto* old = modulator->getComponent();

    // The selection lets go of the old component before it is replaced, and the pending change
    // message is delivered at once, so that listeners do not react later with a pointer to a
    // component that is gone.
    if (selection != nullptr)
    {
        selection->clearSelection();
        selection->dispatchPendingMessages();
    }

    if (old == nullptr)
        return;

    // Tree and bounds are taken now, since the old component is not to be used after
    // setComponentType.
    const auto copied = old->getObjectTree().createCopy();
    const auto bounds = old->getBounds();
    stopListeningToComponent (old);

    modulator->setComponentType (juce::Identifier (type));
    auto* component = modulator->getComponent();

    if (component == nullptr)
        return;

    component->setBounds (bounds);
    listenToComponent (component);
    // The component is placed on a layer first and then handed to its group or tabs, so it has a
    // parent even when no saved holder is found.
    placeComponentInLayer (component, nullptr, true);
    adoptIntoSavedHolder (component, copied);

    for (int i = 0; i < copied.getNumProperties(); ++i)
    {
        const auto name = copied.getPropertyName (i);

        // Only properties the new type also has are carried over; the others are dropped, and
        // those new to this type keep their initial values. uiType is left out because copying it
        // would write the old type's name back.
        if (name != Ids::uiType && component->getObjectTree().hasProperty (name))
            component->setProperty (name, copied.getProperty (name), false);
    }

    // The new component is told the panel's present mode, as it was not there when the mode last
    // changed.
    component->panelEditModeChanged ((bool) editorTree.getProperty (Ids::uiPanelEditMode));
}
