/*
 * Maps between the place of a draggable point and the values of two modulators: a moved point is
 * scaled to one value per axis and written out, and a destination's value is scaled back to a
 * coordinate. Settings are read from the component tree at each use, while the usable area, the
 * background image and the two destination references are cached and renewed by resized(),
 * reloadBackgroundImage() and placePointFromModulators(). A change of the point's position, by
 * mouse or by code, comes back through pointMoved(). Tree changes look destinations up only after
 * modulatorStateRestored() has run.
 */
#include "components/VorelXYSurface.h"
#include "components/VorelXYModulator.h"
#include "components/VorelComponentHelpers.h"
#include "components/VorelCanvasOwner.h"
#include "midi/VorelModulator.h"
#include "midi/VorelModulatorOwner.h"
#include "midi/VorelModulatorProcessor.h"
#include "core/VorelDialogs.h"
#include "core/VorelIds.h"
#include <cmath>

VorelXYSurface::VorelXYSurface (VorelModulator& ownerToUse, VorelCanvasOwner& canvasOwnerToUse)
    : VorelComponent (ownerToUse, canvasOwnerToUse)
{
    point = std::make_unique<VorelXYModulator> (*this);
    point->setSize (32, 32);
    addAndMakeVisibleChild (point.get());
    resolvable = false;
    point->setAlwaysOnTop (true);
    // The pad hears the point's mouse events too, so a right press on the point opens the same
    // menu. The handlers tell the two sources apart by eventComponent.
    point->addMouseListener (this, true);

    const auto set = [this] (const juce::Identifier& name, const juce::var& value)
    {
        componentTree.setProperty (name, value, nullptr);
    };

    set (Ids::uiXYSurfaceBgGradientType, "Radial");
    set (Ids::uiXYSurfaceBackgroundColour1, "0xff222222");
    set (Ids::uiXYSurfaceBackgroundColour2, "0xff000000");
    set (Ids::uiXYSurfaceOutlineGradientType, "0xff909090");
    set (Ids::uiXYSurfaceOutlineColour1, "0xff909090");
    set (Ids::uiXYSurfaceOutlineColour2, "0xff909090");
    set (Ids::uiXYSurfaceOutlineThickness, 1);
    set (Ids::uiXYSurfaceCornerSize, 10);
    set (Ids::uiXYSurfaceBgImageResource, "-- None");
    set (Ids::uiXYSurfaceBgImageLayout, 0);
    set (Ids::uiXYSurfaceBgImageAlpha, 255);
    set (Ids::uiXYSurfaceXTrackEnabled, true);
    set (Ids::uiXYSurfaceXTrackColour, "0xffffffff");
    set (Ids::uiXYSurfaceXTrackThickness, 2);
    set (Ids::uiXYSurfaceYTrackColour, "0xffffffff");
    set (Ids::uiXYSurfaceYTrackThickness, 2);
    set (Ids::uiXYSurfaceModSectionLocation, true);
    set (Ids::uiXYSurfaceModSectionHeight, 16);
    set (Ids::uiXYSurfaceInfoLabelVisible, true);
    set (Ids::uiXYSurfaceInfoLabelLocation, "bottomRight");
    set (Ids::uiXYSurfaceInfoLabelColour, "0xffffffff");
    set (Ids::uiXYSurfaceInfoLabelFont, canvasOwner.getCanvasFontText (juce::Font (12.0f)));
    set (Ids::uiXYSurfaceMaxX, 127);
    set (Ids::uiXYSurfaceDestinationX, "-- None");
    set (Ids::uiXYSurfaceMaxY, 127);
    set (Ids::uiXYSurfaceDestinationY, "-- None");
    set (Ids::uiXYSurfaceGradientColour, "0x10ffffff");
    set (Ids::uiXYSurfaceGradientGrain, 8);
    set (Ids::uiXYSurfaceModulatorBgGradientType, "None");
    set (Ids::uiXYSurfaceModulatorBgColour1, "0xffff0000");
    set (Ids::uiXYSurfaceModulatorBgColour2, "0xff900000");
    set (Ids::uiXYSurfaceModulatorOutlineGradientType, "None");
    set (Ids::uiXYSurfaceModulatorOutlineColour1, "0xffff0000");
    set (Ids::uiXYSurfaceModulatorOutlineColour2, "0xffff0000");
    set (Ids::uiXYSurfaceModulatorOutlineThickness, 1);
    set (Ids::uiXYSurfaceModulatorWidth, 16);
    set (Ids::uiXYSurfaceModulatorHeight, 16);
    set (Ids::uiXYSuraceXFlip, false);
    set (Ids::uiXYSuraceYFlip, false);
    set (Ids::uiXYSuraceShowRightClickMenu, true);
    set (Ids::uiXYSurfaceDestinationXGroupFilter, "");
    set (Ids::uiXYSurfaceDestinationYGroupFilter, "");

    // Runs resized(), which takes the point's size from the tree and fills usableArea, so the
    // properties above have to be set first.
    setSize (256, 256);
    // This move already reaches pointMoved(), but with no destinations looked up yet it sends
    // nothing.
    point->setBounds (128, 128, 16, 16);
}

