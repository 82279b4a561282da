/*
 * Exercises a tree view whose rows mirror the nodes of a ValueTree, and the painting of the
 * selection background. Rows take their names, rename permission and drag description from a look
 * provider, here a stub whose public fields steer its answers and record its calls. The fixture
 * builds a root with three child nodes and opens it, so each test starts with rows already made.
 * Key presses go to the view, which acts on the selected rows, and the answers to its dialogs come
 * from a queue the test fills.
 */
#include "editors/ModulatorListSupport.h"
#include "editors/VorelValueTreeEditorItem.h"
#include "editors/VorelValueTreeEditorTree.h"
#include "editors/VorelValueTreeEditorLookProvider.h"
#include "editors/VorelSelectionBackground.h"

using ModulatorListTest::ListFixture;

namespace
{
    // A provider that names rows by their luaMethodName and may refuse renames.
    struct MethodProvider : public VorelValueTreeEditorLookProvider
    {
        void handleAsyncUpdate() override                           { ++updates; }
        juce::String getItemUniqueName (const juce::ValueTree& t) override { return t.getProperty ("luaMethodName").toString(); }
        juce::AttributedString getItemText (const juce::ValueTree& t) override { return juce::AttributedString (getItemUniqueName (t)); }
        juce::Font getItemFont (const juce::ValueTree&) override    { return juce::Font (14.0f); }
        int getItemHeight (const juce::ValueTree&) override         { return 20; }
        bool canItemBeSelected (const juce::ValueTree&) override    { return true; }
        std::unique_ptr<juce::Drawable> getItemIcon (const juce::ValueTree&) override { return nullptr; }
        void itemClicked (const juce::MouseEvent&, juce::ValueTree&) override {}
        void itemDoubleClicked (const juce::MouseEvent&, juce::ValueTree&) override {}
        // The name is recorded even when the rename is refused; accept decides just the answer.
        bool renameItem (juce::ValueTree&, const juce::String& name) override { renamedTo.add (name); return accept; }
        bool canItemBeRenamed (const juce::ValueTree&) override     { return renamable; }
        bool isInterestedInDragSource (const juce::ValueTree&, const juce::DragAndDropTarget::SourceDetails&) override { return false; }
        void itemDropped (juce::ValueTree&, const juce::DragAndDropTarget::SourceDetails&, int) override {}
        void itemOpennessChanged (bool) override                    { ++opennessChanges; }
        juce::var getDragSourceDescription (juce::Array<juce::ValueTree>&) override { return description; }

        bool accept = true, renamable = true;
        juce::StringArray renamedTo;
        // Void until a test sets it, which leaves the drag description to the row itself.
        juce::var description;
        int updates = 0, opennessChanges = 0;
    };

    struct EditorsValueTreeEditor : public ::testing::Test, public ListFixture
    {
        EditorsValueTreeEditor()
        {
            methods.setProperty ("luaMethodName", "methods", nullptr);
            for (auto* name : { "first", "second" })
                methods.appendChild (juce::ValueTree ("luaMethod").setProperty ("luaMethodName", name, nullptr), nullptr);
            // A node of another type and without a luaMethodName, so its row has an empty name.
            // The drag test uses it to show that types are listed, not names.
            methods.appendChild (juce::ValueTree ("luaMethodGroup"), nullptr);

            view.setSize (300, 200);
            view.setRootItem (root.get());
            root->setOpen (true);
        }

        // The view does not own its root item. Members are destroyed in reverse order, so root
        // goes before view, and without this call the view would be left pointing at a deleted
        // row.
        ~EditorsValueTreeEditor() override   { view.setRootItem (nullptr); }

        juce::ValueTree methods { "luaManagerMethods" };
        MethodProvider provider;
        VorelValueTreeEditorTree view { "LUA METHOD TREE", panel };
        std::unique_ptr<VorelValueTreeEditorItem> root
            = std::make_unique<VorelValueTreeEditorItem> (provider, methods, juce::Identifier ("luaMethodName"));
    };
}

