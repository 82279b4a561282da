/*
 * Moves the code of script methods between the panel's tree and .lua files on disk. Saving starts
 * at convertLuaMethodsToFiles, finds the methods through saveLuaCode and walks them depth first,
 * making a folder for a group and a file for a method. Loading walks the tree the same way and
 * puts the text back. The property luaMethodSource steers both: 1 means the code is in a file, so
 * saving skips that method and loading takes it. Both edit the tree without an undo manager.
 */
#include "panel/VorelPanel.h"
#include "panel/VorelPanelPaths.h"
#include "core/VorelPanelFileFormat.h"
#include "core/VorelFileWriter.h"
#include "core/VorelDialogs.h"
#include "core/VorelIds.h"

// The panel folder beside the panel file and the script method files in its "lua" folder: one file
// per method, one sub-folder per method group. Method and group names and stored source paths come
// from panel files, so every file they name is kept inside the method folder.

namespace
{
    void warn (const juce::String& title)
    {
        VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, title, title, "OK");
    }

    // An empty or relative path gives the null File, which callers test for. juce::File itself
    // would resolve a relative path against the current working directory.
    juce::File fileFromPath (const juce::String& path)
    {
        return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
    }
}

// The panel's folder sits beside its file and has the file's name without the extension:
// "/a/b.c/synth.panel" has its last separator at 6 and its last dot at 12, so the result is
// "/a/b.c/synth". Without a stored absolute path the result is the null File.
juce::File VorelPanel::getPanelDirectory() const
{
    const auto path = getProperty (Ids::panelFilePath).toString();

    if (! juce::File::isAbsolutePath (path))
        return {};

    // The extension is cut only from the file's own name, never from a dotted folder above it.
    const int lastSeparator = juce::jmax (path.lastIndexOfChar ('/'), path.lastIndexOfChar ('\\'));
    const int lastDot = path.lastIndexOfChar ('.');

    // The + 1 keeps a name that starts with its only dot: in "/a/.synth" the separator is at 2 and
    // the dot at 3, so nothing is cut and the result isn't the parent folder.
    return juce::File (lastDot > lastSeparator + 1 ? path.substring (0, lastDot) : path);
}

// An empty string, not a path, when the panel has no folder; fileFromPath turns it back into the
// null File for the callers here.
juce::String VorelPanel::getLuaMethodsDirectory() const
{
    const auto panelFolder = getPanelDirectory();
    return panelFolder == juce::File() ? juce::String() : panelFolder.getChildFile ("lua").getFullPathName();
}

juce::File VorelPanel::getLuaMethodSourceFile (const juce::ValueTree& method) const
{
    return VorelPanelPaths::resolveInside (fileFromPath (getLuaMethodsDirectory()),
                                           method.getProperty (Ids::luaMethodSourcePath).toString());
}

juce::File VorelPanel::getLuaMethodGroupPath (const juce::ValueTree& group) const
{
    juce::StringArray names;

    // Climbs from the group to its outermost parent group and puts each name in front, so a group
    // "B" inside "A" ends as "A", "B" and then lua/A/B. The loop stops at the first node of
    // another type, or at the invalid tree above the root.
    for (auto node = group; node.hasType (Ids::luaMethodGroup); node = node.getParent())
    {
        const auto name = VorelPanelPaths::legaliseName (node.getProperty (Ids::name).toString());

        if (name.isNotEmpty())
            names.insert (0, name);
    }

    auto folder = fileFromPath (getLuaMethodsDirectory());

    if (folder == juce::File())
        return {};

    for (const auto& name : names)
        folder = folder.getChildFile (name);

    return folder;
}

juce::Result VorelPanel::convertLuaMethodsToFiles (const juce::String& folderPath)
{
    const auto folder = fileFromPath (folderPath);

    // Tested before the null File below; a null File doesn't exist as a file, so an empty or
    // relative path passes here and fails there.
    if (folder.existsAsFile())
        return juce::Result::fail ("Convert to files can't create directory (a file with that name already exists): "
                                   + folderPath);

    // A panel that was never saved has no method folder to convert into.
    if (folder == juce::File())
        return juce::Result::fail ("Convert to files can't create directory: " + folderPath);

    if (! folder.exists())
        folder.createDirectory();

    return saveLuaCode (folder);
}

// A tree without a luaManager is an error, but a manager without a methods node has nothing to
// write and succeeds.
juce::Result VorelPanel::saveLuaCode (const juce::File& folder)
{
    const auto luaManagerTree = panelTree.getChildWithName (Ids::luaManager);

    if (! luaManagerTree.isValid())
        return juce::Result::fail ("saveLuaCode failed due to missing luaManager");

    const auto methods = luaManagerTree.getChildWithName (Ids::luaManagerMethods);
    return methods.isValid() ? saveLuaMethodChildren (folder, methods) : juce::Result::ok();
}

