// Script methods of a panel: groups and methods restored from a stored tree, the built-in utility
// methods, the templates, adding and removing, file methods and their folder, compile statuses.
#include "lua/LuaTestSupport.h"
#include "lua/VorelLuaMethod.h"
#include "lua/VorelLuaMethodCodeView.h"

using VorelTest::LuaPanelFixture;

namespace
{
    // Fixed ids let a test store a method or group and find it again later. The index has to be
    // from 0 to 7, as it is not checked. The table is static, so the pointers stay valid after the
    // return.
    const char* uuidOf (int n)
    {
        static const char* uuids[] = { "10000000000000000000000000000000", "20000000000000000000000000000000",
                                       "30000000000000000000000000000000", "40000000000000000000000000000000",
                                       "50000000000000000000000000000000", "60000000000000000000000000000000",
                                       "70000000000000000000000000000000", "80000000000000000000000000000000" };
        return uuids[n];
    }

    // The number is an index for uuidOf. Without code of its own the method gets a chunk that adds
    // its name to the global "order" as soon as it runs. Since compiling runs the chunk, "order"
    // then lists the methods in the order they were compiled.
    juce::ValueTree codeMethod (const juce::String& name, int uuid, const juce::String& code = {})
    {
        juce::ValueTree method (Ids::luaMethod);
        method.setProperty (Ids::luaMethodName, name, nullptr);
        method.setProperty (Ids::luaMethodCode, code.isNotEmpty() ? code
                                                 : "order = (order or '') .. '" + name + ",' function " + name + "() end", nullptr);
        method.setProperty (Ids::luaMethodLinkedProperty, "", nullptr);
        method.setProperty (Ids::luaMethodSource, 0, nullptr);
        method.setProperty (Ids::uuid, uuidOf (uuid), nullptr);
        // Stored as not valid, so a method that is valid after a restore must have been compiled
        // by it.
        method.setProperty (Ids::luaMethodValid, false, nullptr);
        return method;
    }

    // Source 1 marks a method that takes its code from the file at the path; source 0 above marks
    // one whose code is in the tree. No code is stored here, so the file has to exist when the
    // method is restored.
    juce::ValueTree fileMethod (const juce::String& name, const juce::String& path, int uuid)
    {
        juce::ValueTree method (Ids::luaMethod);
        method.setProperty (Ids::luaMethodName, name, nullptr);
        method.setProperty (Ids::luaMethodSourcePath, path, nullptr);
        method.setProperty (Ids::luaMethodSource, 1, nullptr);
        method.setProperty (Ids::uuid, uuidOf (uuid), nullptr);
        return method;
    }

    // Like the method trees, this takes an index for uuidOf. Methods and inner groups are added to
    // it as children.
    juce::ValueTree group (const juce::String& name, int uuid)
    {
        juce::ValueTree g (Ids::luaMethodGroup);
        g.setProperty (Ids::name, name, nullptr);
        g.setProperty (Ids::uuid, uuidOf (uuid), nullptr);
        return g;
    }

    // restoreState takes the manager's node with the method list below it, not the bare list. A
    // ValueTree is a handle to shared data, so the list given here becomes the child itself and is
    // not copied.
    juce::ValueTree managerTreeWith (const juce::ValueTree& methods)
    {
        juce::ValueTree manager (Ids::luaManager);
        manager.appendChild (methods, nullptr);
        return manager;
    }

    // A fixture whose panel file lies in a temporary folder, with the "lua" method folder in its panel folder.
    struct SavedPanelFixture : LuaPanelFixture
    {
        SavedPanelFixture()
        {
            // The folder has to exist before tests write script files into it.
            methodFolder.createDirectory();
            // The method folder is derived from the path of the panel file, so file methods cannot
            // be found until this is set. The panel file itself is not written.
            panel->setProperty (Ids::panelFilePath, temp.folder.getChildFile ("synth.panel").getFullPathName(), false);
        }

        // Has to stay above methodFolder: members are initialised in the order they are declared,
        // and the next one reads this one.
        VorelTest::TemporaryFolder temp;
        // "synth.panel" gives the panel folder "synth", beside the panel file, with "lua" inside
        // it.
        juce::File methodFolder = temp.folder.getChildFile ("synth").getChildFile ("lua");
    };

