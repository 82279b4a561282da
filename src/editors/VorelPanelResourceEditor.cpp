/*
 * Lists a panel's resources in a sortable table and adds, overwrites, removes, moves or reloads
 * them from four buttons. The table callbacks index resourceRows, a list of plain pointers that
 * updateTable fetches afresh from the resource manager. Once sorted, a row number is no longer the
 * manager's index, so removal goes by pointer. Moving and reloading share
 * reloadResourceFromSource, which copies a source file over the resource's data file, and then
 * tell the owner which resources to reload. An editor without a panel has no manager and shows an
 * empty table.
 */
#include "editors/VorelPanelResourceEditor.h"
#include "editors/VorelPanelEditor.h"
#include "editors/VorelPanelProperties.h"
#include "panel/VorelPanel.h"
#include "panel/VorelPanelOwner.h"
#include "panel/VorelPanelResource.h"
#include "panel/VorelPanelResourceManager.h"
#include "core/VorelDialogs.h"
#include "core/VorelFileWriter.h"
#include "core/VorelLog.h"
#include "core/VorelIds.h"

namespace
{
    const juce::Colour buttonColour (0xffb2b2b2);
    const juce::Colour selectionColour (0xff4364ff);
    const juce::String moveTitle ("Move resources to panel folder");
    const juce::String reloadTitle ("Reload resources");

    juce::String nameWithoutExtension (const juce::String& fileName)
    {
        // The extension is what follows the last dot: "a.b.png" gives "a.b". A dot at index 0 does
        // not count, so ".hidden" stays whole and the name never becomes empty through the cut.
        const int dot = fileName.lastIndexOfChar ('.');
        return dot > 0 ? fileName.substring (0, dot) : fileName;
    }

    juce::int64 dataSize (const VorelPanelResource* resource)
    {
        // A null resource or a missing data file counts as 0 bytes, so painting and sorting by
        // size need no check of their own.
        return resource != nullptr && resource->getFile().existsAsFile() ? resource->getFile().getSize() : 0;
    }
}

VorelPanelResourceEditor::VorelPanelResourceEditor (VorelPanelEditor& ownerEditor)
    : owner (ownerEditor)
{
    table = std::make_unique<juce::TableListBox> ("Resource List", this);
    addAndMakeVisible (*table);
    table->setName ("resourceList");

    // Fills the given member in place, so buttonClicked can later tell the buttons apart by
    // comparing pointers.
    const auto makeButton = [this] (std::unique_ptr<juce::TextButton>& button, const juce::String& text,
                                    const juce::String& tooltip)
    {
        button = std::make_unique<juce::TextButton>();
        addAndMakeVisible (*button);
        button->setTooltip (tooltip);
        button->setButtonText (text);
        button->addListener (this);
        button->setColour (juce::TextButton::buttonColourId, buttonColour);
    };

    makeButton (addButton, "Add", "Add new resources");
    addButton->setName ("new button");
    makeButton (removeButton, "Remove", "Remove selected resources");
    makeButton (moveButton, "Move...", "Move resources to panel folder");
    makeButton (reloadButton, "Reload", "Reload all resources");

    font = juce::Font (juce::Font::getDefaultSansSerifFontName(), 12.0f, juce::Font::plain);

    table->setRowHeight (22);
    table->getViewport()->setSingleStepSizes (20, 22);
    table->setHeaderHeight (22);
    table->setMultipleSelectionEnabled (true);

    auto& header = table->getHeader();
    header.setStretchToFitActive (true);
    header.addColumn ("Name", 1, 160, 128);
    header.addColumn ("Size", 2, 48, 48);
    header.addColumn ("Type", 3, 32, 32);

    // setSize runs resized(), which places the table and the four buttons, so it comes after they
    // are made. updateTable needs the table too.
    setSize (216, 340);
    updateTable();
}

VorelPanelResourceEditor::~VorelPanelResourceEditor()
{
    // The table holds this object as its model through a plain pointer; it is cleared before the
    // members go.
    table->setModel (nullptr);
}

VorelPanelResourceManager* VorelPanelResourceEditor::getResourceManager() const
{
    auto* panel = owner.getOwner();
    return panel != nullptr ? &panel->getResourceManager() : nullptr;
}

