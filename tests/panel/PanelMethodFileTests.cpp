// Script method files: the panel folder, converting methods into files (layout, CR LF, name clashes,
// converting twice, errors), reading them back into an export copy, and names and stored paths from
// hostile files that must stay inside the method folder.
#include "application/VorelManagerFixture.h"
#include "support/AnsweringDialogs.h"
#include "core/VorelIds.h"

namespace
{
    // A method that carries its code in the tree. luaMethodSource is 0 for this kind and 1 for a
    // method whose code lives in a file.
    juce::ValueTree method (const juce::String& name, const juce::String& code)
    {
        juce::ValueTree m (Ids::luaMethod);
        m.setProperty (Ids::luaMethodName, name, nullptr);
        m.setProperty (Ids::luaMethodCode, code, nullptr);
        m.setProperty (Ids::luaMethodSource, 0, nullptr);
        return m;
    }

    // Stores the path just as given, without a check, so a test can plant one that leads out of
    // the folder. No code property is set.
    juce::ValueTree fileMethod (const juce::String& name, const juce::String& path)
    {
        juce::ValueTree m (Ids::luaMethod);
        m.setProperty (Ids::luaMethodName, name, nullptr);
        m.setProperty (Ids::luaMethodSourcePath, path, nullptr);
        m.setProperty (Ids::luaMethodSource, 1, nullptr);
        return m;
    }

    juce::ValueTree group (const juce::String& name)
    {
        juce::ValueTree g (Ids::luaMethodGroup);
        g.setProperty (Ids::name, name, nullptr);
        return g;
    }

    // Decodes the raw bytes as UTF-8, so line endings are compared just as they stand on disk.
    juce::String bytesOf (const juce::File& file)
    {
        juce::MemoryBlock data;
        file.loadFileAsData (data);
        return juce::String::fromUTF8 (static_cast<const char*> (data.getData()), (int) data.getSize());
    }

    // A panel saved as <temp>/synth.panel whose method tree is replaced by the test's own.
    struct PanelMethodFiles : public ::testing::Test
    {
        // Only the path is set; no panel file is written here. The folders are worked out from
        // that path: <temp>/synth.panel leads to <temp>/synth/lua, which is what methodFolder
        // holds.
        PanelMethodFiles()
        {
            panel.setProperty (Ids::panelFilePath, temp.folder.getChildFile ("synth.panel").getFullPathName(), false);
            // Emptied so that getChild (0) is the first node a test adds.
            methods.removeAllChildren (nullptr);
        }

        VorelTest::ManagerFixture fixture;
        VorelTest::TemporaryFolder temp;
        VorelPanel& panel = *fixture.manager->addPanel ({});
        AnsweringDialogs& dialogs = VorelTest::installAnsweringDialogs();
        // A ValueTree refers to shared data, so nodes appended here are in the live panel at once.
        // It is built from panel and must be declared after it.
        juce::ValueTree methods = panel.getPanelTree().getChildWithName (Ids::luaManager)
                                                      .getChildWithName (Ids::luaManagerMethods);
        juce::File methodFolder = temp.folder.getChildFile ("synth").getChildFile ("lua");

        // Takes the folder from the panel, while the tests look in methodFolder, so a wrong folder
        // shows up as missing files.
        juce::Result convert()      { return panel.convertLuaMethodsToFiles (panel.getLuaMethodsDirectory()); }
    };
}

TEST_F (PanelMethodFiles, ThePanelFolderIsThePanelFileWithoutItsExtension)
{
    struct Case { juce::String path; juce::String folder; };
    // Only the last extension of the file name is cut: a.b.bpanelz becomes a.b.
    const Case cases[] = {
        { "/p/synth.panel",       "/p/synth" },
        { "/p/synth",             "/p/synth" },
        { "/p/my.panels/synth",   "/p/my.panels/synth" },    // a dotted folder is not an extension
        { "/p/a.b.bpanelz",       "/p/a.b" },
        { "",                     "" },
    };

    for (const auto& c : cases)
    {
        panel.setProperty (Ids::panelFilePath, c.path, false);
        EXPECT_EQ (c.folder, panel.getPanelDirectory().getFullPathName()) << c.path;
        // Without a panel path the method folder is empty too. A bare "/lua" would point to the
        // root of the disk.
        EXPECT_EQ (c.folder.isEmpty() ? juce::String() : c.folder + "/lua", panel.getLuaMethodsDirectory()) << c.path;
    }
}

