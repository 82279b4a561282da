/*
 * Turns the nodes of the method value tree into rows and carries out what the user does with them.
 * A right click builds the menu for the node's type, and the chosen id goes through one switch to
 * the add, remove, rename, convert or sort action. An action changes the tree directly or through
 * the method manager, then asks for a refresh, at once with updateRootItem or queued with
 * triggerAsyncUpdate. Tree changes made here pass no undo manager. The manager can be null, so the
 * actions that use it test for that first.
 */
#include "editors/lua/VorelLuaMethodEditor.h"
#include "editors/lua/VorelLuaMethodEditArea.h"
#include "editors/lua/VorelLuaMethodComparator.h"
#include "editors/lua/VorelLuaMethodIcons.h"
#include "editors/lua/VorelLuaMethodNameDialog.h"
#include "editors/VorelValueTreeEditorItem.h"
#include "editors/VorelValueTreeEditorTree.h"
#include "core/VorelDialogs.h"
#include "core/VorelIds.h"
#include "lua/VorelLuaMethod.h"
#include "lua/VorelLuaMethodManager.h"
#include "panel/VorelPanel.h"
#include "panel/VorelPanelPaths.h"

// The method tree's looks (names, texts, icons, fonts), its right-click menus and the actions
// behind them, and moving nodes by drag and drop.

namespace
{
    bool isMethod (const juce::ValueTree& node)     { return node.hasType (Ids::luaMethod); }
    bool isGroup (const juce::ValueTree& node)      { return node.hasType (Ids::luaMethodGroup); }
    bool isRoot (const juce::ValueTree& node)       { return node.hasType (Ids::luaManagerMethods); }
    // 0 means the code sits in the node's luaMethodCode property, 1 that it sits in a file. A node
    // without the property reads as 0, because an empty var converts to 0.
    int sourceOf (const juce::ValueTree& node)      { return (int) node.getProperty (Ids::luaMethodSource); }

    juce::Colour brightened (juce::Colour c, float amount)
    {
        // Divides the channel's distance from white by 1 + amount, so a channel at 255 stays
        // there. With amount 0.2, black gives 255 - 255 / 1.2 = 42.5, cut to 42.
        auto channel = [amount] (juce::uint8 v) { return (juce::uint8) (255.0f - (float) (255 - v) / (1.0f + amount)); };
        return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
    }

    juce::Font defaultFont()                        { return juce::Font (14.0f); }

    void warnInvalidName (const juce::String& what)
    {
        VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, "WARNING", "Invalid " + what + " name, please correct", "OK");
    }
}

//==============================================================================
juce::String VorelLuaMethodEditor::getItemUniqueName (const juce::ValueTree& node)
{
    if (isMethod (node))    return node.getProperty (Ids::luaMethodName).toString();
    if (isGroup (node))     return node.getProperty (Ids::name).toString();
    if (isRoot (node))      return "LUA";
    return "Unknown";
}

juce::AttributedString VorelLuaMethodEditor::getItemText (const juce::ValueTree& node)
{
    juce::AttributedString text;
    const auto font = defaultFont();
    const auto small = font.withHeight (font.getHeight() * 0.75f);

    if (isMethod (node))
    {
        const auto colour = (bool) node.getProperty (Ids::luaMethodValid) ? juce::Colour (0xff000000) : juce::Colour (0xffff0000);
        // The row's second line is a size: bytes on disk for a method in a file, characters for
        // one held in the tree. The clamp keeps a negative file size from being shown.
        const juce::int64 size = sourceOf (node) == 1 ? juce::jmax ((juce::int64) 0, owner.getLuaMethodSourceFile (node).getSize())
                                                      : node.getProperty (Ids::luaMethodCode).toString().length();
        text.append (node.getProperty (Ids::luaMethodName).toString() + "\n", font, colour);
        text.append (juce::String (size), small, brightened (colour, 0.2f));
    }
    else if (isGroup (node))
    {
        text.append (node.getProperty (Ids::name).toString(), font, juce::Colour (0xff000000));
        // Counts direct children, methods and groups alike: two methods and a subgroup of ten read
        // as [3].
        text.append (" [" + juce::String (node.getNumChildren()) + "]", small, juce::Colour (0xff555555));
    }
    else if (isRoot (node))
    {
        text.append ("LUA", font.boldened(), juce::Colour (0xff000000));
    }

    return text;
}

