// The replaceable operations of buttons, alert windows, progress, scroll bars, shapes, text editors,
// file browsers, bubbles, menus, combo boxes, labels and sliders.
#include "lua/lookandfeel/LookAndFeelBase.h"
#include "lua/lookandfeel/LookAndFeelBaseCall.h"

using V2 = juce::LookAndFeel_V2;

// Declares the local `name` that each method hands to Call. The method's own name is turned into
// text and becomes the key the script function is looked up by, so a misspelling still compiles
// but finds nothing stored, and V2 runs. Being a function-local static, it is built once, on the
// first call, even when threads arrive together. The semicolon is left to the place of use.
#define VOREL_LNF_NAME(operation) static const Operation name (#operation)

juce::Typeface::Ptr LookAndFeelBase::getTypefaceForFont (const juce::Font& font)
{
    VOREL_LNF_NAME (getTypefaceForFont);
    // The lambda runs when no function could be called, and its V2:: qualifier matters: a plain
    // call would be virtual, land here again and recurse. The empty braces are the error result, a
    // null typeface pointer, returned when the function fails or its result is not a typeface.
    return Call::value<juce::Typeface::Ptr> (*this, name, [&] { return V2::getTypefaceForFont (font); }, {}, font);
}

juce::MouseCursor LookAndFeelBase::getMouseCursorFor (juce::Component& component)
{
    VOREL_LNF_NAME (getMouseCursorFor);
    // The component is passed as the object itself, so the function can query the very control
    // under the mouse. A nil result counts as a failure and gives the default cursor, not V2's
    // choice.
    return Call::value<juce::MouseCursor> (*this, name, [&] { return V2::getMouseCursorFor (component); },
                                           juce::MouseCursor(), component);
}

//==============================================================================
void LookAndFeelBase::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& colour,
                                            bool highlighted, bool down)
{
    VOREL_LNF_NAME (drawButtonBackground);

    // Run returns notStored before the function is called, so V2 never paints over a script's
    // drawing. A function that raises an error halfway leaves what it had drawn, and V2 adds
    // nothing. If the look-and-feel is deleted during the call, draw also returns true, which
    // keeps this method from using a dead object.
    if (! Call::draw (*this, name, g, button, colour, highlighted, down))
        V2::drawButtonBackground (g, button, colour, highlighted, down);
}

void LookAndFeelBase::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
{
    VOREL_LNF_NAME (drawButtonText);

    // Text and background are separate operations: a script that replaces one still gets V2's
    // version of the other. V2 also steps in for a stored function when a thread other than the
    // message thread finds the state busy, or while the debugger has a script paused.
    if (! Call::draw (*this, name, g, button, highlighted, down))
        V2::drawButtonText (g, button, highlighted, down);
}

void LookAndFeelBase::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down)
{
    VOREL_LNF_NAME (drawToggleButton);

    // V2's version draws its box through the virtual drawTickBox, so a function stored for the
    // tick box still takes effect when none is stored here. Once this operation is replaced, the
    // function has to draw the box itself.
    if (! Call::draw (*this, name, g, button, highlighted, down))
        V2::drawToggleButton (g, button, highlighted, down);
}

void LookAndFeelBase::changeToggleButtonWidthToFitText (juce::ToggleButton& button)
{
    VOREL_LNF_NAME (changeToggleButtonWidthToFitText);

    // There is no result to read: the function is expected to resize the button it receives. After
    // a failure V2 does not resize it either, so the button keeps whatever width it has by then.
    if (! Call::draw (*this, name, button))
        V2::changeToggleButtonWidthToFitText (button);
}