    int callForInt (const luabind::object& function)
    {
        return luabind::call_function<int> (function);
    }

    juce::StringArray childNames (const juce::ValueTree& tree)
    {
        // Lists one level and does not go into groups. A group appears in brackets, so "[A] top1"
        // tells a group A from a method of that name.
        juce::StringArray names;

        for (const auto& child : tree)
            names.add (child.hasType (Ids::luaMethodGroup) ? "[" + child.getProperty (Ids::name).toString() + "]"
                                                           : child.getProperty (Ids::luaMethodName).toString());
        return names;
    }
}

TEST (LuaMethodManager, RestoresNestedGroupsAndFileMethodsInOrder)
{
    SavedPanelFixture f;
    // Written before the restore, because restoring compiles the method from this file.
    f.methodFolder.getChildFile ("fromFile.lua").replaceWithText ("order = (order or '') .. 'fromFile,' function fromFile() end");

    // The stored order is top1, A, top2. A holds inA and B, and B holds inB and the file method.
    // Groups are appended before they are filled, which works because the handles share their
    // nodes.
    juce::ValueTree stored (Ids::luaManagerMethods);
    auto a = group ("A", 0);
    auto b = group ("B", 1);
    stored.appendChild (codeMethod ("top1", 2), nullptr);
    stored.appendChild (a, nullptr);
    a.appendChild (codeMethod ("inA", 3), nullptr);
    a.appendChild (b, nullptr);
    b.appendChild (codeMethod ("inB", 4), nullptr);
    b.appendChild (fileMethod ("ignoredName", "fromFile.lua", 5), nullptr);
    stored.appendChild (codeMethod ("top2", 6), nullptr);

    f.lua().restoreState (managerTreeWith (stored));

    const auto tree = f.methods().getManagerTree();
    // Groups are made first, then the methods, each where its group stands; the built-in group
    // joins the groups, where the next restore of this tree puts it.
    EXPECT_EQ (childNames (tree).joinIntoString (" "), "[A] [Built-In] top1 top2");
    // Groups keep the ids they were stored with, so they can be found by them at any depth.
    const auto restoredA = f.methods().getGroupByUuid (juce::Uuid (uuidOf (0)));
    const auto restoredB = f.methods().getGroupByUuid (juce::Uuid (uuidOf (1)));
    EXPECT_EQ (childNames (restoredA).joinIntoString (" "), "[B] inA");
    // The name stored for the file method is dropped in favour of the file's name without its
    // extension.
    EXPECT_EQ (childNames (restoredB).joinIntoString (" "), "inB fromFile");
    EXPECT_EQ (restoredB.getChild (1).getProperty (Ids::luaMethodSourcePath).toString(), "fromFile.lua");

    // Methods are compiled in the order of the stored tree, going into a group where it stands.
    // top2 therefore comes last here, although the restored tree has the groups ahead of both top
    // methods. Code that relies on globals set by an earlier method depends on this order.
    EXPECT_EQ (f.getText ("order"), "top1,inA,inB,fromFile,top2,");
    // Five methods come from the stored tree and six are the built-in utilities.
    EXPECT_EQ (f.methods().getNumMethods(), 5 + 6);

    // The stored flags said not valid or nothing at all, so this reflects the compile done by the
    // restore.
    for (int i = 0; i < f.methods().getNumMethods(); ++i)
        EXPECT_TRUE (f.methods().getMethod (i)->isValid()) << f.methods().getMethod (i)->getName();

    ASSERT_NE (f.methods().getMethodByUuid (juce::Uuid (uuidOf (5))), nullptr);
    EXPECT_EQ (f.methods().getMethodByUuid (juce::Uuid (uuidOf (5)))->getName(), "fromFile");
}

