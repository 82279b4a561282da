/*
 * Runs a file list box over a real folder on disk and follows a path from the root property
 * through the scanned tree to selection, script methods and drawing. The folder is listed in the
 * background and the tree is rebuilt by messages, so a test that reads rows must first wait for
 * the scan. The fixture's makeBox does that for the starting folder, and tests that change the
 * folder or the root afterwards wait again with the new number of entries.
 */
#include "components/ComponentTestSupport.h"
#include "components/VorelFileListBox.h"
#include "components/VorelFileTreeComponent.h"
#include "components/VorelComponentTypeManager.h"
#include "support/VorelTestHelpers.h"

namespace
{
    // A file list box over a small folder: two files and a folder holding one more.
    struct ComponentFileListBox : public ::testing::Test, public CanvasTest::SendingCanvas
    {
        ComponentFileListBox()
        {
            root = folder.folder.getChildFile ("browsed");
            // Creates "browsed" too, as the parent of "inner", so the files written next have a
            // folder to go into.
            root.getChildFile ("inner").createDirectory();
            root.getChildFile ("a.txt").replaceWithText ("a");
            root.getChildFile ("b.syx").replaceWithText ("b");
            root.getChildFile ("inner/c.txt").replaceWithText ("c");
        }

        // Gives a box whose rows are ready to use. The label is hidden so that the rows can take
        // the whole box, which the rectangles in the outline test rely on. The scan must show 3
        // entries: a.txt, b.syx and inner. The file c.txt lies one level down and is not counted.
        VorelFileListBox& makeBox()
        {
            auto& box = make<VorelFileListBox> (Ids::uiFileListBox);
            box.setProperty (Ids::componentLabelVisible, false, false);
            box.setProperty (Ids::uiFileListCurrentRoot, root.getFullPathName(), false);
            waitForScan (box, 3);
            return box;
        }

        // Until the scanning thread has listed the folder and the tree shows its entries, with the
        // list's last change message delivered (the tree rebuilds its rows on each).
        static void waitForScan (VorelFileListBox& box, int entries)
        {
            // Loading being over is not enough, since the tree fills its rows later, from a
            // message. The root item is fetched anew on each call because a rebuild may replace
            // it.
            const auto scanned = [&]
            {
                auto* rootItem = box.getTree().getRootItem();
                return ! box.getDirectoryList().isStillLoading() && rootItem != nullptr
                    && rootItem->getNumSubItems() == entries;
            };

            EXPECT_TRUE (VorelTest::runMessageLoopUntil (scanned, 10000));
            VorelTest::runMessageLoopUntilIdle (200);
            // Checked again because messages delivered while idling can rebuild the rows, and
            // callers go on to read them. A failure is reported here but does not stop the calling
            // test.
            EXPECT_TRUE (scanned());
        }

        // Cuts each row's unique name down to what follows the last slash, in the order shown.
        // Without a root item the list is empty.
        static juce::StringArray shownNames (VorelFileListBox& box)
        {
            juce::StringArray names;
            auto* rootItem = box.getTree().getRootItem();

            for (int i = 0; rootItem != nullptr && i < rootItem->getNumSubItems(); ++i)
                names.add (rootItem->getSubItem (i)->getUniqueName().fromLastOccurrenceOf ("/", false, false));

            return names;
        }

        // The browsed folder. Expected files are built from it, so the tests do not depend on
        // where it lies on the disk.
        juce::File root;
    };
}

TEST_F (ComponentFileListBox, ANewFileListBoxShowsTheOutermostFolderAboveHome)
{
    // Uses add instead of makeBox, so the root is still the default. There is no wait for a scan,
    // as the number of entries in "/" differs between machines. The cast to a reference throws if
    // another class was made.
    auto& box = dynamic_cast<VorelFileListBox&> (add (Ids::uiFileListBox));
    EXPECT_EQ (Ids::uiFileListBox, VorelComponentTypeManager::getComponentType (&box));
    EXPECT_EQ (juce::Rectangle<int> (0, 0, 128, 256), box.getLocalBounds());
    EXPECT_EQ (juce::File ("/"), VorelFileListBox::getStartingFolder());
    EXPECT_EQ (juce::var ("/"), box.getProperty (Ids::uiFileListCurrentRoot));
    EXPECT_EQ (juce::File ("/"), box.getRoot());
    EXPECT_EQ (1, box.getComponentMidiValue());
    EXPECT_EQ (1.0, box.getComponentValue());
}