void LookAndFeelBase::drawTickBox (juce::Graphics& g, juce::Component& component, float x, float y, float w, float h,
                                   bool ticked, bool enabled, bool highlighted, bool down)
{
    VOREL_LNF_NAME (drawTickBox);

    // The component is a general one, not necessarily a toggle button, so the state comes in the
    // four flags. They are all bool and would compile in any order, so they must stay in the order
    // of the signature.
    if (! Call::draw (*this, name, g, component, x, y, w, h, ticked, enabled, highlighted, down))
        V2::drawTickBox (g, component, x, y, w, h, ticked, enabled, highlighted, down);
}

void LookAndFeelBase::drawImageButton (juce::Graphics& g, juce::Image* image, int x, int y, int w, int h,
                                       const juce::Colour& overlay, float opacity, juce::ImageButton& button)
{
    VOREL_LNF_NAME (drawImageButton);

    // A null image reaches the function as nil, which it has to test for. Otherwise it gets the
    // caller's Image object, as Image is not among the copied classes, while the overlay colour is
    // a copy.
    if (! Call::draw (*this, name, g, image, x, y, w, h, overlay, opacity, button))
        V2::drawImageButton (g, image, x, y, w, h, overlay, opacity, button);
}

//==============================================================================
juce::AlertWindow* LookAndFeelBase::createAlertWindow (const juce::String& title, const juce::String& message,
                                                       const juce::String& button1, const juce::String& button2,
                                                       const juce::String& button3, juce::MessageBoxIconType icon,
                                                       int numButtons, juce::Component* associated)
{
    VOREL_LNF_NAME (createAlertWindow);
    // The window must be one the script owns through a unique_ptr of exactly AlertWindow; it is
    // released from there, as the framework deletes it later. Nil, an unsuitable result or an
    // error runs the lambda, so the caller still gets V2's window. Only a look-and-feel deleted
    // during the call gives a null pointer. The icon travels as its enum number, and a null
    // associated component as nil.
    return Call::create<juce::AlertWindow> (*this, name, [&]
    {
        return V2::createAlertWindow (title, message, button1, button2, button3, icon, numButtons, associated);
    }, title, message, button1, button2, button3, icon, numButtons, associated);
}

void LookAndFeelBase::drawAlertBox (juce::Graphics& g, juce::AlertWindow& window, const juce::Rectangle<int>& area,
                                    juce::TextLayout& layout)
{
    VOREL_LNF_NAME (drawAlertBox);

    // The area is a copy, so changing it in the script does not affect the caller. The layout is
    // passed as the caller's own object.
    if (! Call::draw (*this, name, g, window, area, layout))
        V2::drawAlertBox (g, window, area, layout);
}

int LookAndFeelBase::getAlertBoxWindowFlags()
{
    VOREL_LNF_NAME (getAlertBoxWindowFlags);
    // The number is cut toward zero and limited to the range of int: 5.9 becomes 5, -2.7 becomes
    // -2 and 3e9 becomes 2147483647. NaN and infinity are refused and give the error result 0,
    // which means no flags.
    return Call::value<int> (*this, name, [this] { return V2::getAlertBoxWindowFlags(); }, 0);
}

int LookAndFeelBase::getAlertWindowButtonHeight()
{
    VOREL_LNF_NAME (getAlertWindowButtonHeight);
    // The type check is strict, without Lua's usual conversion of strings: the number 24 is
    // accepted, but the string "24" is a failure and gives a height of 0.
    return Call::value<int> (*this, name, [this] { return V2::getAlertWindowButtonHeight(); }, 0);
}

juce::Font LookAndFeelBase::getAlertWindowMessageFont()
{
    VOREL_LNF_NAME (getAlertWindowMessageFont);
    // The font is copied out of the script value before the stack is cut back, so the result does
    // not depend on the script object staying alive.
    return Call::value<juce::Font> (*this, name, [this] { return V2::getAlertWindowMessageFont(); }, juce::Font());
}

juce::Font LookAndFeelBase::getAlertWindowFont()
{
    VOREL_LNF_NAME (getAlertWindowFont);
    // This is looked up apart from the message font; a script that wants both changed has to store
    // both functions.
    return Call::value<juce::Font> (*this, name, [this] { return V2::getAlertWindowFont(); }, juce::Font());
}