VorelXYSurface::~VorelXYSurface()
{
    // Callbacks are cut off before the point goes, since a pending placement would still use it.
    // The point holds a reference to the pad and is therefore destroyed here, while the pad's
    // members still exist.
    cancelPendingUpdate();
    componentTree.removeListener (this);

    if (point != nullptr)
        point->removeMouseListener (this);

    point.reset();
}

//==============================================================================
int VorelXYSurface::getValueForPosition (int position, bool isX) const
{
    // With a maximum of 127 over 256 pixels, position 64 gives 31.75, rounded to 32, or 127 - 32 =
    // 95 when flipped. In the default rounding mode a half goes to the even neighbour: position
    // 128 gives 63.5 and so 64. The limit at the end matters because casting a float that does not
    // fit an int is undefined.
    const float max = (float) (int) componentTree.getProperty (isX ? Ids::uiXYSurfaceMaxX : Ids::uiXYSurfaceMaxY);
    const float size = (float) (isX ? usableArea.getWidth() : usableArea.getHeight());
    const bool flip = (bool) componentTree.getProperty (isX ? Ids::uiXYSuraceXFlip : Ids::uiXYSuraceYFlip);

    // Without a usable area there is no position to scale; the axis rests at its low end.
    float v = 0.0f;

    if (size > 0.0f)
        v = std::nearbyint (max / size * (float) position);

    if (flip)
        v = std::trunc (max - v);

    // Far outside the pad the scaled value may leave the range of int.
    return (int) juce::jlimit (-2.0e9f, 2.0e9f, v);
}

// The reverse of getValueForPosition(), with the flip undone before scaling. For a maximum of 127
// over 256 pixels, value 32 gives about 64.5, cut to 64, which reads back as 32. On a flipped axis
// value 95 first becomes 32 and lands on the same pixel.
int VorelXYSurface::centreForValue (int value, bool isX) const
{
    const int max = (int) componentTree.getProperty (isX ? Ids::uiXYSurfaceMaxX : Ids::uiXYSurfaceMaxY);
    const int size = isX ? usableArea.getWidth() : usableArea.getHeight();

    // A range of 0 has every value at the axis's start.
    if (max == 0)
        return 0;

    if ((bool) componentTree.getProperty (isX ? Ids::uiXYSuraceXFlip : Ids::uiXYSuraceYFlip))
        value = max - value;

    const float centre = (float) size / (float) max * (float) value;
    return (int) juce::jlimit ((float) -maxCanvasPosition, (float) maxCanvasPosition, std::trunc (centre));
}

// Both references are renewed and both coordinates worked out before the single move at the end.
// That move calls pointMoved(), which sends both axes; moving one axis at a time would write the
// other's old position to its destination before its value had been read. An axis whose name finds
// no modulator keeps its coordinate.
void VorelXYSurface::placePointFromModulators()
{
    auto& modulators = owner.getOwnerPanel();
    destinationX = modulators.findModulatorByName (componentTree.getProperty (Ids::uiXYSurfaceDestinationX).toString());
    destinationY = modulators.findModulatorByName (componentTree.getProperty (Ids::uiXYSurfaceDestinationY).toString());

    auto topLeft = point->getPosition();

    // Half the width turns the centre into a left edge: centre 64 with a 16 pixel point gives 56.
    // pointMoved() adds the same integer half back, so odd sizes agree too.
    if (auto* x = destinationX.get())
        topLeft.x = centreForValue (x->getValue(), true) - point->getWidth() / 2;

    if (auto* y = destinationY.get())
        topLeft.y = centreForValue (y->getValue(), false) - point->getHeight() / 2;

    point->setTopLeftPosition (topLeft);
}