void VorelPanelResourceEditor::updateTable()
{
    // The new rows must be in place before updateContent, which asks getNumRows for the count.
    if (auto* resources = getResourceManager())
        resourceRows = resources->getResourcesCopy();
    else
        resourceRows.clear();

    // A selection is kept as row numbers, which could mean other resources in the new list, so it
    // is dropped.
    table->deselectAllRows();
    table->updateContent();

    if (auto* pane = owner.getPropertyPane())
        pane->refreshAll();

    // Sorting changes the order but not the number of rows, so it may follow updateContent; the
    // repaint at the end shows the result.
    if (resourceRows.size() >= 2)
        sortRows();

    table->repaint();
}

void VorelPanelResourceEditor::visibilityChanged()
{
    // The pointers are fetched again when the component is shown or hidden, and the table is then
    // told to ask for the row count.
    if (auto* resources = getResourceManager())
        resourceRows = resources->getResourcesCopy();

    table->updateContent();
}

void VorelPanelResourceEditor::resized()
{
    // The bottom 32 pixels belong to the buttons. At a height of 340 the table ends at 308 and the
    // buttons run from 312 to 336, which leaves 4 pixels above and below them.
    table->setBounds (0, 0, getWidth(), getHeight() - 32);
    const int y = getHeight() - 28;
    addButton->setBounds (0, y, 64, 24);
    removeButton->setBounds (72, y, 64, 24);
    moveButton->setBounds (144, y, 64, 24);
    reloadButton->setBounds (getWidth() - 64, y, 64, 24);
}

//==============================================================================
int VorelPanelResourceEditor::getNumRows()
{
    return resourceRows.size();
}

void VorelPanelResourceEditor::paintRowBackground (juce::Graphics& g, int, int width, int height, bool selected)
{
    // Unselected rows paint nothing here, so the table's own background shows through.
    if (! selected)
        return;

    g.setGradientFill (juce::ColourGradient (selectionColour.brighter (0.2f), 0.0f, 0.0f,
                                             selectionColour.darker (0.25f), 0.0f, (float) height, false));
    g.fillRect (0, 0, width, height);
}

juce::String VorelPanelResourceEditor::getCellText (int row, int column) const
{
    // juce::Array returns a null pointer for an index out of range, so a row that no longer exists
    // gives empty text.
    const auto* resource = resourceRows[row];

    if (resource == nullptr)
        return {};

    switch (column)
    {
        case 1:  return resource->getName();
        case 2:
        {
            // The size is read from disk each time the cell is painted. 500 bytes show as "500
            // bytes (500)", the rounded form first and the exact count in brackets.
            const auto size = dataSize (resource);
            return juce::File::descriptionOfSizeInBytes (size) + " (" + juce::String (size) + ")";
        }
        case 3:  return resource->getTypeDescription();
        default: return {};
    }
}

void VorelPanelResourceEditor::paintCell (juce::Graphics& g, int row, int column, int width, int height, bool selected)
{
    if (resourceRows[row] == nullptr)
        return;

    g.setColour (selected ? juce::Colour (0xffffffff) : juce::Colour (0xff000000));
    g.setFont (column == 1 ? font.boldened() : font);
    g.drawFittedText (getCellText (row, column), 4, 2, width - 8, height - 4, juce::Justification::centredLeft, 2);
}

void VorelPanelResourceEditor::cellClicked (int row, int, const juce::MouseEvent& event)
{
    // A plain click is left to the table's own selection handling; the menu is for the right
    // button.
    if (! event.mods.isRightButtonDown())
        return;

    juce::PopupMenu menu;
    menu.addSectionHeader ("Resource");
    menu.addItem (1, "More info", true, false);

    // 1 is the id of the "More info" item; any other result does nothing.
    if (VorelDialogs::get().showMenu (menu) == 1)
        showResourceInfo (row);
}

void VorelPanelResourceEditor::cellDoubleClicked (int row, int, const juce::MouseEvent&)
{
    showResourceInfo (row);
}

void VorelPanelResourceEditor::backgroundClicked (const juce::MouseEvent&)
{
    table->deselectAllRows();
}

void VorelPanelResourceEditor::sortOrderChanged (int columnId, bool forwards)
{
    sortColumn = columnId;
    // The direction is a factor for compareElements: 1 keeps its order, -1 reverses it.
    sortDirection = forwards ? 1 : -1;

    if (resourceRows.size() >= 2)
        sortRows();
}