//==============================================================================
void LookAndFeelBase::drawProgressBar (juce::Graphics& g, juce::ProgressBar& bar, int w, int h, double progress,
                                       const juce::String& text)
{
    VOREL_LNF_NAME (drawProgressBar);

    // The progress is passed on unscaled and unlimited. JUCE uses values outside 0 to 1 for work
    // of unknown length, so a function must not assume that it can multiply the width by it.
    if (! Call::draw (*this, name, g, bar, w, h, progress, text))
        V2::drawProgressBar (g, bar, w, h, progress, text);
}

void LookAndFeelBase::drawSpinningWaitAnimation (juce::Graphics& g, const juce::Colour& colour, int x, int y, int w, int h)
{
    VOREL_LNF_NAME (drawSpinningWaitAnimation);

    // No component is passed, so the function knows nothing but the colour and the rectangle to
    // draw in.
    if (! Call::draw (*this, name, g, colour, x, y, w, h))
        V2::drawSpinningWaitAnimation (g, colour, x, y, w, h);
}

//==============================================================================
bool LookAndFeelBase::areScrollbarButtonsVisible()
{
    VOREL_LNF_NAME (areScrollbarButtonsVisible);
    // Only a Lua boolean is accepted. A function that returns 0 or nil to mean "no" is treated as
    // failed, and the error result true makes the buttons visible.
    return Call::value<bool> (*this, name, [this] { return V2::areScrollbarButtonsVisible(); }, true);
}

juce::ImageEffectFilter* LookAndFeelBase::getScrollbarEffect()
{
    VOREL_LNF_NAME (getScrollbarEffect);
    // Unlike the creation operations, a failure here does not bring back V2's object: the scroll
    // bar simply gets no effect.
    return Call::effect (*this, name, [this] { return V2::getScrollbarEffect(); });
}

int LookAndFeelBase::getMinimumScrollbarThumbSize (juce::ScrollBar& bar)
{
    VOREL_LNF_NAME (getMinimumScrollbarThumbSize);
    // The bar is passed along, so one function can answer differently for each bar, for example by
    // its orientation.
    return Call::value<int> (*this, name, [&] { return V2::getMinimumScrollbarThumbSize (bar); }, 0, bar);
}

int LookAndFeelBase::getDefaultScrollbarWidth()
{
    VOREL_LNF_NAME (getDefaultScrollbarWidth);
    // A failed function gives a width of 0 rather than V2's width.
    return Call::value<int> (*this, name, [this] { return V2::getDefaultScrollbarWidth(); }, 0);
}

int LookAndFeelBase::getScrollbarButtonSize (juce::ScrollBar& bar)
{
    VOREL_LNF_NAME (getScrollbarButtonSize);
    return Call::value<int> (*this, name, [&] { return V2::getScrollbarButtonSize (bar); }, 0, bar);
}

//==============================================================================
juce::Path LookAndFeelBase::getTickShape (float height)
{
    VOREL_LNF_NAME (getTickShape);
    // The height goes to the function as a number and a Path must come back. On failure the path
    // is empty, so whatever draws it shows no tick.
    return Call::value<juce::Path> (*this, name, [&] { return V2::getTickShape (height); }, juce::Path(), height);
}

juce::Path LookAndFeelBase::getCrossShape (float height)
{
    VOREL_LNF_NAME (getCrossShape);
    return Call::value<juce::Path> (*this, name, [&] { return V2::getCrossShape (height); }, juce::Path(), height);
}

void LookAndFeelBase::drawTreeviewPlusMinusBox (juce::Graphics& g, const juce::Rectangle<float>& area,
                                                juce::Colour background, bool open, bool mouseOver)
{
    VOREL_LNF_NAME (drawTreeviewPlusMinusBox);

    // Area and background reach the function as copies; the open flag tells which of the two
    // symbols is wanted.
    if (! Call::draw (*this, name, g, area, background, open, mouseOver))
        V2::drawTreeviewPlusMinusBox (g, area, background, open, mouseOver);
}