void VorelXYSurface::sendAxis (const juce::WeakReference<VorelModulator>& destination, int position, bool isX)
{
    // The weak reference is null when no destination was found or its modulator has since been
    // deleted; the axis then sends nothing.
    if (auto* modulator = destination.get())
    {
        const int v = getValueForPosition (position, isX);

        // Neighbouring pixels often round to the same value, as 128 and 129 both give 64 on a 256
        // pixel axis with maximum 127. Such a step is not sent again.
        if (v != modulator->getProcessor().getValue())
            modulator->getProcessor().setValue (v, changedByGUI, false, false);
    }
}

void VorelXYSurface::pointMoved()
{
    // The point can report a move only through its owner, so this covers calls made while the pad
    // does not hold one, before its creation or during its removal.
    if (point == nullptr)
        return;

    const auto centre = point->getPosition() + juce::Point<int> (point->getWidth() / 2, point->getHeight() / 2);
    sendAxis (destinationX, centre.x, true);
    sendAxis (destinationY, centre.y, false);
    // Needed even when no value was sent, because the track lines and the label follow the point.
    repaint();
}

//==============================================================================
void VorelXYSurface::mouseDown (const juce::MouseEvent& e)
{
    // In edit mode the press belongs to the canvas, whose component menu is the one to show.
    if (isInEditMode())
        return;

    // Reached for presses on the pad and on the point alike; the point itself ignores the right
    // button.
    if (e.mods.isRightButtonDown())
    {
        showModulatorMenu();
        return;
    }

    // A left press on the point has been handled by the point, so only one on the pad's own area
    // is passed on.
    if (e.eventComponent == this)
    {
        // The point has to jump before it gets the press: the dragger measures the grab offset
        // from where the point is then, and the following drags keep that offset.
        point->setTopLeftPosition (e.getPosition());
        point->mouseDown (e);
        repaint();
    }
}

void VorelXYSurface::mouseDrag (const juce::MouseEvent& e)
{
    // Drags that began on the point reach it directly. Forwarding them from here as well would run
    // each one twice.
    if (! isInEditMode() && ! e.mods.isRightButtonDown() && e.eventComponent == this)
        point->mouseDrag (e);
}

//==============================================================================
juce::StringArray VorelXYSurface::collectModulatorNames()
{
    // The list is kept as a member because the menu's item numbers are indexes into it, for
    // building the menu and for decoding the choice.
    modulatorNames.clear();
    auto& modulators = owner.getOwnerPanel();

    // A name is offered only if it still finds a modulator, and the pad's own modulator and static
    // ones are left out.
    for (const auto& name : canvasOwner.getCanvasModulatorNames())
        if (auto* modulator = modulators.findModulatorByName (name))
            if (modulator != &owner && ! (bool) modulator->getProperty (Ids::modulatorIsStatic))
                modulatorNames.add (name);

    return modulatorNames;
}

// Takes the ids from firstId to firstId plus the number of names, the first being the entry for no
// destination. The two axis menus must get ranges that do not overlap.
void VorelXYSurface::addModulatorItems (juce::PopupMenu& menu, int firstId, const juce::String& destination) const
{
    menu.addItem (firstId, "-- None");

    for (int i = 0; i < modulatorNames.size(); ++i)
        menu.addItem (firstId + 1 + i, modulatorNames[i], true, modulatorNames[i] == destination);
}