juce::Font VorelLuaMethodEditor::getItemFont (const juce::ValueTree& node)
{
    if (isGroup (node) || isRoot (node))
        return juce::Font (juce::Font::getDefaultSansSerifFontName(), 14.0f, juce::Font::bold);

    return juce::Font (12.0f);
}

std::unique_ptr<juce::Drawable> VorelLuaMethodEditor::getItemIcon (const juce::ValueTree& node)
{
    // The plain circle is the fallback. It stays for a method whose file is missing, for a source
    // other than 0 or 1, and for a node of an unknown type.
    juce::String svg = VorelLuaMethodIcons::radioButtonUnchecked();

    if (isMethod (node) && sourceOf (node) == 0)
        svg = VorelLuaMethodIcons::settings();
    else if (isMethod (node) && sourceOf (node) == 1 && owner.getLuaMethodSourceFile (node).existsAsFile())
        svg = VorelLuaMethodIcons::insertDriveFile();
    else if (isGroup (node))
        svg = VorelLuaMethodIcons::folder();
    else if (isRoot (node))
        svg = VorelLuaMethodIcons::folderOpen();

    return VorelLuaMethodIcons::createDrawableFromSvgText (svg);
}

void VorelLuaMethodEditor::itemClicked (const juce::MouseEvent& e, juce::ValueTree& node)
{
    if (! e.mods.isRightButtonDown())
        return;

    const auto menu = getMenuForNode (node);

    if (menu.getNumItems() > 0)
        nodeMenuItemChosen (node, VorelDialogs::get().showMenu (menu));
}

void VorelLuaMethodEditor::itemDoubleClicked (const juce::MouseEvent&, juce::ValueTree& node)
{
    if (isMethod (node))
        openMethodTab (juce::Uuid (node.getProperty (Ids::uuid).toString()));
}

bool VorelLuaMethodEditor::canItemBeRenamed (const juce::ValueTree& node)
{
    return (isMethod (node) && sourceOf (node) == 0) || isGroup (node);
}

// F2 on a row: a method takes a new name that is a valid one and no other method's; a group one that
// makes a single plain folder name. A name refused is said so, and nothing changes.
bool VorelLuaMethodEditor::renameItem (juce::ValueTree& node, const juce::String& newName)
{
    // The group branch stores the name itself and then returns false, so the result does not tell
    // whether the rename worked. The settings are saved even when the name was refused.
    if (isGroup (node))
    {
        if (! isSafeGroupName (newName))
            warnInvalidName ("group");
        else
            node.setProperty (Ids::name, newName, nullptr);

        saveSettings();
        return false;
    }

    auto* manager = getMethodManager();
    const auto current = node.getProperty (Ids::luaMethodName).toString();

    // An unchanged name leaves before the duplicate test, which would otherwise find this very
    // method and warn about it.
    if (! isMethod (node) || manager == nullptr || newName == current)
        return false;

    if (! VorelLuaMethodManager::isValidMethodName (newName) || manager->getMethodByName (newName) != nullptr)
    {
        warnInvalidName ("method");
        return false;
    }

    // Nothing has been written for a method at this point: true reports that the name passed the
    // checks, whereas the group branch above stores the name itself.
    return true;
}

bool VorelLuaMethodEditor::isInterestedInDragSource (const juce::ValueTree& node, const juce::DragAndDropTarget::SourceDetails&)
{
    return isGroup (node) || isRoot (node);
}

juce::var VorelLuaMethodEditor::getDragSourceDescription (juce::Array<juce::ValueTree>&)
{
    juce::String description;

    // The description is the selected rows' identifiers, each followed by ';', as in "a;b;".
    // moveItems splits at the same character, so the two must change together. The selection is
    // read from the tree view, not from the array passed in.
    for (int i = 0; i < methodTree->getNumSelectedItems(); ++i)
        if (auto* item = methodTree->getSelectedItem (i))
            description << item->getItemIdentifierString() << ";";

    return description;
}