void VorelPanelResourceEditor::sortRows()
{
    std::sort (resourceRows.begin(), resourceRows.end(), [this] (VorelPanelResource* a, VorelPanelResource* b)
    {
        // With sizes 100 and 300 compareElements gives -1: times 1 that is below 0, so 100 comes
        // first; times -1 it is not, so 300 does. Equal elements give 0 in both directions, as
        // std::sort requires of its comparison. The sort is not stable, so rows with equal keys
        // may change places.
        return compareElements (a, b) * sortDirection < 0;
    });
}

int VorelPanelResourceEditor::compareElements (VorelPanelResource* a, VorelPanelResource* b) const
{
    // Natural comparison takes runs of digits as numbers, so "img2" comes before "img10"; false
    // makes it ignore case.
    if (sortColumn == 1)
        return a->getName().compareNatural (b->getName(), false);

    if (sortColumn == 2)
    {
        const auto sizeA = dataSize (a);
        const auto sizeB = dataSize (b);
        // The sizes are compared rather than subtracted, because a 64-bit difference may not fit
        // the int result.
        return sizeA == sizeB ? 0 : (sizeA < sizeB ? -1 : 1);
    }

    return 0;
}

void VorelPanelResourceEditor::buttonClicked (juce::Button* button)
{
    if (button == addButton.get())          addResources();
    else if (button == removeButton.get())  removeSelectedResources();
    else if (button == moveButton.get())    moveResourcesToPanelFolder();
    else if (button == reloadButton.get())  reloadSelectedResources();
}

//==============================================================================
void VorelPanelResourceEditor::addResources()
{
    const auto lastDir = juce::File (owner.getManager().getProperty (Ids::vorelLastBrowsedResourceDir).toString());
    // A named local, so that it lives until the function ends and covers the chooser call below.
    const VorelDialogs::ScopedFileChooserKind kind (owner.getManager().getManagerTree());
    // An empty choice adds nothing and leaves the remembered folder alone, but still refreshes the
    // table.
    addResourceFiles (VorelDialogs::get().chooseFilesToOpen ("Resource file", lastDir, "*.*"));
}

void VorelPanelResourceEditor::addResourceFiles (const juce::Array<juce::File>& files)
{
    auto* resources = getResourceManager();

    if (resources == nullptr)
        return;

    for (int i = 0; i < files.size(); ++i)
    {
        const auto& file = files.getReference (i);

        // The first file's folder becomes the chooser's next starting point. The null undo manager
        // keeps this out of the undo history.
        if (i == 0)
            owner.getManager().getManagerTree().setProperty (Ids::vorelLastBrowsedResourceDir,
                                                             file.getParentDirectory().getFullPathName(), nullptr);

        // Resources are matched by name without extension, so "kick.wav" and "kick.aif" compete
        // for the one name "kick".
        const auto name = nameWithoutExtension (file.getFileName());

        if (resources->getResource (name) == nullptr)
        {
            // A file that cannot be added is logged and the loop goes on to the next one.
            const auto result = resources->addResource (file, {});

            if (result.failed())
                VorelLog::log ("Resource " + name + " was not added: " + result.getErrorMessage(), VorelLogLevel::Warn);

            continue;
        }

        // An unset property counts as false, so the user is asked; when it is true the old
        // resource is replaced without a question.
        const auto& overwrite = owner.getManager().getProperty (Ids::vorelOverwriteResources);

        if (! (overwrite.isVoid() ? false : (bool) overwrite)
            && ! VorelDialogs::get().askOkCancel (VorelDialogs::Icon::question, "Are you sure?",
                                                  "Resource: " + name + " already exists. Overwrite?", "Yes", "No"))
            return;

        overwriteResource (file, name);
    }

    updateTable();
}