//==============================================================================
void LookAndFeelBase::fillTextEditorBackground (juce::Graphics& g, int w, int h, juce::TextEditor& editor)
{
    VOREL_LNF_NAME (fillTextEditorBackground);

    // Background and outline are two operations with the same arguments. Replacing just this one
    // leaves V2's outline drawn for the same editor.
    if (! Call::draw (*this, name, g, w, h, editor))
        V2::fillTextEditorBackground (g, w, h, editor);
}

void LookAndFeelBase::drawTextEditorOutline (juce::Graphics& g, int w, int h, juce::TextEditor& editor)
{
    VOREL_LNF_NAME (drawTextEditorOutline);

    if (! Call::draw (*this, name, g, w, h, editor))
        V2::drawTextEditorOutline (g, w, h, editor);
}

juce::CaretComponent* LookAndFeelBase::createCaretComponent (juce::Component* keyFocusOwner)
{
    VOREL_LNF_NAME (createCaretComponent);

    // A caret has no script class: nil (no caret) is the only result a function can give.
    const auto outcome = Call::run (*this, name, [] (lua_State* L, int index) { return lua_isnil (L, index) != 0; },
                                    keyFocusOwner);

    // Run is used directly because Call::create would answer nil with V2's caret, while nil here
    // means no caret. Any other result is reported as a failure and also ends in a null pointer,
    // as does an error in the function. A null focus owner reaches the function as nil.
    return outcome == Outcome::notStored ? V2::createCaretComponent (keyFocusOwner) : nullptr;
}

//==============================================================================
const juce::Drawable* LookAndFeelBase::getDefaultFolderImage()
{
    VOREL_LNF_NAME (getDefaultFolderImage);
    // The framework does not take this drawable over, so its script value is handed to keepResult
    // under the operation's name; without that, garbage collection could delete an image still in
    // use. Nil and failures give V2's image.
    return Call::image (*this, name, [this] { return V2::getDefaultFolderImage(); });
}

const juce::Drawable* LookAndFeelBase::getDefaultDocumentFileImage()
{
    VOREL_LNF_NAME (getDefaultDocumentFileImage);
    return Call::image (*this, name, [this] { return V2::getDefaultDocumentFileImage(); });
}

juce::AttributedString LookAndFeelBase::createFileChooserHeaderText (const juce::String& title,
                                                                     const juce::String& instructions)
{
    VOREL_LNF_NAME (createFileChooserHeaderText);
    // The error result is plain text, the title directly followed by the instructions, so a
    // failing function still leaves the user something to read. It is built on each call, before
    // the function is run, even when it is not needed.
    return Call::value<juce::AttributedString> (*this, name,
                                                [&] { return V2::createFileChooserHeaderText (title, instructions); },
                                                juce::AttributedString (title + instructions), title, instructions);
}

juce::Button* LookAndFeelBase::createFileBrowserGoUpButton()
{
    VOREL_LNF_NAME (createFileBrowserGoUpButton);
    // The button has to be owned by the script, either in the look-and-feel's own holder or in a
    // unique_ptr of Button. Ownership is released from there before the pointer is returned;
    // otherwise both the script's garbage collection and the framework would delete it.
    return Call::create<juce::Button> (*this, name, [this] { return V2::createFileBrowserGoUpButton(); });
}