void VorelLuaMethodEditor::itemDropped (juce::ValueTree& target, const juce::DragAndDropTarget::SourceDetails& details, int insertIndex)
{
    moveItems (target, details.description.toString(), insertIndex);
}

void VorelLuaMethodEditor::moveItems (juce::ValueTree target, const juce::String& description, int insertIndex)
{
    // Takes a drop whose insert index is 0; the nodes are then appended after the target's present
    // children, in the order listed.
    if (! (isGroup (target) || isRoot (target)) || insertIndex != 0)
        return;

    // A ';' between quote marks does not split. The final ';' yields an empty last piece, which is
    // skipped below together with rows that are not found.
    for (const auto& piece : juce::StringArray::fromTokens (description, ";", "\"'"))
    {
        auto* item = piece.isNotEmpty() ? dynamic_cast<VorelValueTreeEditorItem*> (methodTree->findItemFromIdentifierString (piece))
                                        : nullptr;
        if (item == nullptr)
            continue;

        // A ValueTree is a counted reference: this copy keeps the node alive between removeChild
        // and appendChild.
        auto node = item->getTree();

        // Never onto itself or into one of its own descendants.
        if (node == target || target.isAChildOf (node) || ! node.getParent().isValid())
            continue;

        // Out of the old parent first: a node has one parent at a time, and JUCE expects it to be
        // removed before it is added elsewhere.
        node.getParent().removeChild (node, nullptr);
        target.appendChild (node, nullptr);
    }

    triggerAsyncUpdate();
}

//==============================================================================
juce::PopupMenu VorelLuaMethodEditor::getMenuForNode (const juce::ValueTree& node)
{
    // The ids are reused between node types: 2 is "Add files" on a group but "Remove method" on a
    // method, and 4 differs between a group and the root. An id has a meaning only together with
    // its node, and nodeMenuItemChosen must be kept in step with this list.
    juce::PopupMenu menu;

    if (isGroup (node) || isRoot (node))
    {
        menu.addSectionHeader ("Group operations");
        menu.addItem (1, "Add method");
        menu.addItem (2, "Add files");
        menu.addItem (3, "Add group");
        menu.addSeparator();

        if (isGroup (node))
        {
            menu.addItem (4, "Remove group");
            menu.addItem (5, "Rename group");
        }
        else
        {
            menu.addItem (4, "Convert to files...");
        }

        menu.addSeparator();
        menu.addItem (6, "Sort by name");
        menu.addItem (7, "Sort by size");
    }
    else if (isMethod (node))
    {
        menu.addSectionHeader ("Method " + node.getProperty (Ids::luaMethodName).toString());

        // Offered where the file is missing; choosing it does nothing yet.
        if (sourceOf (node) == 1 && ! owner.getLuaMethodSourceFile (node).existsAsFile())
            menu.addItem (12, "Locate file on disk", false);

        menu.addSeparator();
        menu.addItem (2, "Remove method");
    }

    return menu;
}

// Tests the node's type before the id, as the ids overlap. An id without a case, such as the 0
// that a dismissed JUCE popup menu gives, does nothing. The node comes by value, so the handle
// lasts through an action that takes it out of the tree.
void VorelLuaMethodEditor::nodeMenuItemChosen (juce::ValueTree node, int itemId)
{
    if (isGroup (node) || isRoot (node))
    {
        switch (itemId)
        {
            case 1: addNewMethod (node); break;
            case 2: addMethodsFromFiles (node); break;
            case 3: addNewGroup (node); break;
            case 4: if (isGroup (node)) removeGroup (node); else convertToFiles(); break;
            case 5: if (isGroup (node)) renameGroup (node); break;
            case 6: sortMethods (true); break;
            case 7: sortMethods (false); break;
            default: break;
        }
    }
    else if (isMethod (node) && itemId == 2)
    {
        removeMethod (node);
    }
}