// Replaces the resource of that name by one made from the file, in three steps: copy the new data
// into the resource folder, remove the old resource, add the new one. The caller must have checked
// that there is a resource manager, as the pointer is used here unchecked. Returns true only if
// the new resource was added.
bool VorelPanelResourceEditor::overwriteResource (const juce::File& file, const juce::String& name)
{
    auto* resources = getResourceManager();
    const int index = resources->getResourceIndex (name);

    if (index < 0)
        return false;

    if (! resources->createResourceFolderIfNeeded())
    {
        VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, "Resource file",
                                         "Resource: " + name + " was not overwritten: the panel has no resource folder.");
        return false;
    }

    auto* old = resources->getResource (index);
    // The data file is named after the chosen file with its extension, not after the resource. So
    // "kick" may go from kick.wav to kick.aif, and the two branches below tell these cases apart.
    const auto newDataFile = resources->getResourcesDirectory().getChildFile (file.getFileName());

    // The new data goes in place before the old resource goes: a copy that fails leaves the old one
    // and its file as they were.
    if (newDataFile != file)
    {
        // Skipped when the chosen file already is the data file in the resource folder, as there
        // is nothing to copy then.
        const auto copied = VorelFileWriter::replaceWithCopyOf (newDataFile, file);

        if (copied.failed())
        {
            VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, "Resource file",
                                             "Resource: " + name + " was not overwritten, its old data stays: "
                                                 + copied.getErrorMessage());
            return false;
        }
    }

    // The old file goes with the old resource only when the new one lives under another file name.
    if (old->getFile() == newDataFile)
    {
        // The old resource's data file is the very path that now holds the new data. A sibling
        // such as "kick.wav.new" keeps the data while the resource is removed, and is then moved
        // back under the real name.
        const auto keptData = newDataFile.getSiblingFile (newDataFile.getFileName() + ".new");
        newDataFile.copyFileTo (keptData);
        resources->removeResource (index);
        keptData.moveFileTo (newDataFile);
    }
    else
    {
        // Here the old resource has another file, say kick.wav beside the new kick.aif, so
        // removing it does not touch the new data.
        resources->removeResource (index);
    }

    // The old resource has been removed by now, so a failure is reported but not rolled back.
    const auto added = resources->addResource (file, {});

    if (added.failed())
        VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, "Resource file",
                                         "Resource: " + name + " could not be added again: " + added.getErrorMessage());

    return added.wasOk();
}

void VorelPanelResourceEditor::removeSelectedResources()
{
    if (auto* resources = getResourceManager())
    {
        // A copy of the selection, so the row numbers stay fixed while resources are removed.
        const auto selected = table->getSelectedRows();

        for (int i = selected.size(); --i >= 0;)
        {
            // The manager's list is fetched on each pass because a removal shifts the indexes
            // after it. The row gives the pointer and the pointer gives the manager's index: after
            // sorting, row 0 may well be the manager's resource 3.
            const auto all = resources->getResourcesCopy();
            resources->removeResource (all.indexOf (resourceRows[selected[i]]));
        }
    }

    // resourceRows still holds pointers to the removed resources until this call replaces them, so
    // nothing may read through them before it.
    updateTable();
}

// Finds the file a resource's data came from: first the resource's own answer, then the raw path
// stored in its tree. An empty File means there is no usable source. Existence is not checked
// here; the callers that copy from the file do that.
juce::File VorelPanelResourceEditor::getStoredSourceFile (const VorelPanelResource& resource) const
{
    const auto inside = resource.getSourceFile();

    if (inside != juce::File())
        return inside;

    // A source elsewhere is kept as an absolute path; it is read only where the user agrees to it.
    const auto stored = resource.getResourceTree().getProperty (Ids::resourceSourceFile).toString();
    return juce::File::isAbsolutePath (stored) ? juce::File (stored) : juce::File();
}

// Decides whether reloadResourceFromSource may copy from a file without asking. A file at any
// depth below the settings folder or the saved panel's folder counts as inside; without a panel
// the answer is false, so the user is asked.
bool VorelPanelResourceEditor::isInsideOwnFolders (const juce::File& file) const
{
    auto* panel = owner.getOwner();

    if (panel == nullptr)
        return false;

    const auto settings = owner.getManager().getSettingsDirectory();
    // The path of a panel that was never saved is not absolute; the panel folder then stays empty
    // and the settings folder alone counts.
    const auto panelFile = juce::File::isAbsolutePath (panel->getProperty (Ids::panelFilePath).toString())
                               ? juce::File (panel->getProperty (Ids::panelFilePath).toString()) : juce::File();
    const auto panelFolder = panelFile == juce::File() ? juce::File() : panelFile.getParentDirectory();

    return (settings != juce::File() && file.isAChildOf (settings))
        || (panelFolder != juce::File() && file.isAChildOf (panelFolder));
}