TEST (LuaMethodManager, BuiltInUtilitiesAreAlwaysTheEmbeddedOnes)
{
    LuaPanelFixture f;
    juce::ValueTree stored (Ids::luaManagerMethods);
    auto builtIn = group ("Built-In", 0);
    stored.appendChild (builtIn, nullptr);
    builtIn.appendChild (codeMethod ("table_dump", 7, "function table_dump() return 'changed' end"), nullptr);
    // The method takes the id of the first utility, so that the restore meets a changed version of
    // a method it knows.
    builtIn.getChild (0).setProperty (Ids::uuid, "00000000000000000000000000000001", nullptr);

    f.lua().restoreState (managerTreeWith (stored));

    const auto group = f.methods().getGroupByName ("Built-In");
    // The stored group held one method. The others are added to it in a fixed order, and the name
    // does not appear twice.
    EXPECT_EQ (childNames (group).joinIntoString (" "), "table_dump what how json4lua debugger.lua inspect");
    EXPECT_FALSE (group.getChild (0).getProperty (Ids::luaMethodCode).toString().contains ("changed"));

    // The ids are fixed too and count from 1 in the order of the names above. They do not depend
    // on what was stored.
    const juce::StringArray uuids { "00000000000000000000000000000001", "00000000000000000000000000000002",
                                    "00000000000000000000000000000003", "00000000000000000000000000000004",
                                    "00000000000000000000000000000005", "00000000000000000000000000000006" };
    for (int i = 0; i < uuids.size(); ++i)
        EXPECT_EQ (group.getChild (i).getProperty (Ids::uuid).toString(), uuids[i]);

    // The utility methods work in the main state.
    ASSERT_TRUE (f.run ("w = what(MemoryBlock()) h = how() j = json.encode({1, 'a'}) i = inspect({1})"));
    // "what" describes the object it is given and "how" lists the known classes, so both texts
    // also depend on the bindings being present in this state.
    EXPECT_TRUE (juce::String (f.getText ("w")).startsWith ("Object type [MemoryBlock]"));
    EXPECT_TRUE (juce::String (f.getText ("h")).contains ("\nMemoryBlock\n"));
    EXPECT_EQ (f.getText ("j"), "[1,\"a\"]");
    EXPECT_EQ (f.getText ("i"), "{ 1 }");

    // A panel without the group gets it at the top level, after its groups and before its methods:
    // where restoring the panel saved now puts it.
    LuaPanelFixture fresh;
    // Added before the restore, so that the group has to be placed ahead of a method that is
    // already there.
    fresh.methods().addMethod ({}, "mine", "function mine() end", {}, juce::Uuid(), false);
    // An empty tree has nothing to restore. It does not remove the method just added, and the
    // built-in group is still made.
    fresh.lua().restoreState ({});
    EXPECT_EQ (childNames (fresh.methods().getManagerTree()).joinIntoString (" "), "[Built-In] mine");
    EXPECT_EQ (fresh.methods().getGroupByName ("Built-In").getNumChildren(), 6);
}

TEST (LuaMethodManager, LookupsAndNames)
{
    LuaPanelFixture f;
    auto& m = f.methods();
    // Two methods may share a name, but not by accident an id, which is why the checks below tell
    // them apart by id.
    m.addMethod ({}, "MyMethod", "function MyMethod() end", {}, juce::Uuid (uuidOf (0)), false);
    m.addMethod ({}, "twice", "function twice() return 1 end", {}, juce::Uuid (uuidOf (1)), false);
    m.addMethod ({}, "twice", "function twice() return 2 end", {}, juce::Uuid (uuidOf (2)), false);

    // Upper and lower case count: the method is called "MyMethod".
    EXPECT_EQ (m.getMethodByName ("mymethod"), nullptr);
    ASSERT_NE (m.getMethodByName ("MyMethod"), nullptr);
    // Of the two called "twice" the one added first is found, while the list of names shows both.
    EXPECT_EQ (m.getMethodByName ("twice")->getUuid(), juce::Uuid (uuidOf (1)));
    EXPECT_EQ (m.getMethodNames().joinIntoString (","), "MyMethod,twice,twice");

    // The empty name passes this check, though no method can be found under it. Letters outside
    // ASCII are refused; the UTF-8 pointer makes sure that the last name is read as an accented
    // letter and not as two odd bytes.
    struct Case { const char* name; bool valid; };
    const Case cases[] = { { "my_method1", true }, { "_x", true }, { "", true },
                           { "1method", false }, { "my-method", false }, { "my method", false }, { "caf\xc3\xa9", false } };
    for (const auto& c : cases)
        EXPECT_EQ (VorelLuaMethodManager::isValidMethodName (juce::CharPointer_UTF8 (c.name)), c.valid) << c.name;
}

