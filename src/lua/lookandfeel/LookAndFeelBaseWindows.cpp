// The replaceable operations of tooltips, file name components, windows, tabs, tables, toolbars,
// property panels and the other framework components.
#include "lua/lookandfeel/LookAndFeelBase.h"
#include "lua/lookandfeel/LookAndFeelBaseCall.h"

using V2 = juce::LookAndFeel_V2;

// Declares a function-local constant called name, built from the operation's spelling on the first
// call and reused afterwards. The compiler does not check that the spelling matches the enclosing
// method, so keep the two equal when copying a method. The methods below share one pattern: they
// offer the operation and its arguments to Call, and V2 supplies the default. The default needs
// the V2:: qualifier, because an unqualified call would dispatch back to the override and recurse
// without end.
#define VOREL_LNF_NAME(operation) static const Operation name (#operation)

juce::Rectangle<int> LookAndFeelBase::getTooltipBounds (const juce::String& text, juce::Point<int> position,
                                                        juce::Rectangle<int> area)
{
    VOREL_LNF_NAME (getTooltipBounds);
    // The default is wrapped in a lambda because a plain V2 call in the argument list would run
    // before Call::value is even entered. The lambda refers to this method's parameters, so it is
    // valid only until the method returns. The empty rectangle after it is not an argument of the
    // operation but a spare value of the result type; the operation's own arguments start at text.
    return Call::value<juce::Rectangle<int>> (*this, name, [&] { return V2::getTooltipBounds (text, position, area); },
                                              juce::Rectangle<int>(), text, position, area);
}

// The tooltip window takes its size from getTooltipBounds, so w and h follow that operation.
// Replacing only one of the two can leave text that does not fit its box.
void LookAndFeelBase::drawTooltip (juce::Graphics& g, const juce::String& text, int w, int h)
{
    VOREL_LNF_NAME (drawTooltip);

    // False means that the operation still has to be done, and V2 does it with the same arguments.
    // On true V2 must not run, or it would paint over the finished result.
    if (! Call::draw (*this, name, g, text, w, h))
        V2::drawTooltip (g, text, w, h);
}

// The file name component takes ownership of the returned button and deletes it, so the pointer
// must not belong to anything else.
juce::Button* LookAndFeelBase::createFilenameComponentBrowseButton (const juce::String& text)
{
    VOREL_LNF_NAME (createFilenameComponentBrowseButton);
    return Call::create<juce::Button> (*this, name, [&] { return V2::createFilenameComponentBrowseButton (text); }, text);
}

// Nothing is painted here. Call::draw also serves operations that return no value; the outcome of
// this one is the bounds given to box and browse.
void LookAndFeelBase::layoutFilenameComponent (juce::FilenameComponent& component, juce::ComboBox* box,
                                               juce::Button* browse)
{
    VOREL_LNF_NAME (layoutFilenameComponent);

    if (! Call::draw (*this, name, component, box, browse))
        V2::layoutFilenameComponent (component, box, browse);
}

// Two components are passed: concertina is the whole container, and panel is the one section whose
// header is drawn. The V2 header takes its text from the name of panel.
void LookAndFeelBase::drawConcertinaPanelHeader (juce::Graphics& g, const juce::Rectangle<int>& area, bool mouseOver,
                                                 bool mouseDown, juce::ConcertinaPanel& concertina,
                                                 juce::Component& panel)
{
    VOREL_LNF_NAME (drawConcertinaPanelHeader);

    if (! Call::draw (*this, name, g, area, mouseOver, mouseDown, concertina, panel))
        V2::drawConcertinaPanelHeader (g, area, mouseOver, mouseDown, concertina, panel);
}

//==============================================================================
void LookAndFeelBase::drawCornerResizer (juce::Graphics& g, int w, int h, bool mouseOver, bool dragging)
{
    VOREL_LNF_NAME (drawCornerResizer);

    if (! Call::draw (*this, name, g, w, h, mouseOver, dragging))
        V2::drawCornerResizer (g, w, h, mouseOver, dragging);
}

void LookAndFeelBase::drawResizableFrame (juce::Graphics& g, int w, int h, const juce::BorderSize<int>& border)
{
    VOREL_LNF_NAME (drawResizableFrame);

    if (! Call::draw (*this, name, g, w, h, border))
        V2::drawResizableFrame (g, w, h, border);
}