void VorelPanelResourceEditor::moveResourcesToPanelFolder()
{
    auto* panel = owner.getOwner();
    auto* resources = getResourceManager();

    if (panel == nullptr || resources == nullptr)
        return;

    // An empty File here means there is no place to move to, which ends the move before the user
    // is asked anything.
    const auto target = resources->getPanelResourcesFolder();

    if (target == juce::File())
    {
        VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, moveTitle,
                                         "The panel has no folder yet: save it first.");
        return;
    }

    if (! VorelDialogs::get().askOkCancel (VorelDialogs::Icon::question, moveTitle,
                                           "Do you want to move all resources to the panel folder (location="
                                               + target.getFullPathName() + ")?", "Yes", "No"))
    {
        owner.reloadResources ({});
        return;
    }

    // A plain file standing at the folder's path would make it impossible to create the folder, so
    // it is ruled out first.
    if (target.exists() && ! target.isDirectory())
    {
        VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, moveTitle,
                                         "Failed to access resources folder '" + target.getFullPathName() + "'.");
        return;
    }

    if (! target.exists())
    {
        const auto made = target.createDirectory();

        if (made.failed())
        {
            VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, moveTitle,
                                             "Failed to create resources folder '" + target.getFullPathName() + "'.\n"
                                                 + made.getErrorMessage());
            return;
        }
    }

    juce::Array<VorelPanelResource*> changed;

    // The loop runs over its own copy of the list, so a refresh of resourceRows meanwhile, for
    // instance while one of the dialogs is open, cannot upset the iteration.
    for (auto* resource : juce::Array<VorelPanelResource*> (resourceRows))
    {
        const auto source = getStoredSourceFile (*resource);

        // Passed over without a message: resources with no source, with a source already below the
        // target folder, or with a source that is gone. A second run therefore skips what the
        // first one moved.
        if (source == juce::File() || source.isAChildOf (target) || ! source.existsAsFile())
            continue;

        // The file name is kept and the folder is not. With sources a/kick.wav and b/kick.wav the
        // first is copied, and the second then meets an existing file and is skipped with a
        // message.
        const auto newFile = target.getChildFile (source.getFileName());

        if (newFile.exists())
        {
            VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, moveTitle,
                                             "Target file '" + newFile.getFullPathName()
                                                 + "' already exists, resource will be skiped.");
            continue;
        }

        // The source is copied and nothing here deletes it, so the user's original stays where it
        // was.
        if (VorelFileWriter::replaceWithCopyOf (newFile, source).failed())
        {
            VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, moveTitle,
                                             "Could not copy resource to file '" + newFile.getFullPathName()
                                                 + "', resource will be skiped.");
            continue;
        }

        // The new source must be set before the reload, which looks the source up again; otherwise
        // it would still read from the old place.
        resource->setSourceFile (newFile);
        changed.add (resource);
        reloadResourceFromSource (*resource);
    }

    // One call after the loop, with just the resources whose source has changed.
    owner.reloadResources (changed);
}

void VorelPanelResourceEditor::reloadSelectedResources()
{
    juce::Array<VorelPanelResource*> toReload;
    const auto selected = table->getSelectedRows();

    // With no selection the button acts on the whole list.
    if (selected.isEmpty())
        toReload = resourceRows;
    else
        for (int i = 0; i < selected.size(); ++i)
            toReload.add (resourceRows[selected[i]]);

    // A selected row beyond the end of resourceRows gives a null pointer, and the loop below
    // dereferences what is left.
    toReload.removeAllInstancesOf (nullptr);

    for (auto* resource : toReload)
        reloadResourceFromSource (*resource);

    // The owner gets the whole list, including resources whose data was not copied. The repaint
    // then reads the file sizes again.
    owner.reloadResources (toReload);
    table->repaint();
}