TEST_F (EditorsValueTreeEditor, OpeningBuildsChildRowsOnceAndClosingDropsThem)
{
    EXPECT_EQ (root->getNumSubItems(), 3);
    EXPECT_FALSE (root->getSubItem (0)->mightContainSubItems());
    methods.appendChild (juce::ValueTree ("luaMethod"), nullptr);
    EXPECT_EQ (root->getNumSubItems(), 3) << "a new child waits for the next opening";
    // Closing deletes the child rows, so a pointer from getSubItem must not be kept across it.
    // Opening again builds rows from the nodes present then, now four.
    root->setOpen (false);
    EXPECT_EQ (root->getNumSubItems(), 0);
    root->setOpen (true);
    EXPECT_EQ (root->getNumSubItems(), 4);
    // The fixture's own opening counts as the first change, followed by the close and the second
    // opening here.
    EXPECT_EQ (provider.opennessChanges, 3);
    EXPECT_EQ (root->getItemWidth(), 128) << "a short name gives the least width";
}

TEST_F (EditorsValueTreeEditor, F2RenamesTheNodesNamePropertyOrIsRefused)
{
    struct Case { bool renamable; bool accept; std::deque<juce::String> typed; bool asked; const char* name; };
    const Case cases[] =
    {
        { true,  true,  { "renamed" }, true,  "renamed" },
        { true,  false, { "refused" }, true,  "first" },
        { true,  true,  {},            true,  "first" },     // cancelled
        { false, true,  { "never" },   false, "first" },
    };

    for (const auto& c : cases)
    {
        // A ValueTree is a handle to shared data, so this resets the node behind the first row.
        // Without it the name "renamed" from the first case would carry over into the next ones.
        auto node = methods.getChild (0);
        node.setProperty ("luaMethodName", "first", nullptr);
        provider.renamable = c.renamable;
        provider.accept = c.accept;
        dialogs.asked.clear();
        // The queued answer for the dialog. In the last case it must stay unused, since a row that
        // cannot be renamed never gets as far as asking.
        dialogs.texts = c.typed;
        view.clearSelectedItems();
        root->getSubItem (0)->setSelected (true, true);

        view.keyPressed (juce::KeyPress (juce::KeyPress::F2Key));
        EXPECT_EQ (! dialogs.asked.empty(), c.asked);
        EXPECT_EQ (node.getProperty ("luaMethodName").toString(), c.name);
        EXPECT_FALSE (node.hasProperty (Ids::name)) << "no stray name property beside the real name";

        if (c.asked)
        {
            EXPECT_EQ (dialogs.asked.back().title, "Rename item");
            EXPECT_EQ (dialogs.asked.back().text, "Rename current item type: luaMethod");
        }
    }

    // Two selected rows: no dialog.
    dialogs.asked.clear();
    // The second argument of setSelected says whether other rows are deselected first: true here
    // starts a new selection, false on the next row adds to it.
    root->getSubItem (0)->setSelected (true, true);
    root->getSubItem (1)->setSelected (true, false);
    provider.renamable = true;
    view.keyPressed (juce::KeyPress (juce::KeyPress::F2Key));
    EXPECT_TRUE (dialogs.asked.empty());
}

TEST_F (EditorsValueTreeEditor, ADragDescribesTheSelectedNodesTypesUnlessTheProviderDoes)
{
    root->getSubItem (0)->setSelected (true, true);
    root->getSubItem (2)->setSelected (true, false);
    // The description covers the whole selection, not just the row it is asked of: one type name
    // per selected node, each followed by a semicolon.
    EXPECT_EQ (root->getSubItem (0)->getDragSourceDescription().toString(), "luaMethod;luaMethodGroup;");
    provider.description = "mine";
    EXPECT_EQ (root->getSubItem (0)->getDragSourceDescription().toString(), "mine");
}

TEST (EditorsSelectionBackground, PaintsTheGradientFromBrightToDarkWithOutlines)
{
    juce::Image image (juce::Image::ARGB, 40, 20, true);
    {
        // The inner block ends the Graphics object, and with it the drawing, before pixels are
        // read.
        juce::Graphics g (image);
        drawSelectionBackground (g, 40, 20);
    }

    // Both points lie three pixels in from an edge, to sample the gradient and not the outline.
    const auto top = image.getPixelAt (20, 3), bottom = image.getPixelAt (20, 17);
    EXPECT_GT (top.getBrightness(), bottom.getBrightness());
    EXPECT_GT (top.getBlue(), top.getRed()) << "a blue selection";
    // A full alpha of 255 times 0.9 is 229.5, hence 230 with a little room for rounding.
    EXPECT_NEAR (top.getAlpha(), 230, 2) << "alpha multiplied by 0.9";
    // Both pixels are in the same row, so a gradient running from top to bottom cannot account for
    // the difference.
    EXPECT_NE (image.getPixelAt (0, 10), image.getPixelAt (20, 10)) << "outlined";
}