// The window is passed along because the V2 default fills with that window's own background
// colour.
void LookAndFeelBase::fillResizableWindowBackground (juce::Graphics& g, int w, int h, const juce::BorderSize<int>& border,
                                                     juce::ResizableWindow& window)
{
    VOREL_LNF_NAME (fillResizableWindowBackground);

    if (! Call::draw (*this, name, g, w, h, border, window))
        V2::fillResizableWindowBackground (g, w, h, border, window);
}

// A resizable window calls this after fillResizableWindowBackground, so what is drawn here lands
// on top of the fill.
void LookAndFeelBase::drawResizableWindowBorder (juce::Graphics& g, int w, int h, const juce::BorderSize<int>& border,
                                                 juce::ResizableWindow& window)
{
    VOREL_LNF_NAME (drawResizableWindowBorder);

    if (! Call::draw (*this, name, g, w, h, border, window))
        V2::drawResizableWindowBorder (g, w, h, border, window);
}

// The icon is null when the window has none, so a replacement has to allow for that. The window
// comes before the graphics context here, and Call::draw gets the arguments in the same order.
void LookAndFeelBase::drawDocumentWindowTitleBar (juce::DocumentWindow& window, juce::Graphics& g, int w, int h,
                                                  int titleX, int titleW, const juce::Image* icon, bool titleOnLeft)
{
    VOREL_LNF_NAME (drawDocumentWindowTitleBar);

    if (! Call::draw (*this, name, window, g, w, h, titleX, titleW, icon, titleOnLeft))
        V2::drawDocumentWindowTitleBar (window, g, w, h, titleX, titleW, icon, titleOnLeft);
}

// Called once for each title bar button the window wants, with one DocumentWindow flag at a time:
// 1 for minimise, 2 for maximise, 4 for close. The window owns the result.
juce::Button* LookAndFeelBase::createDocumentWindowButton (int buttonType)
{
    VOREL_LNF_NAME (createDocumentWindowButton);
    return Call::create<juce::Button> (*this, name, [&] { return V2::createDocumentWindowButton (buttonType); },
                                       buttonType);
}

// A window without one of the three buttons passes null in its place, so each pointer needs a
// check before use. The rectangle x, y, w, h is the title bar area, not the whole window.
void LookAndFeelBase::positionDocumentWindowButtons (juce::DocumentWindow& window, int x, int y, int w, int h,
                                                     juce::Button* minimise, juce::Button* maximise,
                                                     juce::Button* close, bool onLeft)
{
    VOREL_LNF_NAME (positionDocumentWindowButtons);

    if (! Call::draw (*this, name, window, x, y, w, h, minimise, maximise, close, onLeft))
        V2::positionDocumentWindowButtons (window, x, y, w, h, minimise, maximise, close, onLeft);
}

std::unique_ptr<juce::DropShadower> LookAndFeelBase::createDropShadowerForComponent (juce::Component& component)
{
    VOREL_LNF_NAME (createDropShadowerForComponent);

    // Call::create works with raw pointers while V2 returns a unique_ptr, so the lambda releases
    // it. Returning get() instead would leave a dangling pointer, as the temporary deletes the
    // shadower at the end of the statement.
    auto* shadower = Call::create<juce::DropShadower> (*this, name, [&]
    {
        return V2::createDropShadowerForComponent (component).release();
    }, component);

    // Ownership is taken up again at once for the caller; a null pointer simply becomes an empty
    // unique_ptr.
    return std::unique_ptr<juce::DropShadower> (shadower);
}

void LookAndFeelBase::drawGroupComponentOutline (juce::Graphics& g, int w, int h, const juce::String& text,
                                                 const juce::Justification& justification, juce::GroupComponent& group)
{
    VOREL_LNF_NAME (drawGroupComponentOutline);

    if (! Call::draw (*this, name, g, w, h, text, justification, group))
        V2::drawGroupComponentOutline (g, w, h, text, justification, group);
}

//==============================================================================
int LookAndFeelBase::getTabButtonSpaceAroundImage()
{
    VOREL_LNF_NAME (getTabButtonSpaceAroundImage);
    // The operation has no arguments, so the list ends with the spare result 0.
    return Call::value<int> (*this, name, [this] { return V2::getTabButtonSpaceAroundImage(); }, 0);
}

int LookAndFeelBase::getTabButtonOverlap (int depth)
{
    VOREL_LNF_NAME (getTabButtonOverlap);
    return Call::value<int> (*this, name, [&] { return V2::getTabButtonOverlap (depth); }, 0, depth);
}