void LookAndFeelBase::layoutFileBrowserComponent (juce::FileBrowserComponent& browser,
                                                  juce::DirectoryContentsDisplayComponent* list,
                                                  juce::FilePreviewComponent* preview, juce::ComboBox* path,
                                                  juce::TextEditor* filename, juce::Button* goUp)
{
    VOREL_LNF_NAME (layoutFileBrowserComponent);

    // Each of the five child pointers may be null and then arrives as nil, so a function has to
    // test them before placing them. After a failure V2 does no layout, and the children keep the
    // bounds they have at that point.
    if (! Call::draw (*this, name, browser, list, preview, path, filename, goUp))
        V2::layoutFileBrowserComponent (browser, list, preview, path, filename, goUp);
}

void LookAndFeelBase::drawBubble (juce::Graphics& g, juce::BubbleComponent& bubble, const juce::Point<float>& tip,
                                  const juce::Rectangle<float>& body)
{
    VOREL_LNF_NAME (drawBubble);

    // Tip and body are copies, so a function may adjust them while it works out the outline
    // without affecting the caller.
    if (! Call::draw (*this, name, g, bubble, tip, body))
        V2::drawBubble (g, bubble, tip, body);
}

void LookAndFeelBase::drawLasso (juce::Graphics& g, juce::Component& lasso)
{
    VOREL_LNF_NAME (drawLasso);

    if (! Call::draw (*this, name, g, lasso))
        V2::drawLasso (g, lasso);
}

//==============================================================================
void LookAndFeelBase::drawPopupMenuBackground (juce::Graphics& g, int w, int h)
{
    VOREL_LNF_NAME (drawPopupMenuBackground);

    // Only the size is passed, so the function cannot tell which menu it is drawing for.
    if (! Call::draw (*this, name, g, w, h))
        V2::drawPopupMenuBackground (g, w, h);
}

juce::Font LookAndFeelBase::getPopupMenuFont()
{
    VOREL_LNF_NAME (getPopupMenuFont);
    // V2's getIdealPopupMenuItemSize measures the text with this font through the virtual call, so
    // a font given here changes the size of the menu items too.
    return Call::value<juce::Font> (*this, name, [this] { return V2::getPopupMenuFont(); }, juce::Font());
}

void LookAndFeelBase::drawPopupMenuUpDownArrow (juce::Graphics& g, int w, int h, bool up)
{
    VOREL_LNF_NAME (drawPopupMenuUpDownArrow);

    // One function serves both arrows and has to choose the direction from the flag.
    if (! Call::draw (*this, name, g, w, h, up))
        V2::drawPopupMenuUpDownArrow (g, w, h, up);
}

void LookAndFeelBase::getIdealPopupMenuItemSize (const juce::String& text, bool separator, int standardHeight,
                                                 int& idealWidth, int& idealHeight)
{
    VOREL_LNF_NAME (getIdealPopupMenuItemSize);

    // The sizes are plain ints by reference, which have no script class: a stored function is not called.
    using NoClass = LookAndFeelArguments::Pusher::NoClass;

    // The first NoClass makes the push fail, so run clears the stack and reports the failure
    // without calling the function. Draw is then true and V2 is skipped as well: with a function
    // stored, idealWidth and idealHeight keep the values the caller gave them. Without one, V2
    // fills them in.
    if (! Call::draw (*this, name, text, separator, standardHeight, NoClass(), NoClass()))
        V2::getIdealPopupMenuItemSize (text, separator, standardHeight, idealWidth, idealHeight);
}

int LookAndFeelBase::getMenuWindowFlags()
{
    VOREL_LNF_NAME (getMenuWindowFlags);
    return Call::value<int> (*this, name, [this] { return V2::getMenuWindowFlags(); }, 0);
}

void LookAndFeelBase::drawMenuBarBackground (juce::Graphics& g, int w, int h, bool mouseOverBar,
                                             juce::MenuBarComponent& bar)
{
    VOREL_LNF_NAME (drawMenuBarBackground);

    if (! Call::draw (*this, name, g, w, h, mouseOverBar, bar))
        V2::drawMenuBarBackground (g, w, h, mouseOverBar, bar);
}