// Copies the source over the resource's data file and loads it again. Returns false, with the data
// left as it was, when there is no source, the data file lies outside the resource folder, the
// source is the data file itself, the user declines or the copy fails.
bool VorelPanelResourceEditor::reloadResourceFromSource (VorelPanelResource& resource)
{
    const auto source = getStoredSourceFile (resource);

    if (source == juce::File() || ! source.existsAsFile())
        return false;

    const auto& dataFile = resource.getFile();
    auto* resources = getResourceManager();

    // Only a data file in the panel's own resource folder is ever overwritten.
    if (resources == nullptr || ! dataFile.isAChildOf (resources->getResourcesDirectory()))
        return false;

    if (source == dataFile)
        return false;

    // The question comes up only for a source outside the panel's and the settings folders, and
    // names the full path so that the user can judge it.
    if (! isInsideOwnFolders (source)
        && ! VorelDialogs::get().askOkCancel (VorelDialogs::Icon::question, reloadTitle,
                                              "The source of resource " + resource.getName()
                                                  + " lies outside the panel's folder:\n" + source.getFullPathName()
                                                  + "\nCopy it over the resource's data?", "Yes", "No"))
        return false;

    // Read before the copy, which changes it. If the old time is 10.2 s and the new one 10.9 s,
    // both fall in second 10 and the file is set to 11.2 s. A new time of 11.1 s is left alone. A
    // copy that carries an older time is moved forward in the same way.
    const auto oldTime = dataFile.getLastModificationTime();
    const auto copied = VorelFileWriter::replaceWithCopyOf (dataFile, source);

    if (copied.failed())
    {
        VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, reloadTitle,
                                         "Resource " + resource.getName() + " was not reloaded, its old data stays: "
                                             + copied.getErrorMessage());
        return false;
    }

    // The resource's hash, which keys its cached picture, holds the data file's time in whole
    // seconds: new data written within the second of the old must still get a newer time, or the
    // old picture would be shown.
    if (dataFile.getLastModificationTime().toMilliseconds() / 1000 <= oldTime.toMilliseconds() / 1000)
        dataFile.setLastModificationTime (oldTime + juce::RelativeTime::seconds (1.0));

    // Loading comes after the file's time is settled, so it meets the data and the time in their
    // final state.
    resource.load();
    return true;
}

//==============================================================================
juce::String VorelPanelResourceEditor::getResourceInfo (int row)
{
    // A row out of range gives a null pointer and so an empty text, for which showResourceInfo
    // opens no window.
    auto* resource = resourceRows[row];

    if (resource == nullptr)
        return {};

    juce::String text;
    text << "Load time: " << juce::Time (resource->getLoadedTime()).toString (true, true, true, true) << "\n"
         << "Data file: " << resource->getFile().getFullPathName() << "\n"
         << "Source file: " << getStoredSourceFile (*resource).getFullPathName() << "\n"
         << "Source hash: " << juce::String (resource->getHashCode()) << "\n";

    if (resource->getType() == VorelPanelResourceType::Audio)
    {
        // Without a reader the audio block is left out and the general lines remain.
        if (auto* reader = resource->asAudioFormat())
        {
            text << "Type: Audio\n"
                 << "Format name: " << reader->getFormatName() << "\n"
                 << "Sample rate: " << juce::String (reader->sampleRate) << "\n"
                 << "Bits per sample: " << juce::String ((int) reader->bitsPerSample) << "\n"
                 << "Length in samples: " << juce::String (reader->lengthInSamples) << "\n"
                 << "Number of channels: " << juce::String ((int) reader->numChannels) << "\n"
                 << "Metadata:\n\t" << reader->metadataValues.getDescription() << "\n";
        }
    }

    if (resource->getType() == VorelPanelResourceType::Image)
    {
        const auto image = resource->asImage();

        // An image that could not be decoded adds no lines. Any format other than RGB is reported
        // as having alpha, a single-channel image included.
        if (image.isValid())
            text << "Type: Image\n"
                 << "Width: " << juce::String (image.getWidth()) << "\n"
                 << "Height: " << juce::String (image.getHeight()) << "\n"
                 << "Has alpha: " << (image.getFormat() != juce::Image::RGB ? "1" : "0") << "\n";
    }

    return text;
}

void VorelPanelResourceEditor::showResourceInfo (int row)
{
    const auto text = getResourceInfo (row);

    if (text.isEmpty() || ! VorelDialogs::get().canShowWindows())
        return;

    // The label is made on the heap because it must outlive this function: the options take
    // ownership of it and pass it on to the window.
    auto label = std::make_unique<juce::Label> ("", text);
    label->setSize (400, 150);
    label->setJustificationType (juce::Justification::centred);
    label->setFont (juce::Font (12.0f));

    juce::DialogWindow::LaunchOptions options;
    options.content.setOwned (label.release());
    options.dialogTitle = "Resource information";
    options.componentToCentreAround = this;
    options.dialogBackgroundColour = juce::Colour (0xffd3d3d3);
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = true;
    // Returns at once, without waiting for the window to close. The window shows the text as it
    // was at this moment and does not follow later reloads.
    options.launchAsync();
}