TEST (LuaMethodManager, LookupByNameFollowsRenamesAndRemovals)
{
    LuaPanelFixture f;
    auto& m = f.methods();
    m.addMethod ({}, "first", "function first() end", {}, juce::Uuid (uuidOf (0)), false);
    m.addMethod ({}, "second", "function second() end", {}, juce::Uuid (uuidOf (1)), false);
    m.addMethod ({}, "second", "function second() end", {}, juce::Uuid (uuidOf (2)), false);
    // The methods are fetched by id because two of them share a name, and the pointers are then
    // compared with what the lookup by name finds.
    auto* first = m.getMethodByUuid (juce::Uuid (uuidOf (0)));
    auto* earlier = m.getMethodByUuid (juce::Uuid (uuidOf (1)));
    auto* later = m.getMethodByUuid (juce::Uuid (uuidOf (2)));

    // A rename moves the method to its new name; of two with one name the earlier one is found.
    first->getMethodTree().setProperty (Ids::luaMethodName, "second", nullptr);
    EXPECT_EQ (m.getMethodByName ("first"), nullptr);
    // The order of the methods decides, not the time of the rename: "first" was added before the
    // other two, so it now hides both of them.
    EXPECT_EQ (m.getMethodByName ("second"), first);

    first->getMethodTree().setProperty (Ids::luaMethodName, "renamed", nullptr);
    // Once "first" has moved on, the next method in order is found again. Nothing was lost while
    // it was hidden.
    EXPECT_EQ (m.getMethodByName ("second"), earlier);
    EXPECT_EQ (m.getMethodByName ("renamed"), first);

    m.removeMethod (juce::Uuid (uuidOf (1)));
    // Removing the method that was found uncovers the later one, and removing that one too leaves
    // the name without a method.
    EXPECT_EQ (m.getMethodByName ("second"), later);
    m.removeMethod (juce::Uuid (uuidOf (2)));
    EXPECT_EQ (m.getMethodByName ("second"), nullptr);

    // "-- None" and the empty name are no method, whatever a tree says.
    first->getMethodTree().setProperty (Ids::luaMethodName, "-- None", nullptr);
    EXPECT_EQ (m.getMethodByName ("-- None"), nullptr);
    EXPECT_EQ (m.getMethodByName (""), nullptr);
    // The old name has to be forgotten even though the new one cannot be looked up.
    EXPECT_EQ (m.getMethodByName ("renamed"), nullptr);
}

TEST (LuaMethodManager, TemplatesAndDefaultCode)
{
    LuaPanelFixture f;
    auto& m = f.methods();

    // The plain stub is used when no property is linked, whether that is stored as empty text or
    // as "-- None".
    const auto empty = "function myHandler()\n\t-- Your method code here\nend";
    EXPECT_EQ (m.getDefaultMethodCode ("myHandler", ""), empty);
    EXPECT_EQ (m.getDefaultMethodCode ("myHandler", "-- None"), empty);

    const auto midi = m.getDefaultMethodCode ("onMidi", "luaPanelMidiReceived");
    // A template begins with Lua comments, so the function stands on a later line, which is why
    // the next check looks for a line break before the name.
    EXPECT_TRUE (midi.startsWith ("--")) << midi;
    EXPECT_TRUE (midi.contains ("\nonMidi = function(midi")) << midi;
    EXPECT_TRUE (midi.endsWith ("\nend"));
    // The placeholder in the template has to be replaced wherever it stands, as one left over
    // would define a function under the wrong name.
    EXPECT_FALSE (midi.contains ("__method_name"));

    const auto change = m.getTemplateForProperty ("myHandler", "luaModulatorValueChange");
    EXPECT_TRUE (change.contains ("\nmyHandler = function(mod --[[ VorelModulator --]], value --[[ number --]], source --[[ number --]])\n"));

    const auto list = m.getTemplateList();
    // Entry 0 is the choice of no template and entry 62 is "LookAndFeel". The loop below leaves
    // out both and compiles entries 1 to 61.
    EXPECT_EQ (list.size(), 63);
    EXPECT_EQ (list[0], "-- None");
    EXPECT_EQ (list[1], "luaModulatorValueChange");
    EXPECT_EQ (list[62], "LookAndFeel");

    // Every code template compiles.
    for (int i = 1; i < list.size() - 1; ++i)
        EXPECT_TRUE (f.lua().runCode (m.getTemplateForProperty ("templated", list[i]), list[i])) << list[i];

    // An unknown property gives empty code instead of the plain stub, and logs an error.
    EXPECT_EQ (m.getTemplateForProperty ("x", "noSuchProperty"), "");
    const auto errors = f.linesOf (VorelLogLevel::Error);
    // Being the single error, it also shows that the templates fetched above were all found.
    ASSERT_EQ (errors.size(), 1);
    EXPECT_EQ (errors[0], "VorelLuaMethodManager::getTemplateForProperty failed to find template for this method \"x\" propertyName \"noSuchProperty\"");

    // A method without code compiles the template of its linked property.
    m.addMethod ({}, "linked", "", "luaPanelMidiReceived", juce::Uuid(), false);
    ASSERT_NE (m.getMethodByName ("linked"), nullptr);
    EXPECT_TRUE (m.getMethodByName ("linked")->isValid());
    // The function exists under the method's name, so the template was filled in with that name
    // before it was compiled.
    EXPECT_EQ (luabind::type (f.global ("linked")), LUA_TFUNCTION);
}