int LookAndFeelBase::getMenuBarItemWidth (juce::MenuBarComponent& bar, int index, const juce::String& text)
{
    VOREL_LNF_NAME (getMenuBarItemWidth);
    // The index is passed as the framework counts it, from 0, so a script that looks items up in
    // an ordinary Lua table needs index + 1: item 0 is entry 1. V2's width is measured with
    // getMenuBarFont, so a font function changes it too. A failure gives a width of 0.
    return Call::value<int> (*this, name, [&] { return V2::getMenuBarItemWidth (bar, index, text); }, 0, bar, index, text);
}

juce::Font LookAndFeelBase::getMenuBarFont (juce::MenuBarComponent& bar, int index, const juce::String& text)
{
    VOREL_LNF_NAME (getMenuBarFont);
    return Call::value<juce::Font> (*this, name, [&] { return V2::getMenuBarFont (bar, index, text); }, juce::Font(),
                                    bar, index, text);
}

void LookAndFeelBase::drawMenuBarItem (juce::Graphics& g, int w, int h, int index, const juce::String& text,
                                       bool mouseOverItem, bool menuOpen, bool mouseOverBar, juce::MenuBarComponent& bar)
{
    VOREL_LNF_NAME (drawMenuBarItem);

    // The three flags are all bool, so swapping two would compile and quietly change what the
    // script sees. They must stay in the order item, menu open, bar.
    if (! Call::draw (*this, name, g, w, h, index, text, mouseOverItem, menuOpen, mouseOverBar, bar))
        V2::drawMenuBarItem (g, w, h, index, text, mouseOverItem, menuOpen, mouseOverBar, bar);
}

int LookAndFeelBase::getDefaultMenuBarHeight()
{
    VOREL_LNF_NAME (getDefaultMenuBarHeight);
    return Call::value<int> (*this, name, [this] { return V2::getDefaultMenuBarHeight(); }, 0);
}

//==============================================================================
void LookAndFeelBase::drawComboBox (juce::Graphics& g, int w, int h, bool down, int buttonX, int buttonY, int buttonW,
                                    int buttonH, juce::ComboBox& box)
{
    VOREL_LNF_NAME (drawComboBox);

    // The down flag sits between the box size and the button rectangle. Numbers and flags convert
    // into each other without an error in C++, so the order here has to be checked by eye against
    // the signature.
    if (! Call::draw (*this, name, g, w, h, down, buttonX, buttonY, buttonW, buttonH, box))
        V2::drawComboBox (g, w, h, down, buttonX, buttonY, buttonW, buttonH, box);
}

juce::Font LookAndFeelBase::getComboBoxFont (juce::ComboBox& box)
{
    VOREL_LNF_NAME (getComboBoxFont);
    return Call::value<juce::Font> (*this, name, [&] { return V2::getComboBoxFont (box); }, juce::Font(), box);
}

juce::Label* LookAndFeelBase::createComboBoxTextBox (juce::ComboBox& box)
{
    VOREL_LNF_NAME (createComboBoxTextBox);
    // The label must be owned by the script, as the combo box deletes it. A label the script
    // merely refers to is refused, and V2's label is used instead.
    return Call::create<juce::Label> (*this, name, [&] { return V2::createComboBoxTextBox (box); }, box);
}

void LookAndFeelBase::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    VOREL_LNF_NAME (positionComboBoxText);

    // V2's version sets the label's font from getComboBoxFont as well as its bounds. A function
    // stored here has to do both, or the font function has no effect through this path.
    if (! Call::draw (*this, name, box, label))
        V2::positionComboBoxText (box, label);
}

void LookAndFeelBase::drawLabel (juce::Graphics& g, juce::Label& label)
{
    VOREL_LNF_NAME (drawLabel);

    if (! Call::draw (*this, name, g, label))
        V2::drawLabel (g, label);
}