void VorelXYSurface::showModulatorMenu()
{
    if (! (bool) componentTree.getProperty (Ids::uiXYSuraceShowRightClickMenu))
        return;

    // With n = 5 names, 1 and 2 are the flips, 3 to 8 belong to X and 9 to 14 to Y. Result 6 is
    // then name 6 - 4 = 2 for X, and result 11 is name 11 - 5 - 5 = 1 for Y. A change to the first
    // ids has to be matched in the decoding below.
    const int n = collectModulatorNames().size();

    juce::PopupMenu xAxis, yAxis;
    addModulatorItems (xAxis, 3, componentTree.getProperty (Ids::uiXYSurfaceDestinationX).toString());
    addModulatorItems (yAxis, n + 4, componentTree.getProperty (Ids::uiXYSurfaceDestinationY).toString());

    juce::PopupMenu menu;
    menu.addItem (1, "Flip min/max for X axis", true, (bool) componentTree.getProperty (Ids::uiXYSuraceXFlip));
    menu.addItem (2, "Flip min/max for Y axis", true, (bool) componentTree.getProperty (Ids::uiXYSuraceYFlip));
    menu.addSectionHeader ("Assign modulators");
    menu.addSubMenu ("X Axis", xAxis);
    menu.addSubMenu ("Y Axis", yAxis);

    // A result of 0 fits none of the branches and changes nothing.
    const int result = VorelDialogs::get().showMenu (menu);

    if (result == 1)
        setProperty (Ids::uiXYSuraceXFlip, ! (bool) componentTree.getProperty (Ids::uiXYSuraceXFlip), false);
    else if (result == 2)
        setProperty (Ids::uiXYSuraceYFlip, ! (bool) componentTree.getProperty (Ids::uiXYSuraceYFlip), false);
    else if (result >= 3 && result <= n + 3)
        setProperty (Ids::uiXYSurfaceDestinationX, result == 3 ? juce::String() : modulatorNames[result - 4], false);
    else if (result > n + 3)
        setProperty (Ids::uiXYSurfaceDestinationY, result == n + 4 ? juce::String() : modulatorNames[result - n - 5], false);
}

//==============================================================================
void VorelXYSurface::reloadBackgroundImage()
{
    backgroundImage = canvasOwner.getCanvasResourceImage (componentTree.getProperty (Ids::uiXYSurfaceBgImageResource).toString());
    repaint();
    resized();
}

void VorelXYSurface::resourcesChanged (juce::Array<VorelPanelResource*> changed)
{
    // The image is looked up by its name again: a resource replaced under that name shows at once.
    if (! changed.isEmpty())
        reloadBackgroundImage();
}

void VorelXYSurface::modulatorStateRestored()
{
    // The panel gives its modulators their saved values only after each has been told this.
    resolvable = true;
    // Placing the point now would read values from before the restore. The update runs later from
    // the message loop, and repeated triggers before then are merged into one.
    triggerAsyncUpdate();
}

void VorelXYSurface::handleAsyncUpdate()
{
    placePointFromModulators();
    resized();
}

void VorelXYSurface::resized()
{
    // Sizes from a file or a script, kept to what a component can be.
    if (point != nullptr)
        point->setSize (juce::jlimit (0, maxCanvasSide, (int) componentTree.getProperty (Ids::uiXYSurfaceModulatorWidth)),
                        juce::jlimit (0, maxCanvasSide, (int) componentTree.getProperty (Ids::uiXYSurfaceModulatorHeight)));

    VorelComponent::resized();
    // Scaling and painting use this cached area, so it is only as recent as the last resized().
    usableArea = getUsableRect();
}

void VorelXYSurface::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Trees compare by identity, so a change in another tree is ignored even if its contents are
    // equal.
    if (tree != componentTree)
        return;

    if (property == Ids::uiXYSurfaceBgImageResource)
    {
        reloadBackgroundImage();
    }
    else if (property == Ids::uiXYSurfaceDestinationX || property == Ids::uiXYSurfaceDestinationY)
    {
        // Before the panel has loaded, a new name just stays in the tree; the placement deferred
        // by modulatorStateRestored() reads it from there.
        if (resolvable)
            placePointFromModulators();
    }
    else
    {
        VorelComponent::valueTreePropertyChanged (tree, property);
    }

    // Skipped while a restore is setting properties, so that this layout step is not repeated for
    // each of them.
    if (! restoring)
        resized();
}

