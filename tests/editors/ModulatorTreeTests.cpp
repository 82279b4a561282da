/*
 * Checks the tree side of the modulator list: the node icons, opening and closing rows, and the
 * property and XML pane that follows a clicked node. Icons are painted into an image and judged by
 * their pixels, while the other tests work on the tree that the list owns. Clicking a node hands
 * it to the pane, and saving the pane's XML writes back into that same node through the panel's
 * undo manager. Edits that cannot be used, such as broken XML or a typed rename, must leave the
 * node as it was.
 */
#include "editors/ModulatorListSupport.h"
#include "editors/VorelPanelModulatorListTree.h"
#include "editors/VorelModulatorTreeViewItem.h"
#include "editors/VorelModulatorTreeLabel.h"
#include "editors/VorelTreeNodeIcon.h"

using ModulatorListTest::ListFixture;

namespace
{
    struct EditorsModulatorTree : public ::testing::Test, public ListFixture
    {
        // Each call builds a new list and destroys the one before, so a test calls this once and
        // keeps the reference. Sliders and panel properties the tree should start with are set
        // first.
        VorelPanelModulatorListTree& tree()
        {
            makeList();
            return list->getTree();
        }
    };

    // Pixels of the image that are not fully transparent, and how many of them are mostly red.
    struct Painted
    {
        int opaque = 0, red = 0;
        juce::Rectangle<int> box;
    };

    Painted paintIcon (const juce::ValueTree& node)
    {
        // The image starts fully transparent, so every pixel with some alpha was put there by the
        // drawing.
        juce::Image image (juce::Image::ARGB, 40, 40, true);
        {
            // The graphics context ends with this block, so the drawing is finished before the
            // pixels are read.
            juce::Graphics g (image);
            drawTreeNodeIcon (g, node);
        }

        Painted painted;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (const auto c = image.getPixelAt (x, y); c.getAlpha() > 0)
                {
                    ++painted.opaque;
                    // The first pixel found starts the box and later ones widen it, so an icon
                    // that draws nothing leaves the box empty.
                    painted.box = painted.box.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1)
                                                        : painted.box.getUnion ({ x, y, 1, 1 });
                    if (c.getRed() > 200 && c.getGreen() < 60 && c.getBlue() < 60)
                        ++painted.red;
                }

        return painted;
    }
}

TEST (EditorsTreeNodeIcon, EachKnownTypeHasItsDrawingInsideTheIconAreaAndOthersDrawNothing)
{
    struct Case { const char* type; bool drawn; bool red; };
    const Case cases[] = { { "panel", true, false }, { "component", true, false }, { "modulator", true, false },
                           { "midi", true, true }, { "uiPanelEditor", false, false }, { "luaMethod", false, false } };

    for (const auto& c : cases)
    {
        const auto painted = paintIcon (juce::ValueTree (c.type));
        // The limit of 20 pixels separates a real drawing from a few stray ones.
        EXPECT_EQ (painted.opaque > 20, c.drawn) << c.type;
        EXPECT_EQ (painted.red > 20, c.red) << c.type;

        // The area covers pixels 1 to 22 in both directions. The image is 40 wide and high, so a
        // drawing that runs over the right or bottom edge still lands on it and is caught.
        if (c.drawn)
            EXPECT_TRUE (juce::Rectangle<int> (1, 1, 22, 22).contains (painted.box)) << c.type << " " << painted.box.toString();
    }

    // The drawings differ from one another.
    EXPECT_NE (paintIcon (juce::ValueTree ("panel")).opaque, paintIcon (juce::ValueTree ("modulator")).opaque);
}

TEST_F (EditorsModulatorTree, StartsWithTheClosedPanelRowAndOpensIntoTheModulatorsNodes)
{
    addSliders ({ "Volume" });
    panel.setProperty (Ids::name, "Synth", false);
    auto& view = tree().getView();
    auto* root = dynamic_cast<VorelModulatorTreeViewItem*> (view.getRootItem());
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getUniqueName(), "panel/Synth");
    EXPECT_FALSE (root->isOpen());
    EXPECT_EQ (root->getItemHeight(), 24);

    root->setOpen (true);
    VorelModulatorTreeViewItem* modulatorItem = nullptr;

    // Found by name and not by position, since the panel's node may have children other than
    // modulators.
    for (int i = 0; i < root->getNumSubItems(); ++i)
        if (auto* item = dynamic_cast<VorelModulatorTreeViewItem*> (root->getSubItem (i)))
            if (item->getUniqueName() == "modulator/Volume")
                modulatorItem = item;

    ASSERT_NE (modulatorItem, nullptr);
    modulatorItem->setOpen (true);
    juce::StringArray children;

    for (int i = 0; i < modulatorItem->getNumSubItems(); ++i)
        children.add (modulatorItem->getSubItem (i)->getUniqueName());

    EXPECT_TRUE (children.contains ("component")) << children.joinIntoString (",");
    EXPECT_TRUE (children.contains ("midi")) << children.joinIntoString (",");

    modulatorItem->setOpen (false);
    EXPECT_EQ (modulatorItem->getNumSubItems(), 0) << "closing drops the children";
    // Dragging identifies the modulator by its uuid and not its name, and this still works while
    // the row is closed.
    EXPECT_EQ (modulatorItem->getDragSourceDescription(), panel.getModulatorByName ("Volume")->getProperty (Ids::uuid));
}