TEST_F (PanelMethodFiles, MethodsBecomeFilesInTheirGroupFolders)
{
    // Holds one of each line ending: the lone LF gains a CR, the CR LF pair is not doubled and the
    // lone CR stays as it is.
    methods.appendChild (method ("init", "a\nb\r\nc\rd"), nullptr);
    auto lcd = group ("LCD");
    lcd.appendChild (method ("draw", "function draw() end"), nullptr);
    auto inner = group ("Inner");
    inner.appendChild (method ("deep", "x = 1"), nullptr);
    lcd.appendChild (inner, nullptr);
    methods.appendChild (lcd, nullptr);
    // A node that is neither method nor group must be passed over: the conversion still succeeds
    // and the file count below stays at three.
    methods.appendChild (juce::ValueTree (Ids::modulator), nullptr);

    ASSERT_TRUE (convert().wasOk());

    const auto init = methods.getChild (0);
    EXPECT_EQ (juce::String ("a\r\nb\r\nc\rd"), bytesOf (methodFolder.getChildFile ("init.lua"))) << "lone LF becomes CR LF";
    // The stored path is relative to the method folder and uses forward slashes, with the group
    // folders in front, as in "LCD/draw.lua" below.
    EXPECT_EQ (juce::String ("init.lua"), init.getProperty (Ids::luaMethodSourcePath).toString());
    EXPECT_EQ (juce::var (1), init.getProperty (Ids::luaMethodSource));
    // The code leaves the tree once it is in the file, so there are no two copies that could drift
    // apart.
    EXPECT_FALSE (init.hasProperty (Ids::luaMethodCode));

    const auto draw = lcd.getChild (0);
    EXPECT_TRUE (methodFolder.getChildFile ("LCD/draw.lua").existsAsFile());
    EXPECT_EQ (juce::String ("LCD/draw.lua"), draw.getProperty (Ids::luaMethodSourcePath).toString());
    EXPECT_TRUE (methodFolder.getChildFile ("LCD/Inner/deep.lua").existsAsFile());
    // The path of a group is made of the names of its parents and its own, here LCD and then
    // Inner.
    EXPECT_EQ (methodFolder.getChildFile ("LCD/Inner"), panel.getLuaMethodGroupPath (inner));
    EXPECT_EQ (methodFolder.getChildFile ("LCD/draw.lua"), panel.getLuaMethodSourceFile (draw));

    // Converting again writes no file: every method already lives in one.
    const auto written = methodFolder.getChildFile ("init.lua").getLastModificationTime();
    methodFolder.getChildFile ("init.lua").setLastModificationTime (juce::Time (2000, 0, 1, 0, 0));
    ASSERT_TRUE (convert().wasOk());
    EXPECT_NE (written, methodFolder.getChildFile ("init.lua").getLastModificationTime());
    // The three folders together still hold just init, draw and deep; a second conversion must not
    // add copies such as init2.lua.
    EXPECT_EQ (3, methodFolder.getNumberOfChildFiles (juce::File::findFiles) + methodFolder.getChildFile ("LCD").getNumberOfChildFiles (juce::File::findFiles)
                  + methodFolder.getChildFile ("LCD/Inner").getNumberOfChildFiles (juce::File::findFiles));
}

TEST_F (PanelMethodFiles, NameClashesTakeTheNextFreeName)
{
    methodFolder.createDirectory();
    // This file belongs to no method in the tree, so a name is also taken when only a file on disk
    // has it. The file must keep its text.
    methodFolder.getChildFile ("mode7.lua").replaceWithText ("old");
    methods.appendChild (method ("init", "one"), nullptr);
    methods.appendChild (method ("init", "two"), nullptr);
    methods.appendChild (method ("mode7", "seven"), nullptr);

    ASSERT_TRUE (convert().wasOk());

    EXPECT_EQ (juce::String ("init"), methods.getChild (0).getProperty (Ids::luaMethodName).toString());
    EXPECT_EQ (juce::String ("init2"), methods.getChild (1).getProperty (Ids::luaMethodName).toString());
    EXPECT_EQ (juce::String ("two"), methodFolder.getChildFile ("init2.lua").loadFileAsString());
    // A name that ends in a digit gets an underscore before the number: init becomes init2, but
    // mode7 becomes mode7_2 and not mode72.
    EXPECT_EQ (juce::String ("mode7_2"), methods.getChild (2).getProperty (Ids::luaMethodName).toString());
    EXPECT_EQ (juce::String ("old"), methodFolder.getChildFile ("mode7.lua").loadFileAsString());
    EXPECT_EQ (juce::String ("seven"), methodFolder.getChildFile ("mode7_2.lua").loadFileAsString());
}