// Only the outer V2 call is fixed by its qualifier. Inside it V2 asks for the tab overlap through
// the virtual getTabButtonOverlap, so a script that replaces just the overlap can also change this
// default width.
int LookAndFeelBase::getTabButtonBestWidth (juce::TabBarButton& button, int depth)
{
    VOREL_LNF_NAME (getTabButtonBestWidth);
    return Call::value<int> (*this, name, [&] { return V2::getTabButtonBestWidth (button, depth); }, 0, button, depth);
}

// There are two results: the returned bounds for the extra component, and textArea, which V2
// shrinks in place by the space it gives away. A replacement that leaves textArea alone lets the
// text run under the extra component.
juce::Rectangle<int> LookAndFeelBase::getTabButtonExtraComponentBounds (const juce::TabBarButton& button,
                                                                        juce::Rectangle<int>& textArea,
                                                                        juce::Component& extra)
{
    VOREL_LNF_NAME (getTabButtonExtraComponentBounds);
    return Call::value<juce::Rectangle<int>> (*this, name,
                                              [&] { return V2::getTabButtonExtraComponentBounds (button, textArea, extra); },
                                              juce::Rectangle<int>(), button, textArea, extra);
}

// The V2 default builds the tab from further operations, among them createTabButtonShape and
// drawTabButtonText. Once a replacement has handled this one, those steps no longer run from here.
void LookAndFeelBase::drawTabButton (juce::TabBarButton& button, juce::Graphics& g, bool mouseOver, bool mouseDown)
{
    VOREL_LNF_NAME (drawTabButton);

    if (! Call::draw (*this, name, button, g, mouseOver, mouseDown))
        V2::drawTabButton (button, g, mouseOver, mouseDown);
}

void LookAndFeelBase::drawTabButtonText (juce::TabBarButton& button, juce::Graphics& g, bool mouseOver, bool mouseDown)
{
    VOREL_LNF_NAME (drawTabButtonText);

    if (! Call::draw (*this, name, button, g, mouseOver, mouseDown))
        V2::drawTabButtonText (button, g, mouseOver, mouseDown);
}

void LookAndFeelBase::drawTabAreaBehindFrontButton (juce::TabbedButtonBar& bar, juce::Graphics& g, int w, int h)
{
    VOREL_LNF_NAME (drawTabAreaBehindFrontButton);

    if (! Call::draw (*this, name, bar, g, w, h))
        V2::drawTabAreaBehindFrontButton (bar, g, w, h);
}

// Despite its name this returns no object: the outline is added to the caller's path. That is why
// it goes through Call::draw and not Call::create.
void LookAndFeelBase::createTabButtonShape (juce::TabBarButton& button, juce::Path& path, bool mouseOver, bool mouseDown)
{
    VOREL_LNF_NAME (createTabButtonShape);

    if (! Call::draw (*this, name, button, path, mouseOver, mouseDown))
        V2::createTabButtonShape (button, path, mouseOver, mouseDown);
}

// The tab bar owns the returned button. With no parameters to refer to, the lambda captures only
// this.
juce::Button* LookAndFeelBase::createTabBarExtrasButton()
{
    VOREL_LNF_NAME (createTabBarExtrasButton);
    return Call::create<juce::Button> (*this, name, [this] { return V2::createTabBarExtrasButton(); });
}

//==============================================================================
void LookAndFeelBase::drawTableHeaderBackground (juce::Graphics& g, juce::TableHeaderComponent& header)
{
    VOREL_LNF_NAME (drawTableHeaderBackground);

    if (! Call::draw (*this, name, g, header))
        V2::drawTableHeaderBackground (g, header);
}

void LookAndFeelBase::paintToolbarBackground (juce::Graphics& g, int w, int h, juce::Toolbar& toolbar)
{
    VOREL_LNF_NAME (paintToolbarBackground);

    if (! Call::draw (*this, name, g, w, h, toolbar))
        V2::paintToolbarBackground (g, w, h, toolbar);
}

// The toolbar that is passed in becomes the owner of the returned button.
juce::Button* LookAndFeelBase::createToolbarMissingItemsButton (juce::Toolbar& toolbar)
{
    VOREL_LNF_NAME (createToolbarMissingItemsButton);
    return Call::create<juce::Button> (*this, name, [&] { return V2::createToolbarMissingItemsButton (toolbar); },
                                       toolbar);
}