TEST_F (ComponentFileListBox, TheTreeShowsTheRootFolderScannedOnItsOwnThread)
{
    auto& box = makeBox();
    EXPECT_EQ (root, box.getRoot());
    EXPECT_EQ (juce::String ("a.txt b.syx inner"), shownNames (box).joinIntoString (" "));
    // Matches the three entries at the top of the tree, with the folder counted like the files.
    EXPECT_EQ (3.0, box.getComponentMaxValue());

    // Nothing is selected until the user or a script selects a file; then its path is the text.
    EXPECT_TRUE (box.getComponentText().isEmpty());
    box.setSelectedFile (root.getChildFile ("b.syx"));
    EXPECT_EQ (1, box.getNumSelectedFiles());
    EXPECT_EQ (root.getChildFile ("b.syx"), box.getSelectedFile (0));
    EXPECT_EQ (root.getChildFile ("b.syx").getFullPathName(), box.getComponentText());
    box.deselectAllFiles();
    EXPECT_EQ (0, box.getNumSelectedFiles());

    // A file added later shows after a refresh.
    root.getChildFile ("d.txt").replaceWithText ("d");
    box.refresh();
    // Waiting for 4 entries matters: the old listing of 3 would otherwise pass as finished before
    // the refresh took effect.
    waitForScan (box, 4);
    EXPECT_TRUE (shownNames (box).contains ("d.txt"));

    // Lets pending messages run first, so that anything sent late by the selecting or refreshing
    // above would be in the capture.
    VorelTest::runMessageLoopUntilIdle (100);
    EXPECT_TRUE (capture.take().isEmpty());
}

TEST_F (ComponentFileListBox, OnlyAPathThatStartsAtTheTopIsTakenAsTheRoot)
{
    auto& box = makeBox();
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);

    struct Case { juce::String text; juce::File shown; };
    // One box takes the rows in order, so the second must move it off "inner" and the sixth off
    // the documents folder. Paths starting with "/" are taken even if nothing exists there;
    // relative, Windows, network and empty ones fall back to documents. The missing folder comes
    // last because the scan after the loop needs it as the root.
    const Case cases[] =
    {
        { root.getChildFile ("inner").getFullPathName(), root.getChildFile ("inner") },
        { "inner", documents },
        { "C:\\Users\\someone", documents },
        { "\\\\server\\share", documents },
        { "", documents },
        { root.getFullPathName(), root },
        { root.getChildFile ("missing").getFullPathName(), root.getChildFile ("missing") },
    };

    for (const auto& c : cases)
    {
        box.setProperty (Ids::uiFileListCurrentRoot, c.text, false);
        // Read with no wait in between: the root changes at once, and only the listing comes
        // later.
        EXPECT_EQ (c.shown, box.getRoot()) << c.text;
    }

    // A folder that is not there shows an empty tree.
    waitForScan (box, 0);
}

TEST_F (ComponentFileListBox, ClicksOnAFileReachTheScriptMethodsWithTheFile)
{
    // Each method leaves what it got in a Lua global, where the test can read it back. One stores
    // the full path and the other the bare name, so the two calls cannot be mistaken for each
    // other.
    addMethod ("clicked", "function clicked(mod, file) clickedPath = file:getFullPathName() end");
    addMethod ("doubled", "function doubled(mod, file) doubledPath = file:getFileName() end");
    auto& box = makeBox();
    box.setProperty (Ids::uiFileListFileClicked, "clicked", false);
    box.setProperty (Ids::uiFileListFileDoubleClicked, "doubled", false);

    // Sorted by name, folders among the files.
    auto* item = box.getTree().getRootItem()->getSubItem (0);
    ASSERT_NE (nullptr, item);
    const auto e = CanvasTest::mouseAt (box.getTree(), { 5.0f, 5.0f });
    // Calls the item directly, without a real mouse press. The item belongs to the tree and is
    // used to the end of the test, so nothing below may change the root or refresh, which would
    // rebuild the rows.
    item->itemClicked (e);
    item->itemDoubleClicked (e);

    auto* L = panel.getLuaManager()->getLuaState();
    EXPECT_EQ (root.getChildFile ("a.txt").getFullPathName().toStdString(),
               luabind::object_cast<std::string> (luabind::globals (L)["clickedPath"]));
    EXPECT_EQ (std::string ("a.txt"), luabind::object_cast<std::string> (luabind::globals (L)["doubledPath"]));

    // "-- None" detaches; an empty name keeps what was bound.
    luabind::globals (L)["clickedPath"] = "";
    // The global was emptied just before, so if it is still empty after the click, the method was
    // not called.
    box.setProperty (Ids::uiFileListFileClicked, "-- None", false);
    item->itemClicked (e);
    EXPECT_EQ (std::string (""), luabind::object_cast<std::string> (luabind::globals (L)["clickedPath"]));
    box.setProperty (Ids::uiFileListFileDoubleClicked, "", false);
    // Emptied after the property was set, so "a.txt" below can only come from the new double
    // click.
    luabind::globals (L)["doubledPath"] = "";
    item->itemDoubleClicked (e);
    EXPECT_EQ (std::string ("a.txt"), luabind::object_cast<std::string> (luabind::globals (L)["doubledPath"]));
}