TEST_F (PanelMethodFiles, ConversionErrorsStopTheWalk)
{
    // converted is the number of files in the top method folder when the walk has stopped.
    struct Case { const char* what; std::function<void (juce::ValueTree&)> build; juce::String error; int converted; };

    // What was converted before the error stays on disk. In the first case "a" is written, the
    // empty group stops the walk and "b" is not reached, which leaves one file; in the second the
    // nameless method comes first, which leaves none.
    const Case cases[] = {
        { "empty group name", [] (juce::ValueTree& m) { m.appendChild (method ("a", "1"), nullptr);
                                                        m.appendChild (group (""), nullptr);
                                                        m.appendChild (method ("b", "2"), nullptr); },
          "Method group is empty", 1 },
        { "empty method name", [] (juce::ValueTree& m) { m.appendChild (method ("", "1"), nullptr);
                                                         m.appendChild (method ("b", "2"), nullptr); },
          "Method name is empty", 0 },
    };

    for (const auto& c : cases)
    {
        // Both the tree and the folder are cleared, or files from the case before would be counted
        // again.
        methods.removeAllChildren (nullptr);
        methodFolder.deleteRecursively();
        c.build (methods);

        EXPECT_EQ (c.error, convert().getErrorMessage()) << c.what;
        EXPECT_EQ (c.converted, methodFolder.getNumberOfChildFiles (juce::File::findFiles)) << c.what;
    }

    methodFolder.deleteRecursively();
    // Only the parent is created, because the method folder's own path has to be taken by a plain
    // file here.
    methodFolder.getParentDirectory().createDirectory();
    methodFolder.replaceWithText ("a file where the folder should be");
    EXPECT_EQ ("Convert to files can't create directory (a file with that name already exists): " + methodFolder.getFullPathName(),
               convert().getErrorMessage());

    // A method file that cannot be written (its folder is a file), and a group folder that cannot be made.
    methods.removeAllChildren (nullptr);
    methods.appendChild (method ("blocked", "x"), nullptr);
    // Cleared so that the count of one below covers just the next call.
    dialogs.asked.clear();
    // Called directly, as convert() would already stop at the folder error checked above and not
    // get as far as writing a method.
    EXPECT_EQ (juce::String ("saveLuaMethod: could not save lua method."),
               panel.saveLuaMethod (methodFolder, methods.getChild (0)).getErrorMessage());
    ASSERT_EQ (1u, dialogs.asked.size());
    EXPECT_EQ (juce::String ("Could not save lua method"), dialogs.asked[0].title);
    EXPECT_EQ (juce::var (0), methods.getChild (0).getProperty (Ids::luaMethodSource)) << "the node is unchanged";

    dialogs.asked.clear();
    EXPECT_TRUE (panel.saveLuaMethodGroup (methodFolder, group ("G")).failed());
    ASSERT_EQ (1u, dialogs.asked.size());
    EXPECT_EQ (juce::String ("Could not save lua method group"), dialogs.asked[0].title);
    methodFolder.deleteFile();

    // This comes last, because it takes luaManager out of the panel, and methods is then no longer
    // part of the panel's tree.
    panel.getPanelTree().removeChild (panel.getPanelTree().getChildWithName (Ids::luaManager), nullptr);
    EXPECT_EQ (juce::String ("saveLuaCode failed due to missing luaManager"), convert().getErrorMessage());
}

