// The canvas: painting the background, image and snap grid, its size, the editor-tree settings and
// the script hooks for background painting, resizes and file drags.
#include "components/VorelPanelCanvas.h"
#include "components/VorelComponent.h"
#include "components/VorelComponentSelection.h"
#include "components/VorelComponentHelpers.h"
#include "components/VorelCanvasOwner.h"
#include "lua/VorelLuaMethodManager.h"
#include "core/VorelIds.h"

bool VorelPanelCanvas::isUsable (const juce::WeakReference<VorelLuaMethod>& method) const
{
    auto* target = method.get();
    auto* canvasOwner = getCanvasOwner();
    return target != nullptr && target->isValid() && canvasOwner != nullptr && canvasOwner->getCanvasMethodManager() != nullptr;
}

void VorelPanelCanvas::bindMethod (juce::WeakReference<VorelLuaMethod>& slot, const juce::var& value)
{
    const auto name = value.toString();

    if (name.isEmpty())
        return;

    auto* canvasOwner = getCanvasOwner();
    auto* methods = canvasOwner != nullptr ? canvasOwner->getCanvasMethodManager() : nullptr;
    slot = methods != nullptr ? methods->getMethodByName (name) : nullptr;
}

void VorelPanelCanvas::setBackgroundImage (const juce::Image& image)
{
    backgroundImage = image;
    backgroundCacheValid = false;
    repaint();
}

void VorelPanelCanvas::updateBackgroundImage()
{
    backgroundImage = {};

    if (auto* canvasOwner = getCanvasOwner())
        backgroundImage = canvasOwner->getCanvasResourceImage (editorTree.getProperty (Ids::uiPanelImageResource).toString());

    backgroundCacheValid = false;
    repaint();
}

//==============================================================================
// Whether the editor's background colours (of its gradient, or its one colour) hide what is beneath.
static bool hasOpaqueBackground (const juce::ValueTree& editorTree)
{
    const auto opaque = [&editorTree] (const juce::Identifier& colour)
    {
        return VorelComponent::colourFromText (editorTree.getProperty (colour).toString()).isOpaque();
    };

    if ((int) editorTree.getProperty (Ids::uiPanelBackgroundGradientType) != 0)
        return opaque (Ids::uiPanelBackgroundColour1) && opaque (Ids::uiPanelBackgroundColour2);

    return opaque (Ids::uiPanelBackgroundColour);
}

void VorelPanelCanvas::paint (juce::Graphics& g)
{
    if (isUsable (paintMethod))
    {
        getCanvasOwner()->getCanvasMethodManager()->call (paintMethod.get(), this, g);
        return;
    }

    // The background, its image and the grid change only with the editor's settings and the size:
    // they are drawn once into an image that each repaint copies. A canvas too large for such an
    // image is drawn directly.
    const auto size = getLocalBounds();

    if ((juce::int64) size.getWidth() * size.getHeight() > 4096 * 4096 || size.isEmpty())
    {
        paintBackground (g);
        return;
    }

    if (! backgroundCacheValid || backgroundCache.getBounds() != size)
    {
        // The first paint after a change (the panel's first, on opening) draws an opaque background
        // straight away, to the same pixels; its picture is made when the canvas is painted again.
        if (! backgroundCacheValid && hasOpaqueBackground (editorTree)
            && g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f)
        {
            backgroundCache = {};
            backgroundCacheValid = true;
            paintBackground (g);
            return;
        }

        // An opaque picture is copied by each repaint rather than blended, pixel by pixel.
        backgroundCache = juce::Image (hasOpaqueBackground (editorTree) ? juce::Image::RGB : juce::Image::ARGB,
                                       size.getWidth(), size.getHeight(), true);
        juce::Graphics cacheGraphics (backgroundCache);
        paintBackground (cacheGraphics);
        backgroundCacheValid = true;
    }

    g.drawImageAt (backgroundCache, 0, 0);
}

