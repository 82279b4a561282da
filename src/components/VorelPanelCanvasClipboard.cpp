// The canvas's exchange of components with the outside: the clipboard document, component files,
// dropped files and dropped images. Message thread.
#include "components/VorelPanelCanvas.h"
#include "components/VorelComponent.h"
#include "components/VorelComponentSelection.h"
#include "components/VorelComponentHelpers.h"
#include "components/VorelCanvasOwner.h"
#include "components/VorelGroup.h"
#include "components/VorelTabsComponent.h"
#include "midi/VorelModulator.h"
#include "lua/VorelLuaMethodManager.h"
#include "core/VorelTreeHelpers.h"
#include "core/VorelPanelFileFormat.h"
#include "core/VorelDialogs.h"
#include "core/VorelIds.h"

namespace
{
    // Clipboard documents come in two shapes, told apart by the root type. A uiPanelClipboardTree
    // is a flat list of modulators plus the selectionRect they covered; a groupTree has one child,
    // the holder's modulator, with its members' modulators nested inside it. A root of any other
    // type makes paste and pasteAt add nothing.
    const juce::Identifier uiPanelClipboardTree ("uiPanelClipboardTree");
    const juce::Identifier groupTree ("groupTree");
    const juce::Identifier selectionRect ("selectionRect");

    // A modulator tree as it travels: its VST index belongs to the panel it came from.
    juce::ValueTree travellingCopy (VorelComponent& component)
    {
        // The copy is detached from the panel, so dropping the index leaves the live modulator as
        // it is, and the result can be appended to another tree: a ValueTree node can have only
        // one parent.
        auto copy = component.getOwner().getObjectTree().createCopy();
        copy.removeProperty (Ids::vstIndex, nullptr);
        return copy;
    }

    // Clipboard text beyond this is not a document of ours.
    constexpr int maxClipboardLength = 64 * 1024 * 1024;
    // A component file is one modulator: far below this.
    constexpr juce::int64 maxComponentFileSize = 64 * 1024 * 1024;
}

juce::String VorelPanelCanvas::toClipboardDocument (const juce::ValueTree& tree)
{
    return valueTreeToXmlText (tree);
}

juce::ValueTree VorelPanelCanvas::fromClipboardDocument (const juce::String& text)
{
    // The length is checked before parsing, so an oversized text costs no parse. The invalid tree
    // returned matches neither root type.
    if (text.length() > maxClipboardLength)
        return {};

    // Clipboard text is outside input: nesting, entities and binary attributes are checked as a
    // panel file's are.
    return VorelPanelFileFormat::parseXmlText (text);
}

void VorelPanelCanvas::copy()
{
    // With nothing selected the system clipboard keeps what it had.
    if (selection == nullptr || selection->getNumSelected() == 0)
        return;

    juce::ValueTree clipboard (uiPanelClipboardTree);
    juce::Rectangle<int> box;

    // The box is the union of the non-empty bounds; a component without area still travels but
    // does not stretch it. Bounds of 30 x 40 at (10, 20) and 20 x 20 at (100, 50) give a box at
    // (10, 20) of 110 x 50. pasteAt uses its corner as the origin of the copies.
    for (auto* component : *selection)
    {
        clipboard.appendChild (travellingCopy (*component), nullptr);

        if (! component->getBounds().isEmpty())
            box = box.isEmpty() ? component->getBounds() : box.getUnion (component->getBounds());
    }

    clipboard.setProperty (selectionRect, box.toString(), nullptr);
    juce::SystemClipboard::copyTextToClipboard (toClipboardDocument (clipboard));
}

void VorelPanelCanvas::paste()
{
    if (selection == nullptr)
        return;

    // Cleared before the clipboard is read, so a paste that finds nothing usable also ends with an
    // empty selection. The components of a flat list are selected as they are added, ready to be
    // moved together.
    selection->clearSelection();
    const auto tree = fromClipboardDocument (juce::SystemClipboard::getTextFromClipboard());
    const bool editMode = (bool) editorTree.getProperty (Ids::uiPanelEditMode);

    if (tree.hasType (uiPanelClipboardTree))
    {
        for (const auto& child : tree)
        {
            auto* component = addNewComponent (child, nullptr, true);

            if (component == nullptr)
                continue;

            component->getOwner().applyRestoreState();
            // Each copy is shifted by half its own size so that it does not hide the original: an
            // 80 x 20 component restored at (40, 60) lands at (80, 70).
            component->setTopLeftPosition (component->getX() + component->getWidth() / 2,
                                           component->getY() + component->getHeight() / 2);
            component->panelEditModeChanged (editMode);

            if (! selection->isSelected (component))
                selection->addToSelection (component);
        }
    }
    else if (tree.hasType (groupTree))
    {
        // Negative coordinates tell pasteGroupTree that there is no mouse position to paste at.
        pasteGroupTree (tree, -1, -1);
    }
}