TEST (LuaMethodManager, AddingAndRemoving)
{
    LuaPanelFixture f;
    auto& m = f.methods();

    // The last argument asks for a check of the id. With true the second call finds the id in use
    // and adds nothing; with false a second method with the same id is made.
    m.addMethod ({}, "same", "function same() end", {}, juce::Uuid (uuidOf (0)), true);
    m.addMethod ({}, "same", "function same() end", {}, juce::Uuid (uuidOf (0)), true);
    EXPECT_EQ (m.getNumMethods(), 1);
    EXPECT_EQ (m.getManagerTree().getNumChildren(), 1);
    m.addMethod ({}, "same", "function same() end", {}, juce::Uuid (uuidOf (0)), false);
    EXPECT_EQ (m.getNumMethods(), 2);

    // A null id as parent means the top level. "Inner" goes into G by its parent's id, and "Lost"
    // names a parent that does not exist, so it is not made at all.
    m.addGroup ("G", juce::Uuid::null(), juce::Uuid (uuidOf (1)));
    m.addGroup ("Inner", juce::Uuid (uuidOf (1)), juce::Uuid (uuidOf (2)));
    m.addGroup ("Lost", juce::Uuid (uuidOf (7)), juce::Uuid (uuidOf (3)));
    EXPECT_FALSE (m.getGroupByUuid (juce::Uuid (uuidOf (3))).isValid());
    // The lookup by name covers the top level alone. "Inner" does exist, and is reached by its id
    // when "nested" is added to it.
    EXPECT_FALSE (m.getGroupByName ("Inner").isValid());

    auto g = m.getGroupByName ("G");
    for (auto* name : { "g1", "g2", "g3" })
        m.addMethod (g, name, juce::String ("function ") + name + "() end", {}, juce::Uuid(), false);
    m.addMethod (m.getGroupByUuid (juce::Uuid (uuidOf (2))), "nested", "function nested() end", {}, juce::Uuid(), false);
    // Two called "same", three in G and one in the group inside G.
    EXPECT_EQ (m.getNumMethods(), 6);

    // Takes everything below the group with it, including "nested" in the inner group: 6 methods
    // become 2.
    m.removeGroup (g);
    EXPECT_EQ (m.getNumMethods(), 2);
    EXPECT_FALSE (m.getGroupByName ("G").isValid());
    // The methods of a removed group leave the number 0 behind in their globals, just like a
    // method removed alone.
    EXPECT_EQ (luabind::object_cast<int> (f.global ("g1")), 0);

    // A removed method's global becomes the number 0: calling it by name fails.
    m.removeMethod (juce::Uuid (uuidOf (0)));
    // Both remaining methods have this id, and one call removes one of them.
    EXPECT_EQ (m.getNumMethods(), 1);
    EXPECT_TRUE (f.runError ("same()").contains ("attempt to call global 'same' (a number value)"));
}