void LookAndFeelBase::paintToolbarButtonBackground (juce::Graphics& g, int w, int h, bool mouseOver, bool mouseDown,
                                                    juce::ToolbarItemComponent& item)
{
    VOREL_LNF_NAME (paintToolbarButtonBackground);

    if (! Call::draw (*this, name, g, w, h, mouseOver, mouseDown, item))
        V2::paintToolbarButtonBackground (g, w, h, mouseOver, mouseDown, item);
}

// Unlike the button background, which starts at the origin, the label gets its own x and y,
// because it fills only part of the item.
void LookAndFeelBase::paintToolbarButtonLabel (juce::Graphics& g, int x, int y, int w, int h, const juce::String& text,
                                               juce::ToolbarItemComponent& item)
{
    VOREL_LNF_NAME (paintToolbarButtonLabel);

    if (! Call::draw (*this, name, g, x, y, w, h, text, item))
        V2::paintToolbarButtonLabel (g, x, y, w, h, text, item);
}

//==============================================================================
void LookAndFeelBase::drawPropertyPanelSectionHeader (juce::Graphics& g, const juce::String& text, bool open, int w, int h)
{
    VOREL_LNF_NAME (drawPropertyPanelSectionHeader);

    if (! Call::draw (*this, name, g, text, open, w, h))
        V2::drawPropertyPanelSectionHeader (g, text, open, w, h);
}

void LookAndFeelBase::drawPropertyComponentBackground (juce::Graphics& g, int w, int h, juce::PropertyComponent& property)
{
    VOREL_LNF_NAME (drawPropertyComponentBackground);

    if (! Call::draw (*this, name, g, w, h, property))
        V2::drawPropertyComponentBackground (g, w, h, property);
}

// The V2 default places the label beside the rectangle from the virtual
// getPropertyComponentContentPosition, so replacing that operation moves the default label as
// well.
void LookAndFeelBase::drawPropertyComponentLabel (juce::Graphics& g, int w, int h, juce::PropertyComponent& property)
{
    VOREL_LNF_NAME (drawPropertyComponentLabel);

    if (! Call::draw (*this, name, g, w, h, property))
        V2::drawPropertyComponentLabel (g, w, h, property);
}

// The property component gives this rectangle to its child editor as bounds, so an empty result
// leaves the editor with no visible size.
juce::Rectangle<int> LookAndFeelBase::getPropertyComponentContentPosition (juce::PropertyComponent& property)
{
    VOREL_LNF_NAME (getPropertyComponentContentPosition);
    return Call::value<juce::Rectangle<int>> (*this, name, [&] { return V2::getPropertyComponentContentPosition (property); },
                                              juce::Rectangle<int>(), property);
}

// The cachedImage belongs to the box and outlives the call. V2 renders the shadow into it while it
// is null and reuses it on later paints; the box clears it when its outline changes.
void LookAndFeelBase::drawCallOutBoxBackground (juce::CallOutBox& box, juce::Graphics& g, const juce::Path& path,
                                                juce::Image& cachedImage)
{
    VOREL_LNF_NAME (drawCallOutBoxBackground);

    if (! Call::draw (*this, name, box, g, path, cachedImage))
        V2::drawCallOutBoxBackground (box, g, path, cachedImage);
}

void LookAndFeelBase::drawStretchableLayoutResizerBar (juce::Graphics& g, int w, int h, bool vertical, bool mouseOver,
                                                       bool dragging)
{
    VOREL_LNF_NAME (drawStretchableLayoutResizerBar);

    if (! Call::draw (*this, name, g, w, h, vertical, mouseOver, dragging))
        V2::drawStretchableLayoutResizerBar (g, w, h, vertical, mouseOver, dragging);
}

void LookAndFeelBase::drawLevelMeter (juce::Graphics& g, int w, int h, float level)
{
    VOREL_LNF_NAME (drawLevelMeter);

    if (! Call::draw (*this, name, g, w, h, level))
        V2::drawLevelMeter (g, w, h, level);
}

// An empty description is a valid input: V2 then draws the button as the one that adds a key, with
// a plus sign in place of the key text.
void LookAndFeelBase::drawKeymapChangeButton (juce::Graphics& g, int w, int h, juce::Button& button,
                                              const juce::String& description)
{
    VOREL_LNF_NAME (drawKeymapChangeButton);

    if (! Call::draw (*this, name, g, w, h, button, description))
        V2::drawKeymapChangeButton (g, w, h, button, description);
}