TEST_F (PanelMethodFiles, HostileNamesAndPathsStayInsideTheMethodFolder)
{
    // Lies exactly two levels above <temp>/synth/lua, so "../../outside.lua" names a file that
    // does exist. A path that is refused below is therefore refused for where it leads, not
    // because the file is missing.
    const auto outside = temp.folder.getChildFile ("outside.lua");
    outside.replaceWithText ("secret");

    // Joined to the method folder as it stands, this name would give <temp>/evil.lua. The group
    // below tries one level up, and its method tries an absolute path.
    methods.appendChild (method ("../../evil", "e"), nullptr);
    auto hostileGroup = group ("../up");
    hostileGroup.appendChild (method ("/abs", "a"), nullptr);
    methods.appendChild (hostileGroup, nullptr);

    ASSERT_TRUE (convert().wasOk());

    // Searches all of the temporary folder, so a file written one or two levels too high is found
    // as well. The planted outside.lua is the one exception.
    for (const auto& file : temp.folder.findChildFiles (juce::File::findFiles, true, "*.lua"))
        if (file != outside)
            EXPECT_TRUE (file.isAChildOf (methodFolder)) << file.getFullPathName();

    EXPECT_EQ (juce::String ("secret"), outside.loadFileAsString());

    // Stored source paths that lead out read as missing files, in the live panel and in an export copy.
    struct Case { const char* path; bool found; };
    // A backslash also separates folders, and ".." is fine as long as the result stays inside.
    // "sub/../../../outside.lua" goes one level down and three up, which ends at the planted file
    // and must be refused.
    const Case cases[] = {
        { "ok.lua", true }, { "sub\\ok.lua", true }, { "sub/../ok.lua", true },
        { "../../outside.lua", false }, { "sub/../../../outside.lua", false },
        { "", false }, { "C:\\shared\\util.lua", false },
    };

    methodFolder.getChildFile ("ok.lua").replaceWithText ("fine");
    // create() also makes the missing folder sub, which the write after it needs.
    methodFolder.getChildFile ("sub/ok.lua").create();
    methodFolder.getChildFile ("sub/ok.lua").replaceWithText ("fine");

    for (const auto& c : cases)
    {
        auto m = fileMethod ("probe", c.path);
        // A default File is the answer for a path that is refused or empty.
        EXPECT_EQ (c.found, panel.getLuaMethodSourceFile (m) != juce::File()) << c.path;

        panel.loadLuaMethodFile (methodFolder, m);
        // This comes down to "fine" for a path that is found and an empty string for the others.
        // The empty path takes the inner branch but ends with the same empty string.
        EXPECT_EQ (c.found || juce::String (c.path).isEmpty() ? (juce::String (c.path).isEmpty() ? juce::String() : juce::String ("fine"))
                                                             : juce::String(),
                   m.getProperty (Ids::luaMethodCode).toString()) << c.path;
    }

    auto absolute = fileMethod ("probe", outside.getFullPathName());
    EXPECT_EQ (juce::File(), panel.getLuaMethodSourceFile (absolute));
    // An absolute path is not refused as such: it counts when it leads into the method folder.
    auto inside = fileMethod ("probe", methodFolder.getChildFile ("ok.lua").getFullPathName());
    EXPECT_EQ (methodFolder.getChildFile ("ok.lua"), panel.getLuaMethodSourceFile (inside));
}

TEST_F (PanelMethodFiles, AnExportCopyGetsTheFilesText)
{
    methodFolder.getChildFile ("Init").createDirectory();
    methodFolder.getChildFile ("Init/start.lua").replaceWithText ("function start() end");

    auto init = group ("Init");
    init.appendChild (fileMethod ("start", "Init/start.lua"), nullptr);
    // No such file is on disk; the copy has to cope with that.
    init.appendChild (fileMethod ("gone", "Init/gone.lua"), nullptr);
    methods.appendChild (init, nullptr);

    const auto copy = panel.getInstanceTree();
    const auto copied = copy.getChildWithName (Ids::luaManager).getChildWithName (Ids::luaManagerMethods).getChild (0);

    EXPECT_EQ (juce::String ("function start() end"), copied.getChild (0).getProperty (Ids::luaMethodCode).toString());
    // In the copy the text replaces the path and the source goes back to 0, so the copy can be
    // used without the method folder.
    EXPECT_EQ (juce::var (0), copied.getChild (0).getProperty (Ids::luaMethodSource));
    EXPECT_FALSE (copied.getChild (0).hasProperty (Ids::luaMethodSourcePath));
    // A missing file does not stop the export: the method stays in the copy with empty code.
    EXPECT_EQ (juce::String(), copied.getChild (1).getProperty (Ids::luaMethodCode).toString());
    EXPECT_EQ (juce::var (0), copied.getChild (1).getProperty (Ids::luaMethodSource));

    EXPECT_EQ (juce::var (1), init.getChild (0).getProperty (Ids::luaMethodSource)) << "the live panel is not touched";
}