TEST (LuaMethodManager, FileMethodsLiveInTheMethodFolder)
{
    SavedPanelFixture f;
    auto& m = f.methods();
    // A second temporary folder, so that this file lies outside the method folder of the panel.
    VorelTest::TemporaryFolder outside;

    const auto inside = f.methodFolder.getChildFile ("init.lua");
    inside.replaceWithText ("function init() return 1 end");
    const auto elsewhere = outside.folder.getChildFile ("other.lua");
    elsewhere.replaceWithText ("function other() return 2 end");
    // The name consists of nothing but the extension. Cutting that off would leave an empty name,
    // so the method is called ".lua".
    const auto dotted = f.methodFolder.getChildFile (".lua");
    dotted.replaceWithText ("x = 1");

    m.addMethodFromFile ({}, inside, juce::Uuid());
    m.addMethodFromFile ({}, elsewhere, juce::Uuid());
    m.addMethodFromFile ({}, dotted, juce::Uuid());

    ASSERT_EQ (m.getNumMethods(), 3);
    auto* init = m.getMethod (0);
    auto* other = m.getMethod (1);
    EXPECT_EQ (init->getName(), "init");
    // A file inside the method folder is stored relative to it, so the path still fits when the
    // panel and its folder move together. A file elsewhere is stored with its full path.
    EXPECT_EQ (init->getMethodTree().getProperty (Ids::luaMethodSourcePath).toString(), "init.lua");
    EXPECT_EQ (init->getSourceFile(), inside);
    EXPECT_TRUE (init->getCode().contains ("return 1"));
    EXPECT_EQ (other->getName(), "other");
    EXPECT_EQ (other->getMethodTree().getProperty (Ids::luaMethodSourcePath).toString(), elsewhere.getFullPathName());
    EXPECT_EQ (m.getMethod (2)->getName(), ".lua");

    // Paths leading out of the method folder count as missing files.
    struct Case { const char* path; bool found; };
    // The path is resolved before it is judged, so ".." alone does not rule it out:
    // "sub/../init.lua" ends inside the folder and counts, although "sub" does not exist.
    // "sub/../../synth.panel" ends one level above it and does not. Backslashes separate folders
    // as slashes do.
    const Case cases[] = { { "init.lua", true }, { "../synth.panel", false }, { "sub/../init.lua", true },
                           { "../../etc/passwd", false }, { "", false },
                           { "sub/../../synth.panel", false }, { "sub\\..\\init.lua", true } };
    for (const auto& c : cases)
    {
        juce::ValueTree tree (fileMethod ("probe", c.path, 0));
        // The method is built directly on the tree and not added to the manager, so the cases do
        // not affect the methods above or each other.
        VorelLuaMethod probe (m, tree);
        // juce::File() is the file without a path and stands for "not found".
        EXPECT_EQ (probe.getSourceFile() != juce::File(), c.found) << c.path;
    }

    // The file exists, and the method was added from it, but its full path leads outside the
    // method folder. It is therefore treated as missing and the method has no code.
    EXPECT_EQ (other->getSourceFile(), juce::File());
    EXPECT_EQ (other->getCode(), "");
}

TEST (LuaMethodManager, CompileStatuses)
{
    LuaPanelFixture f;
    auto& m = f.methods();

    // One method for each outcome: code that defines its function, code with a syntax error, and
    // code that runs but defines nothing under the method's name.
    m.addMethod ({}, "good", "function good() return 1 end", {}, juce::Uuid (uuidOf (0)), false);
    m.addMethod ({}, "broken", "function broken( return end", {}, juce::Uuid (uuidOf (1)), false);
    m.addMethod ({}, "noGlobal", "local x = 1", {}, juce::Uuid (uuidOf (2)), false);

    auto* good = m.getMethodByName ("good");
    auto* broken = m.getMethodByName ("broken");
    auto* noGlobal = m.getMethodByName ("noGlobal");

    EXPECT_EQ (good->getStatus().getText(), "Compile: good - OK\n");
    EXPECT_TRUE (good->isValid());
    // The object and its tree agree about success too.
    EXPECT_TRUE ((bool) good->getMethodTree().getProperty (Ids::luaMethodValid));

    EXPECT_FALSE (broken->isValid());
    // The method's name is used as chunk name, so the Lua error tells which method and which line
    // it means.
    EXPECT_TRUE (broken->getStatus().getText().startsWith ("Compile: broken - FAILED\nERROR: [string \"broken\"]:1:"));
    // The status has coloured parts, and this is the second of them. The colour is an opaque dark
    // red.
    EXPECT_EQ (broken->getStatus().getAttribute (1).colour, juce::Colour (0xff8b0000));

    // Valid means that the chunk was compiled and run without an error. It does not promise a
    // function, so a caller of getFunction has to expect nil.
    EXPECT_TRUE (noGlobal->isValid());
    EXPECT_EQ (luabind::type (noGlobal->getFunction()), LUA_TNIL);

    // A failed recompile keeps the old function and makes the method invalid.
    EXPECT_FALSE (good->compile ("function good( oops"));
    EXPECT_FALSE (good->isValid());
    // The old function is still there, but the flag is what decides whether events run it.
    EXPECT_EQ (luabind::type (good->getFunction()), LUA_TFUNCTION);
    EXPECT_TRUE (good->compile ("function good() return 2 end"));
    EXPECT_TRUE (good->isValid());

    // Renaming keeps the function of the old name until the next compile.
    good->getMethodTree().setProperty (Ids::luaMethodName, "renamed", nullptr);
    // The tree now says "renamed", while the function is the one from the last compile, whose body
    // returned 2.
    EXPECT_EQ (callForInt (good->getFunction()), 2);
}