//==============================================================================
void VorelLuaMethodEditor::addNewMethod (juce::ValueTree group)
{
    auto* manager = getMethodManager();

    if (manager != nullptr)
    {
        // The fields go in before run(), which adds the buttons and returns once the dialog is
        // closed. The name field is the first text editor, so it is the one that gets the focus.
        VorelLuaMethodNameDialog dialog ("Add new method", {}, juce::AlertWindow::InfoIcon, this);
        dialog.getWindow().addTextEditor ("methodName", "myNewMethod", "Method name");
        dialog.getWindow().addComboBox ("templateList", manager->getTemplateList(), "Initialize from template");
        dialog.getWindow().getComboBoxComponent ("templateList")->setSelectedItemIndex (0, juce::dontSendNotification);

        if (dialog.run() == 1)
        {
            const auto name = dialog.getWindow().getTextEditorContents ("methodName");

            if (! VorelLuaMethodManager::isValidMethodName (name))
            {
                warnInvalidName ("method");
            }
            else
            {
                const auto templateName = dialog.getWindow().getComboBoxComponent ("templateList")->getText();
                manager->addMethod (group, name, manager->getDefaultMethodCode (name, templateName), {}, juce::Uuid::null(), false);
            }
        }
    }

    // Reached on every path, also after Cancel or a refused name.
    updateRootItem();
    saveSettings();
}

juce::String VorelLuaMethodEditor::methodNameForFile (const juce::File& file)
{
    // Cuts at the last dot, but not at a leading one: "a.b.lua" gives "a.b", ".lua" stays ".lua",
    // and a name without a dot is kept whole.
    const auto name = file.getFileName();
    const int dot = name.lastIndexOfChar ('.');
    return dot > 0 ? name.substring (0, dot) : name;
}

void VorelLuaMethodEditor::addMethodsFromFiles (juce::ValueTree group)
{
    auto* manager = getMethodManager();

    if (manager != nullptr)
    {
        const auto groupFolder = owner.getLuaMethodGroupPath (group);

        // The chooser opens in the group's own folder when that exists, otherwise in the folder
        // remembered from before.
        if (groupFolder.isDirectory())
            lastBrowseDirectory = groupFolder.getFullPathName();

        const auto chosen = VorelDialogs::get().chooseFilesToOpen ("Select LUA files", juce::File (lastBrowseDirectory), "*.lua;*.txt");
        // An empty directory setting gives a juce::File with an empty path, which the absolute
        // path test below turns down, so no file is added then.
        const auto methodsFolder = juce::File (owner.getLuaMethodsDirectory());

        for (const auto& file : chosen)
        {
            const auto name = methodNameForFile (file);
            bool taken = false;

            // Compares exactly, case included, and with the group's direct children; a method of
            // that name in a subgroup does not count. Both "x.lua" and "x.txt" come down to the
            // name "x".
            for (const auto& child : group)
                taken = taken || (isMethod (child) && child.getProperty (Ids::luaMethodName).toString() == name);

            if (taken)
            {
                VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, "Add Files",
                                                 "A method named '" + name + "' already exists in this group, file will be ignored.", "OK");
                continue;
            }

            // A method file is read and written only inside the panel's method folder: one outside it
            // would be a method without a file.
            if (! juce::File::isAbsolutePath (methodsFolder.getFullPathName()) || ! file.isAChildOf (methodsFolder))
            {
                VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, "Add Files",
                                                 "The file '" + file.getFullPathName() + "' is not in the panel's method folder ("
                                                     + owner.getLuaMethodsDirectory() + "), file will be ignored.", "OK");
                continue;
            }

            manager->addMethodFromFile (group, file, juce::Uuid::null());
        }
    }

    updateRootItem();
    saveSettings();
}

bool VorelLuaMethodEditor::isSafeGroupName (const juce::String& name)
{
    // Refuses a name that legaliseName would alter, instead of storing a changed one unasked. "."
    // and ".." would mean the folder itself and its parent. Adding a group and both ways of
    // renaming one come through here.
    return name.isNotEmpty() && name != "." && name != ".." && VorelPanelPaths::legaliseName (name) == name;
}