void VorelPanelCanvas::pasteAt (const juce::MouseEvent& e)
{
    const auto tree = fromClipboardDocument (juce::SystemClipboard::getTextFromClipboard());

    // The copies go on a layer, which covers the canvas from its corner: the mouse in the canvas's
    // coordinates, not in those of the component it was over, puts them under it.
    const auto at = e.getEventRelativeTo (this).getPosition();

    if (tree.hasType (uiPanelClipboardTree))
    {
        const auto box = juce::Rectangle<int>::fromString (tree.getProperty (selectionRect).toString());

        for (const auto& child : tree)
        {
            auto* component = addNewComponent (child, e.eventComponent, true);

            if (component == nullptr)
                continue;

            component->getOwner().applyRestoreState();
            // Keeps the layout of the copied selection, with the corner of its box under the
            // mouse. With the box at (10, 20) and the mouse at (200, 200), a component restored at
            // (100, 50) goes to (290, 230).
            component->setTopLeftPosition (at.x + component->getX() - box.getX(), at.y + component->getY() - box.getY());
            component->panelEditModeChanged ((bool) editorTree.getProperty (Ids::uiPanelEditMode));
        }
    }
    else if (tree.hasType (groupTree))
    {
        pasteGroupTree (tree, at.x, at.y);
    }
}

void VorelPanelCanvas::pasteGroupTree (const juce::ValueTree& tree, int x, int y)
{
    if (! tree.hasType (groupTree) || tree.getNumChildren() == 0)
        return;

    const auto holderTree = tree.getChild (0);
    // The holder has to exist before its members, since the loop below hands each of them to it.
    // If it can't be made, no member is added either.
    auto* holder = addNewComponent (holderTree, nullptr, true);

    if (holder == nullptr)
        return;

    holder->getOwner().applyRestoreState();

    // One negative coordinate is enough to choose the half-size shift that paste also uses.
    if (x < 0 || y < 0)
        holder->setTopLeftPosition (holder->getX() + holder->getWidth() / 2, holder->getY() + holder->getHeight() / 2);
    else
        holder->setTopLeftPosition (x, y);

    const bool editMode = (bool) editorTree.getProperty (Ids::uiPanelEditMode);
    holder->panelEditModeChanged (editMode);

    for (const auto& child : holderTree)
    {
        // The holder's modulator tree can have children that are not members; only nested
        // modulators are added as components.
        if (! child.hasType (Ids::modulator))
            continue;

        auto* member = addNewComponent (child, nullptr, true);

        if (member == nullptr)
            continue;

        member->getOwner().applyRestoreState();
        member->panelEditModeChanged (editMode);
        // Taken before the member changes hands and set again afterwards, so the saved bounds hold
        // whatever setOwned does to them. Members do not get the holder's shift.
        const auto place = member->getBounds();

        // Tabs need to know which page takes the member, and that comes from the member's own
        // componentTabId; a group gets the same value for each member. If the holder is neither,
        // the member stays where addNewComponent put it.
        if (auto* group = dynamic_cast<VorelGroup*> (holder))
            group->setOwned (member, 1, true);
        else if (auto* tabs = dynamic_cast<VorelTabsComponent*> (holder))
            tabs->setOwned (member, (int) member->getProperty (Ids::componentTabId), true);

        member->setBounds (place);
    }
}

void VorelPanelCanvas::copyWithChildren (VorelComponent* holder)
{
    if (holder == nullptr)
        return;

    juce::ValueTree tree (groupTree);
    // Members are appended to a copy, so the holder's tree in the panel does not gain nested
    // modulators.
    auto holderCopy = holder->getOwner().getObjectTree().createCopy();

    for (auto* member : holder->getOwnedChildren())
        holderCopy.appendChild (travellingCopy (*member), nullptr);

    tree.appendChild (holderCopy, nullptr);
    juce::SystemClipboard::copyTextToClipboard (toClipboardDocument (tree));
}

//==============================================================================
bool VorelPanelCanvas::writeComponentFile (const juce::ValueTree& modulatorTree, const juce::File& file)
{
    // The tree is serialised in memory first, and replaceWithData goes through a temporary file,
    // so a write that fails midway does not leave a half-written component file in place of the
    // old one.
    juce::MemoryOutputStream data;
    modulatorTree.writeToStream (data);
    return file.replaceWithData (data.getData(), data.getDataSize());
}