namespace
{
    // The method's code view as the method editor's tab is to it: text that saving takes, attached
    // to the method while it exists.
    struct CodeView : public VorelLuaMethodCodeView
    {
        // Signs on with the method, which then knows this view as its code editor.
        explicit CodeView (VorelLuaMethod& m) : method (&m)      { m.setCodeEditor (this); }
        // The method may be deleted before its view. The weak reference is null then, and there is
        // nothing left to sign off from.
        ~CodeView() override                                    { if (method != nullptr) method->setCodeEditor (nullptr); }

        juce::String getEditedCode() override                   { return text; }
        void methodRenamed() override                           {}
        // Saving is done by the method, which fetches the text back through getEditedCode. A test
        // therefore sets "text" first.
        void saveDocument (bool compile)                        { method->saveCodeFromEditor (compile); }

        juce::WeakReference<VorelLuaMethod> method;
        juce::String text;
    };
}

TEST (LuaMethodManager, SavingFromTheCodeEditor)
{
    SavedPanelFixture f;
    auto& m = f.methods();
    m.addMethod ({}, "edited", "function edited() return 1 end", {}, juce::Uuid(), false);
    auto* method = m.getMethodByName ("edited");

    {
        // Lives in a block of its own, so that its destructor detaches it before the checks that
        // follow the block.
        CodeView editor (*method);
        EXPECT_EQ (method->getCodeEditor(), &editor);
        editor.text = "function edited() return 5 end";

        // Saving without compiling stores the new code but leaves the running function alone: the
        // tree already says 5 while a call still returns 1.
        editor.saveDocument (false);
        EXPECT_EQ (method->getMethodTree().getProperty (Ids::luaMethodCode).toString(), "function edited() return 5 end");
        EXPECT_TRUE (method->getStatus().getText().startsWith ("edited saved at "));
        EXPECT_EQ (callForInt (method->getFunction()), 1);

        // The same text is now compiled as well, and the status of the compile replaces the note
        // about saving.
        editor.saveDocument (true);
        EXPECT_EQ (method->getStatus().getText(), "Compile: edited - OK\n");
        EXPECT_EQ (callForInt (method->getFunction()), 5);
    }

    EXPECT_EQ (method->getCodeEditor(), nullptr);
    method->saveCodeFromEditor (true);   // no editor: nothing happens

    // A file method writes its file with CR LF line ends.
    const auto file = f.methodFolder.getChildFile ("onDisk.lua");
    // The file holds different code at first, so both the file and the function have to change
    // through the save.
    file.replaceWithText ("function onDisk() return 1 end");
    m.addMethodFromFile ({}, file, juce::Uuid());
    auto* onDisk = m.getMethodByName ("onDisk");
    CodeView editor (*onDisk);
    // The editor's text has plain LF line ends; the check below shows them turned into CR LF on
    // the way to the disk.
    editor.text = "function onDisk()\nreturn 7\nend";
    editor.saveDocument (true);
    EXPECT_EQ (file.loadFileAsString(), "function onDisk()\r\nreturn 7\r\nend");
    // The compile used the text just saved, since the file returned 1 before.
    EXPECT_EQ (callForInt (onDisk->getFunction()), 7);
}