//==============================================================================
void LookAndFeelBase::drawLinearSlider (juce::Graphics& g, int x, int y, int w, int h, float position, float minimum,
                                        float maximum, const juce::Slider::SliderStyle style, juce::Slider& slider)
{
    VOREL_LNF_NAME (drawLinearSlider);

    // For styles other than the bars, V2 draws through the virtual background and thumb operations
    // below, so functions stored for those still run. A function stored here replaces the whole
    // drawing, and they are then not reached from this method. The style is passed as its enum
    // number.
    if (! Call::draw (*this, name, g, x, y, w, h, position, minimum, maximum, style, slider))
        V2::drawLinearSlider (g, x, y, w, h, position, minimum, maximum, style, slider);
}

void LookAndFeelBase::drawLinearSliderBackground (juce::Graphics& g, int x, int y, int w, int h, float position,
                                                  float minimum, float maximum, const juce::Slider::SliderStyle style,
                                                  juce::Slider& slider)
{
    VOREL_LNF_NAME (drawLinearSliderBackground);

    if (! Call::draw (*this, name, g, x, y, w, h, position, minimum, maximum, style, slider))
        V2::drawLinearSliderBackground (g, x, y, w, h, position, minimum, maximum, style, slider);
}

void LookAndFeelBase::drawLinearSliderThumb (juce::Graphics& g, int x, int y, int w, int h, float position,
                                             float minimum, float maximum, const juce::Slider::SliderStyle style,
                                             juce::Slider& slider)
{
    VOREL_LNF_NAME (drawLinearSliderThumb);

    // The thumb is drawn apart from the background, so a script can replace it and keep V2's
    // track.
    if (! Call::draw (*this, name, g, x, y, w, h, position, minimum, maximum, style, slider))
        V2::drawLinearSliderThumb (g, x, y, w, h, position, minimum, maximum, style, slider);
}

int LookAndFeelBase::getSliderThumbRadius (juce::Slider& slider)
{
    VOREL_LNF_NAME (getSliderThumbRadius);
    // V2's track and thumb drawing ask for this radius through the virtual call, so one number
    // here changes both. A failure gives 0.
    return Call::value<int> (*this, name, [&] { return V2::getSliderThumbRadius (slider); }, 0, slider);
}

void LookAndFeelBase::drawRotarySlider (juce::Graphics& g, int x, int y, int w, int h, float position, float start,
                                        float end, juce::Slider& slider)
{
    VOREL_LNF_NAME (drawRotarySlider);

    // Position is a proportion from 0 to 1 and the two angles are in radians, so the pointer's
    // angle is start + position * (end - start): with position 0.5, start 1 and end 5 it is 3.
    if (! Call::draw (*this, name, g, x, y, w, h, position, start, end, slider))
        V2::drawRotarySlider (g, x, y, w, h, position, start, end, slider);
}

juce::Button* LookAndFeelBase::createSliderButton (juce::Slider& slider, bool increment)
{
    VOREL_LNF_NAME (createSliderButton);
    // The flag tells whether the button for increasing or decreasing is wanted. A function must
    // return a new object each time, as every returned button passes to the framework; one whose
    // unique_ptr was already emptied is refused and V2's button is used.
    return Call::create<juce::Button> (*this, name, [&] { return V2::createSliderButton (slider, increment); },
                                       slider, increment);
}

juce::Label* LookAndFeelBase::createSliderTextBox (juce::Slider& slider)
{
    VOREL_LNF_NAME (createSliderTextBox);
    return Call::create<juce::Label> (*this, name, [&] { return V2::createSliderTextBox (slider); }, slider);
}

juce::ImageEffectFilter* LookAndFeelBase::getSliderEffect (juce::Slider& slider)
{
    VOREL_LNF_NAME (getSliderEffect);
    // Nil or a failure leaves the slider without an effect; V2's choice applies when no function
    // could be called.
    return Call::effect (*this, name, [&] { return V2::getSliderEffect (slider); }, slider);
}