TEST_F (EditorsModulatorTree, AClickedNodeShowsItsPropertiesAndXml)
{
    addSliders ({ "Volume" });
    auto& t = tree();
    auto node = panel.getModulatorByName ("Volume")->getObjectTree();
    t.treeItemClicked (node);

    auto& properties = t.getPropertyPanel();
    EXPECT_EQ (properties.getPropertyList().getTotalContentHeight() > 0, true);
    const auto xml = properties.getXmlEditor().getDocument().getAllContent();
    EXPECT_TRUE (xml.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_TRUE (xml.contains ("<modulator")) << xml;
    EXPECT_TRUE (xml.contains ("name=\"Volume\""));
}

TEST_F (EditorsModulatorTree, SaveMakesTheNodesPropertiesThoseOfTheXmlAsOneUndoableStep)
{
    auto& t = tree();
    juce::ValueTree node ("someNode");
    // Against the XML used below, a is changed from 0 to 1, b is added, and c and d are removed
    // because the XML lacks them. The XML's tag "other" must not rename the node.
    node.setProperty ("a", 0, nullptr).setProperty ("c", 3, nullptr).setProperty ("d", 4, nullptr);
    node.appendChild (juce::ValueTree ("component"), nullptr);
    panel.getPanelTree().appendChild (node, nullptr);
    t.treeItemClicked (node);

    auto& xmlEditor = t.getPropertyPanel().getXmlEditor();
    xmlEditor.getDocument().replaceAllContent ("<other a=\"1\" b=\"2\"/>");
    panel.getUndoManager()->beginNewTransaction();
    // triggerClick only posts the click, so nothing is saved until the message loop runs.
    xmlEditor.getSaveButton().triggerClick();
    VorelTest::runMessageLoopUntilIdle();

    EXPECT_EQ (node.getNumProperties(), 2);
    EXPECT_EQ (node.getProperty ("a").toString(), "1");
    EXPECT_EQ (node.getProperty ("b").toString(), "2");
    EXPECT_EQ (node.getType().toString(), "someNode");
    EXPECT_EQ (node.getNumChildren(), 1) << "children untouched";

    // One undo brings back the two removed properties, the old value of a, and takes b away.
    panel.getUndoManager()->undo();
    EXPECT_EQ (node.getNumProperties(), 3);
    EXPECT_EQ (node.getProperty ("c").toString(), "3");
    EXPECT_EQ (node.getProperty ("a").toString(), "0");

    // Text that is not XML is reported and changes nothing.
    xmlEditor.getDocument().replaceAllContent ("<not xml");
    // Called directly, not through the button, to see the returned result.
    EXPECT_FALSE (xmlEditor.applyXml());
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_TRUE (log.lines.contains ("XML is invalid, can't use it")) << log.lines.joinIntoString ("\n");
    EXPECT_EQ (node.getNumProperties(), 3);
}

TEST_F (EditorsModulatorTree, SaveBeforeAnyNodeWasShownChangesNothing)
{
    auto& t = tree();
    // A ValueTree refers to shared data, so without a deep copy the panel would be compared with
    // itself.
    const auto before = panel.getPanelTree().createCopy();
    auto& xmlEditor = t.getPropertyPanel().getXmlEditor();
    // The text is valid XML, so the refusal comes from having no node to write to.
    xmlEditor.getDocument().replaceAllContent ("<x a=\"1\"/>");
    EXPECT_FALSE (xmlEditor.applyXml());
    EXPECT_TRUE (panel.getPanelTree().isEquivalentTo (before));
}

TEST_F (EditorsModulatorTree, ARenameTypedIntoARowIsRefusedVisiblyAndChangesNothing)
{
    addSliders ({ "Volume" });
    auto& t = tree();
    t.setSize (600, 400);
    auto& view = t.getView();
    view.getRootItem()->setOpen (true);
    VorelModulatorTreeViewItem* item = nullptr;

    for (int i = 0; i < view.getRootItem()->getNumSubItems(); ++i)
        if (view.getRootItem()->getSubItem (i)->getUniqueName() == "modulator/Volume")
            item = dynamic_cast<VorelModulatorTreeViewItem*> (view.getRootItem()->getSubItem (i));

    ASSERT_NE (item, nullptr);

    auto component = item->createItemComponent();
    auto* label = dynamic_cast<VorelModulatorTreeLabel*> (component.get());
    ASSERT_NE (label, nullptr);
    const auto shown = label->getInnerLabel().getText();
    // The synchronous notification makes the row handle the typed name before this call returns.
    label->getInnerLabel().setText ("Renamed", juce::sendNotificationSync);

    // The name is the part of the row's text after the first slash, so a row ending in "/Volume"
    // must still belong to a node named Volume.
    EXPECT_EQ (item->getNode().getProperty (Ids::name).toString(), shown.fromFirstOccurrenceOf ("/", false, false));
    EXPECT_EQ (label->getInnerLabel().getText(), shown) << "the row shows the name the node still has";
}