void VorelLuaMethodEditor::addNewGroup (juce::ValueTree group)
{
    // The parent is passed by its uuid; when the root was clicked, a null uuid takes its place.
    if (auto* manager = getMethodManager())
    {
        VorelLuaMethodNameDialog dialog ("Add new group", {}, juce::AlertWindow::InfoIcon, this);
        dialog.getWindow().addTextEditor ("groupName", "New Group", "Group name");

        if (dialog.run() == 1)
        {
            const auto name = dialog.getWindow().getTextEditorContents ("groupName");

            // A group becomes a folder of the method files: its name must be one plain folder name.
            if (! isSafeGroupName (name))
                warnInvalidName ("group");
            else
                manager->addGroup (name, isGroup (group) ? juce::Uuid (group.getProperty (Ids::uuid).toString()) : juce::Uuid::null(),
                                   juce::Uuid::null());
        }
    }

    updateRootItem();
    saveSettings();
}

void VorelLuaMethodEditor::renameGroup (juce::ValueTree group)
{
    VorelLuaMethodNameDialog dialog ("Rename group", {}, juce::AlertWindow::QuestionIcon, this);
    dialog.getWindow().addTextEditor ("name", group.getProperty (Ids::name).toString());

    if (dialog.run() == 1)
    {
        const auto name = dialog.getWindow().getTextEditorContents ("name");

        if (! isSafeGroupName (name))
            warnInvalidName ("group");
        else
            group.setProperty (Ids::name, name, nullptr);

        updateRootItem();
    }

    saveSettings();
}

void VorelLuaMethodEditor::removeGroup (juce::ValueTree group)
{
    auto* manager = getMethodManager();

    if (manager != nullptr && isGroup (group))
    {
        // An empty group goes without a question, since || skips the dialog when there are no
        // children.
        if (group.getNumChildren() == 0
            || VorelDialogs::get().askOkCancel (VorelDialogs::Icon::question, "Are you sure?",
                                                "Remove group: " + group.getProperty (Ids::name).toString() + " ?", "Yes", "No"))
        {
            // The tabs of the methods that go with the group close first.
            std::function<void (const juce::ValueTree&)> closeTabsBelow = [&] (const juce::ValueTree& node)
            {
                // Walks down to the methods in nested groups. The lambda sits in a std::function
                // so that it can call itself by name; its captures by reference hold because it is
                // called just within this block.
                for (const auto& child : node)
                {
                    if (isMethod (child) && editArea != nullptr)
                        editArea->closeMethodTab (child);
                    closeTabsBelow (child);
                }
            };
            closeTabsBelow (group);
            manager->removeGroup (group);
        }
    }

    updateRootItem();
    saveSettings();
}

void VorelLuaMethodEditor::removeMethod (juce::ValueTree method)
{
    auto* manager = getMethodManager();

    if (manager == nullptr || ! VorelDialogs::get().askOkCancel (VorelDialogs::Icon::question, "Are you sure?",
                                                                 "Delete the selected method?", "Yes", "No"))
        return;

    // The tab is closed while the node is still in the tree, before the manager takes the method
    // out.
    if (editArea != nullptr)
        editArea->closeMethodTab (method);

    manager->removeMethod (juce::Uuid (method.getProperty (Ids::uuid).toString()));
    saveSettings();
    triggerAsyncUpdate();
}

void VorelLuaMethodEditor::convertToFiles()
{
    // Read once, so the folder named in the question is the one passed to the conversion.
    const auto folder = owner.getLuaMethodsDirectory();

    if (! VorelDialogs::get().askOkCancel (VorelDialogs::Icon::question, "Convert to files",
                                           "Do you want to convert all Lua methods to files (location=" + folder + ")?", "Yes", "No"))
        return;

    const auto result = owner.convertLuaMethodsToFiles (folder);

    if (result.failed())
    {
        VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, "Convert to files",
                                         "Failed to convert Lua methods to files.\n" + result.getErrorMessage(), "OK");
        return;
    }

    // Reached only on success: a "No" or a failed conversion leaves without telling the owner or
    // refreshing.
    owner.luaManagerChanged();
    triggerAsyncUpdate();
}

void VorelLuaMethodEditor::sortMethods (bool byName)
{
    if (auto* manager = getMethodManager())
    {
        VorelLuaMethodComparator comparator (byName, *this);
        // A copy of the handle, but sort reorders the shared children behind it. It reaches this
        // tree's direct children, not those of its groups. The null means no undo, and false lets
        // children that compare equal change their relative order.
        auto top = manager->getManagerTree();
        top.sort (comparator, nullptr, false);
    }

    triggerAsyncUpdate();
}