//==============================================================================
void VorelXYSurface::paint (juce::Graphics& g)
{
    const auto& tree = componentTree;
    const auto area = usableArea.toFloat();
    const float corner = (float) (double) tree.getProperty (Ids::uiXYSurfaceCornerSize);

    drawComponentBackground (g, usableArea, tree, Ids::uiXYSurfaceBgGradientType, Ids::uiXYSurfaceBackgroundColour1,
                             Ids::uiXYSurfaceBackgroundColour2);
    // Painting runs from back to front: background, outline, grid, image, track lines, label.
    g.fillRoundedRectangle (area, corner);

    drawComponentBackground (g, usableArea, tree, Ids::uiXYSurfaceOutlineGradientType, Ids::uiXYSurfaceOutlineColour1,
                             Ids::uiXYSurfaceOutlineColour2);
    g.drawRoundedRectangle (area, corner, (float) (double) tree.getProperty (Ids::uiXYSurfaceOutlineThickness));

    // The ruler grid: a tile whose top and left edges are lines, repeated over the pad.
    const int grain = juce::jmin (maxCanvasSide, (int) tree.getProperty (Ids::uiXYSurfaceGradientGrain, 8));

    if (grain > 0)
    {
        // The tile starts out transparent. A grain of 1 or 2 gets no lines, which would cover all
        // or most of the tile, and so leaves the pad as it is.
        juce::Image tile (juce::Image::ARGB, grain, grain, true);

        if (grain > 2)
        {
            juce::Graphics tileGraphics (tile);
            tileGraphics.setColour (colourFromText (tree.getProperty (Ids::uiXYSurfaceGradientColour).toString()));
            // One pixel larger than the tile, so the right and bottom edges fall outside it. For a
            // grain of 8 they lie at 8, while the tile ends at 7; drawn inside, they would double
            // the lines of the next tile.
            tileGraphics.drawRect (0, 0, grain + 1, grain + 1, 1);
        }

        g.setTiledImageFill (tile, 0, 0, 1.0f);
        g.fillRoundedRectangle (area, corner);
    }

    if (backgroundImage.isValid())
    {
        const float opacity = (float) (double) tree.getProperty (Ids::uiXYSurfaceBgImageAlpha) / 255.0f;
        const int layout = (int) tree.getProperty (Ids::uiXYSurfaceBgImageLayout);

        // The value 8192 selects tiling; other values go to RectanglePlacement as its flags.
        if (layout == 8192)
        {
            g.setTiledImageFill (backgroundImage, 0, 0, opacity);
            g.fillRect (usableArea);
        }
        else
        {
            // Only the alpha of this colour counts, since drawImageWithin() takes its opacity from
            // the current colour. withAlpha() expects 0 to 1, hence the limit.
            g.setColour (juce::Colours::black.withAlpha (juce::jlimit (0.0f, 1.0f, opacity)));
            g.drawImageWithin (backgroundImage, usableArea.getX(), usableArea.getY(), usableArea.getWidth(),
                               usableArea.getHeight(), juce::RectanglePlacement (layout), false);
        }
    }

    // Found the same way as in pointMoved(), so the lines and the label show the position that is
    // sent.
    const auto centre = point->getPosition() + juce::Point<int> (point->getWidth() / 2, point->getHeight() / 2);

    // This one property switches both lines. The vertical line uses the Y track's colour and
    // thickness, the horizontal one the X track's.
    if ((bool) tree.getProperty (Ids::uiXYSurfaceXTrackEnabled))
    {
        g.setColour (colourFromText (tree.getProperty (Ids::uiXYSurfaceYTrackColour).toString()));
        g.drawLine ((float) centre.x, (float) usableArea.getY(), (float) centre.x, (float) usableArea.getBottom(),
                    (float) (double) tree.getProperty (Ids::uiXYSurfaceYTrackThickness));
        g.setColour (colourFromText (tree.getProperty (Ids::uiXYSurfaceXTrackColour).toString()));
        g.drawLine ((float) usableArea.getX(), (float) centre.y, (float) usableArea.getRight(), (float) centre.y,
                    (float) (double) tree.getProperty (Ids::uiXYSurfaceXTrackThickness));
    }

    if ((bool) tree.getProperty (Ids::uiXYSurfaceInfoLabelVisible))
    {
        g.setColour (colourFromText (tree.getProperty (Ids::uiXYSurfaceInfoLabelColour).toString()));
        g.setFont (canvasOwner.getCanvasFont (tree.getProperty (Ids::uiXYSurfaceInfoLabelFont).toString()));
        // Worked out from the position and not read from the destinations, so the label shows
        // values even for an axis without one.
        g.drawText ("X=" + juce::String (getValueForPosition (centre.x, true))
                        + " Y=" + juce::String (getValueForPosition (centre.y, false)),
                    usableArea.reduced (8), justificationFromString (tree.getProperty (Ids::uiXYSurfaceInfoLabelLocation)),
                    true);
    }
}