void VorelPanelCanvas::paintBackground (juce::Graphics& g)
{
    const auto& tree = editorTree;

    if ((int) tree.getProperty (Ids::uiPanelBackgroundGradientType) != 0)
    {
        drawComponentBackground (g, getLocalBounds(), tree, Ids::uiPanelBackgroundGradientType,
                                 Ids::uiPanelBackgroundColour1, Ids::uiPanelBackgroundColour2);
        g.fillAll();
    }
    else
    {
        g.fillAll (VorelComponent::colourFromText (tree.getProperty (Ids::uiPanelBackgroundColour).toString()));
    }

    if (backgroundImage.isValid())
    {
        const int layout = (int) tree.getProperty (Ids::uiPanelImageLayout);

        if (layout == 8192)
        {
            const float alpha = juce::jlimit (0.0f, 1.0f, (float) (int) tree.getProperty (Ids::uiPanelImageAlpha) / 255.0f);
            g.setTiledImageFill (backgroundImage, 0, 0, alpha);
            g.fillAll();
        }
        else
        {
            g.drawImageWithin (backgroundImage, 0, 0, getWidth(), getHeight(), juce::RectanglePlacement (layout));
        }
    }

    if (! (bool) tree.getProperty (Ids::uiPanelEditMode))
        return;

    const int d = (int) tree.getProperty (Ids::uiPanelSnapSize, 8);

    // A step from a file larger than any canvas draws no grid rather than a huge tile.
    if (d <= 0 || d > 4096)
        return;

    gridTile = juce::Image (juce::Image::ARGB, d, d, true);

    const auto base = VorelComponent::colourFromText (tree.getProperty (Ids::uiPanelBackgroundColour1, "ffffffff").toString());
    const auto gridColour = base.contrasting (1.0f).withAlpha ((juce::uint8) 26);

    if (d >= 3)
    {
        juce::Graphics tile (gridTile);
        tile.setColour (gridColour);
        tile.drawRect (0, 0, d + 1, d + 1, 1);
    }

    g.setTiledImageFill (gridTile, 0, 0, 1.0f);
    g.fillAll();
}

void VorelPanelCanvas::resized()
{
    if (resizeBorder != nullptr)
        resizeBorder->setBounds (-8, -8, getWidth() + 8, getHeight() + 8);

    if (getTransform().isIdentity())
        editorTree.setProperty (Ids::uiPanelCanvasRectangle, getBounds().toString(), nullptr);

    for (auto* layer : layers)
        layer->setBounds (getLocalBounds());

    if (isUsable (resizedMethod))
        getCanvasOwner()->callCanvasMethodWithPanel (*resizedMethod);
}

void VorelPanelCanvas::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Any editor setting may change the background (the editor repaints for the ones it owns).
    backgroundCacheValid = false;

    if (property == Ids::uiPanelImageResource)
    {
        if (tree.getProperty (property).toString() != "-- None")
            updateBackgroundImage();
        else
            backgroundImage = {};

        backgroundCacheValid = false;
        repaint();
    }
    else if (property == Ids::uiPanelImageAlpha || property == Ids::uiPanelImageLayout
             || property == Ids::uiPanelBackgroundColour)
    {
        repaint();
    }
    else if (property == Ids::luaPanelPaintBackground)          bindMethod (paintMethod, tree.getProperty (property));
    else if (property == Ids::luaPanelResized)                  bindMethod (resizedMethod, tree.getProperty (property));
    else if (property == Ids::luaPanelFileDragDropHandler)      bindMethod (fileDropMethod, tree.getProperty (property));
    else if (property == Ids::luaPanelFileDragEnterHandler)     bindMethod (dragEnterMethod, tree.getProperty (property));
    else if (property == Ids::luaPanelFileDragExitHandler)      bindMethod (dragExitMethod, tree.getProperty (property));
    else if (property == Ids::uiPanelEditMode)
    {
        editModeChanged ((bool) tree.getProperty (property));
    }
}

//==============================================================================
bool VorelPanelCanvas::isInterestedInFileDrag (const juce::StringArray&)
{
    return true;
}

void VorelPanelCanvas::fileDragEnter (const juce::StringArray& files, int x, int y)
{
    if (isUsable (dragEnterMethod))
        getCanvasOwner()->getCanvasMethodManager()->call (dragEnterMethod.get(), files, x, y);
}

void VorelPanelCanvas::fileDragExit (const juce::StringArray& files)
{
    if (isUsable (dragExitMethod))
        getCanvasOwner()->getCanvasMethodManager()->call (dragExitMethod.get(), files);
}