juce::ValueTree VorelPanelCanvas::readComponentFile (const juce::File& file)
{
    // The size is checked before loading, so that a huge file is never read into memory.
    if (! file.existsAsFile() || file.getSize() > maxComponentFileSize)
        return {};

    juce::MemoryBlock data;

    if (! file.loadFileAsData (data))
        return {};

    // Component files travel between users: every count of the stream is checked first.
    const auto tree = VorelPanelFileFormat::readBinaryStream (data.getData(), data.getSize());
    // A readable tree of another type also comes back invalid, so callers need only test isValid.
    return tree.hasType (Ids::modulator) ? tree : juce::ValueTree();
}

void VorelPanelCanvas::exportComponent (VorelComponent* component)
{
    auto* canvasOwner = getCanvasOwner();

    if (component == nullptr || canvasOwner == nullptr)
        return;

    // The folder is the user's, not the panel's: a shared panel must not carry it.
    auto settings = canvasOwner->getCanvasApplicationSettings();
    auto folder = settings.getProperty (Ids::lastBrowsedComponentDir).toString();

    // Covers both a first export and invalid settings, whose properties read as empty.
    if (folder.isEmpty())
        folder = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getFullPathName();

    const auto initial = juce::File (folder).getChildFile (component->getOwner().getName() + ".component");
    // A named local, so that it lives until after the chooser has returned.
    const VorelDialogs::ScopedFileChooserKind kind (settings);
    auto chosen = VorelDialogs::get().chooseFileToSave ("Vorel component file", initial, "*.component");

    if (chosen == juce::File())
        return;

    // Replaces the last extension or adds one: "lead" and "lead.txt" both become "lead.component".
    chosen = chosen.withFileExtension ("component");

    if (settings.isValid())
        settings.setProperty (Ids::lastBrowsedComponentDir, chosen.getParentDirectory().getFullPathName(), nullptr);

    writeComponentFile (component->getOwner().getObjectTree(), chosen);
}

juce::String VorelPanelCanvas::resourceNameForFile (const juce::String& path)
{
    // Both separators are cut whatever the platform; a path without one passes through whole.
    const auto name = path.fromLastOccurrenceOf ("/", false, false).fromLastOccurrenceOf ("\\", false, false);
    const int dot = name.lastIndexOfChar ('.');
    // A dot in first place does not count as the start of an extension, so ".png" stays ".png"
    // rather than becoming empty, while "knob.big.png" gives "knob.big".
    return dot >= 1 ? name.substring (0, dot) : name;
}

void VorelPanelCanvas::importImageAsResource (const juce::File& file, int x, int y)
{
    auto* canvasOwner = getCanvasOwner();

    if (canvasOwner == nullptr)
        return;

    const auto name = resourceNameForFile (file.getFullPathName());

    if (canvasOwner->addCanvasResource (file, name).failed())
    {
        VorelDialogs::get().showMessage (VorelDialogs::Icon::info, "Image import", "Can't import the file as a image resource");
        return;
    }

    // The image is fetched back from the resource before a component is made: its size is needed
    // below, and a resource that yields no image gets no component.
    const auto image = canvasOwner->getCanvasResourceImage (name);

    if (! image.isValid())
    {
        VorelDialogs::get().showMessage (VorelDialogs::Icon::info, "Image import",
                                         "Image has been imported as a resource, but i can't fetch if from the resource manager");
        return;
    }

    if (auto* component = addComponentOfType (Ids::uiImage, { x, y }, nullptr))
    {
        component->setProperty (Ids::uiImageResource, name, false);
        // The component takes the image's pixel size in place of the default size of its type.
        component->setSize (image.getWidth(), image.getHeight());
    }
}

void VorelPanelCanvas::filesDropped (const juce::StringArray& files, int x, int y)
{
    for (const auto& path : files)
    {
        // juce::File expects an absolute path, so other entries are dropped before one is
        // constructed.
        if (path.isEmpty() || ! juce::File::isAbsolutePath (path))
            continue;

        const juce::File file (path);

        if (file.hasFileExtension ("component"))
        {
            // An unreadable file is passed over and the remaining ones are still handled. Unlike a
            // paste, a drop does not force the current layer.
            const auto tree = readComponentFile (file);

            if (tree.isValid())
                if (auto* component = addNewComponent (tree, nullptr, false))
                {
                    component->getOwner().applyRestoreState();
                    component->setTopLeftPosition (x, y);
                }
        }
        else if (file.hasFileExtension ("bpanel;bpanelz;panel;panelz"))
        {
            // Panel files are not placed on the canvas and are kept from the image test below,
            // which would try to decode them.
            continue;
        }
        else if (juce::ImageFileFormat::loadFrom (file).isValid())
        {
            // Reached for whatever file decodes as an image, whatever its extension.
            importImageAsResource (file, x, y);
        }
    }

    // The script is called once per drop, after the built-in handling, with the full list,
    // including the files skipped above.
    if (isUsable (fileDropMethod))
        getCanvasOwner()->getCanvasMethodManager()->call (fileDropMethod.get(), files, x, y);
}