// The tree is passed by value, yet a ValueTree is a handle to shared data, so the edits reach the
// panel's own tree. The first failure ends the walk; methods saved before it stay converted.
juce::Result VorelPanel::saveLuaMethodChildren (const juce::File& folder, juce::ValueTree tree)
{
    for (int i = 0; i < tree.getNumChildren(); ++i)
    {
        auto child = tree.getChild (i);
        auto result = juce::Result::ok();

        if (child.hasType (Ids::luaMethod))
        {
            // A method that is already in a file has no luaMethodCode left, so saving it again
            // would write an empty file.
            if ((int) child.getProperty (Ids::luaMethodSource) != 1)
                result = saveLuaMethod (folder, child);
        }
        else if (child.hasType (Ids::luaMethodGroup))
        {
            result = saveLuaMethodGroup (folder, child);
        }

        if (result.failed())
            return result;
    }

    return juce::Result::ok();
}

juce::Result VorelPanel::saveLuaMethodGroup (const juce::File& folder, juce::ValueTree group)
{
    const auto name = group.getProperty (Ids::name).toString();

    if (name.isEmpty())
        return juce::Result::fail ("Method group is empty");

    // The group's name is one folder name inside the folder, whatever the file held.
    const auto legalName = VorelPanelPaths::legaliseName (name);
    const auto groupFolder = folder.getChildFile (legalName.isNotEmpty() ? legalName : juce::String ("_"));
    // Succeeds as well when the folder is already there, so groups with the same legal name share
    // it; saveLuaMethod then keeps their files apart.
    const auto created = groupFolder.createDirectory();

    if (created.failed())
    {
        warn ("Could not save lua method group");
        return created;
    }

    return saveLuaMethodChildren (groupFolder, group);
}

// The tree is changed only after the file has been written, so a failed write leaves the method
// with its code and its old name.
juce::Result VorelPanel::saveLuaMethod (const juce::File& folder, juce::ValueTree method)
{
    const auto name = method.getProperty (Ids::luaMethodName).toString();
    const auto code = method.getProperty (Ids::luaMethodCode).toString();

    if (name.isEmpty())
        return juce::Result::fail ("Method name is empty");

    const auto legalName = VorelPanelPaths::legaliseName (name);
    const auto baseName = legalName.isNotEmpty() ? legalName : juce::String ("_");
    auto file = folder.getChildFile (baseName + ".lua");

    // An existing file is not overwritten: if "init.lua" is there, the method goes to "init2.lua".
    if (file.exists())
        file = folder.getNonexistentChildFile (baseName, ".lua", false);

    if (VorelFileWriter::replaceWithText (file, code, true).failed())
    {
        warn ("Could not save lua method");
        return juce::Result::fail ("saveLuaMethod: could not save lua method.");
    }

    const auto methodFolder = fileFromPath (getLuaMethodsDirectory());

    // The name follows the file, since making it legal or adding a number may have changed it.
    method.setProperty (Ids::luaMethodName, file.getFileNameWithoutExtension(), nullptr);
    // Relative to the panel's own method folder, whatever folder was passed in, because
    // getLuaMethodSourceFile resolves it from there. A file "start.lua" in the group folder "Init"
    // is stored as the path of that file below the method folder.
    method.setProperty (Ids::luaMethodSourcePath,
                        methodFolder != juce::File() ? file.getRelativePathFrom (methodFolder) : file.getFullPathName(),
                        nullptr);
    method.setProperty (Ids::luaMethodSource, 1, nullptr);
    method.removeProperty (Ids::luaMethodCode, nullptr);
    return juce::Result::ok();
}

void VorelPanel::loadLuaMethodFiles (const juce::File& methodFolder, juce::ValueTree tree) const
{
    for (int i = 0; i < tree.getNumChildren(); ++i)
    {
        auto child = tree.getChild (i);

        if (child.hasType (Ids::luaMethod))
        {
            if ((int) child.getProperty (Ids::luaMethodSource) == 1)
                loadLuaMethodFile (methodFolder, child);
        }
        else if (child.hasType (Ids::luaMethodGroup))
        {
            loadLuaMethodFiles (methodFolder, child);
        }
    }
}

void VorelPanel::loadLuaMethodFile (const juce::File& methodFolder, juce::ValueTree method) const
{
    const auto name = method.getProperty (Ids::luaMethodName).toString();
    const auto path = method.getProperty (Ids::luaMethodSourcePath).toString();

    // Such a method is left as it is and still counts as stored in a file.
    if (name.isEmpty() || path.isEmpty())
        return;

    // A path that leads outside the method folder reads as a missing file.
    const auto file = VorelPanelPaths::resolveInside (methodFolder, path);
    juce::MemoryBlock data;
    juce::String code;

    // A file that is missing or can't be read leaves the code empty; the steps below run all the
    // same.
    if (file != juce::File() && VorelPanelFileFormat::readFile (file, data))
        code = juce::String::createStringFromData (data.getData(), (int) data.getSize());

    // The code is set last, so a tree listener that is told of it already finds the method marked
    // as held in the tree.
    method.removeProperty (Ids::luaMethodSourcePath, nullptr);
    method.setProperty (Ids::luaMethodSource, 0, nullptr);
    method.setProperty (Ids::luaMethodCode, code, nullptr);
}