TEST_F (ComponentFileListBox, ScriptsSelectAndRescanThroughTheirClass)
{
    auto& box = makeBox();
    auto* L = panel.getLuaManager()->getLuaState();
    luabind::globals (L)["box"] = &box;
    luabind::globals (L)["target"] = root.getChildFile ("a.txt");

    auto& lua = *panel.getLuaManager();
    // The text is built in two steps: count, name and path while a.txt is selected, then the count
    // again after deselecting, which gives the final " 0". Selected files are numbered from 0
    // here, unlike Lua's own tables. scrollToTop and refresh need only be callable.
    ASSERT_TRUE (lua.runCode ("box:setSelectedFile(target) r = box:getNumSelectedFiles() .. ' ' .. box:getSelectedFile(0):getFileName()"
                              " .. ' ' .. box:getComponentText() box:deselectAllFiles() box:scrollToTop() box:refresh()"
                              " r = r .. ' ' .. box:getNumSelectedFiles()", "test")) << lua.getLastError();
    EXPECT_EQ (juce::String ("1 a.txt ") + root.getChildFile ("a.txt").getFullPathName() + " 0",
               juce::String (luabind::object_cast<std::string> (luabind::globals (L)["r"])));
}

TEST_F (ComponentFileListBox, AnOutlineInsetsTheRowsAndIsDrawnAroundThem)
{
    auto& box = makeBox();
    box.setProperty (Ids::uiFileListBoxOutlineColour, "0xffff0000", false);
    box.setProperty (Ids::uiFileListBoxBgColour, "0xff00ff00", false);
    box.setProperty (Ids::uiFileListBoxOutline, 4, false);

    ASSERT_NE (nullptr, box.getTree().getViewport());
    // The outline takes 4 pixels on each side of the 128 by 256 box: 128 - 8 = 120 and 256 - 8 =
    // 248.
    EXPECT_EQ (juce::Rectangle<int> (4, 4, 120, 248), box.getTree().getViewport()->getBounds());

    const auto image = box.createComponentSnapshot (box.getLocalBounds(), true, 1.0f);
    // The points lie in the top left corner, on the last column of the left edge (x = 3) and in
    // the bottom right corner, so an outline thinner than 4 pixels on the left fails.
    for (const auto& p : { juce::Point<int> (1, 1), juce::Point<int> (3, 128), juce::Point<int> (126, 254) })
        EXPECT_TRUE (CanvasTest::near (juce::Colour (0xffff0000), image.getPixelAt (p.x, p.y))) << p.toString();

    // Well inside the outline and below the three rows, where only the background shows.
    EXPECT_TRUE (CanvasTest::near (juce::Colour (0xff00ff00), image.getPixelAt (60, 200)));

    box.setSize (200, 100);
    // A resize must lay the rows out again with the same inset: 200 - 8 = 192 and 100 - 8 = 92.
    EXPECT_EQ (juce::Rectangle<int> (4, 4, 192, 92), box.getTree().getViewport()->getBounds());
}

// The selected row is filled with uiFileListHighlightBgColour and its name drawn in
// uiFileListHighlightTextColour, so that with the defaults (blue, black) the name stays readable.
TEST_F (ComponentFileListBox, TheSelectedFileIsDrawnInTheHighlightColours)
{
    auto& box = makeBox();
    box.setSelectedFile (root.getChildFile ("a.txt"));
    VorelTest::runMessageLoopUntilIdle (200);
    auto& tree = box.getTree();
    EXPECT_EQ (juce::Colour (0xff0000ff), tree.findColour (juce::DirectoryContentsDisplayComponent::highlightColourId));
    EXPECT_EQ (juce::Colour (0xff000000), tree.findColour (juce::DirectoryContentsDisplayComponent::highlightedTextColourId));

    const auto image = box.createComponentSnapshot (box.getLocalBounds(), true, 1.0f);
    int blue = 0, dark = 0;
    // The file a.txt is the first row, so the top item height of the image covers it, here 60
    // columns wide.
    for (int y = 0; y < tree.getItemHeight(); ++y)
        for (int x = 40; x < 100; ++x)
        {
            const auto pixel = image.getPixelAt (x, y);
            blue += CanvasTest::near (pixel, juce::Colour (0xff0000ff), 8) ? 1 : 0;
            // Pure blue has a brightness of 1, as brightness is the strongest channel, so the fill
            // is not counted as dark and only the black text is.
            dark += pixel.getBrightness() < 0.2f ? 1 : 0;
        }

    EXPECT_GT (blue, 200) << "the row is filled";
    EXPECT_GT (dark, 10) << "the name is drawn on it";
}

TEST_F (ComponentFileListBox, IndentOpenButtonsAndColoursGoToTheTree)
{
    auto& box = makeBox();
    auto& tree = box.getTree();

    box.setProperty (Ids::uiFileListIndentSize, 24, false);
    box.setProperty (Ids::uiFileListOpenButtonVisible, false, false);
    box.setProperty (Ids::uiFileListTextColour, "0xff112233", false);
    box.setProperty (Ids::uiFileListBoxVScrollTrackColour, "0xff445566", false);

    EXPECT_EQ (24, tree.getIndentSize());
    EXPECT_FALSE (tree.areOpenCloseButtonsVisible());
    EXPECT_EQ (juce::Colour (0xff112233), tree.findColour (juce::DirectoryContentsDisplayComponent::textColourId));
    // The track colour has to reach the scroll bar inside the tree's viewport, while the text
    // colour is looked up on the tree itself.
    EXPECT_EQ (juce::Colour (0xff445566), tree.getViewport()->getVerticalScrollBar().findColour (juce::ScrollBar::trackColourId));
}
