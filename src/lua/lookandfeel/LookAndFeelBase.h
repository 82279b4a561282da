#pragma once

#include "core/VorelFramework.h"
#include "lua/VorelLuaBinding.h"
#include "lua/VorelLuaReusableGraphics.h"
#include "lua/lookandfeel/LookAndFeelScriptOwned.h"

// The look-and-feel that scripts create ("LookAndFeel") and hand to components, layers and the
// canvas, which use it without owning it. Each replaceable operation calls the script function stored
// under the operation's name and does what the framework's own look does when none is stored.
//
// A function that fails (a script error, a result that cannot be used, an argument that has no script
// class) gives the operation's error result and is reported in the log once, until a function is
// stored under its name again: a failing paint runs on every repaint and must not flood the log.
//
// Objects returned by the creation operations pass to the framework, which deletes them; only objects
// that the script owns (made by the class functions or a constructor) are taken, so the framework
// never deletes what someone else owns.
// Message thread.
class LookAndFeelBase : public juce::LookAndFeel_V2
{
public:
    LookAndFeelBase();
    ~LookAndFeelBase() override;

    // Stores the value under the name (nil removes it); names are not checked.
    void setMethod (const juce::String& name, const luabind::object& value);

    // Stores each function of a table under its key; a key that is not a string raises the binding
    // layer's cast error in the calling script, after the pairs before it were stored.
    void setImplementation (const luabind::object& table);

    // The factories of the script class's own scope. Each makes one new object that the script owns
    // until a creation operation hands it to the framework; one that is handed nowhere is deleted with
    // its script value (a component only while it has no parent, which then decides its fate).
    static LookAndFeelScriptOwned<juce::Label> createLabel();
    static LookAndFeelScriptOwned<juce::Button> createTextButton();
    static LookAndFeelScriptOwned<juce::Button> createImageButton();
    static LookAndFeelScriptOwned<juce::Button> createToggleButton();
    static LookAndFeelScriptOwned<juce::ImageEffectFilter> createDropShadowEffect();
    static LookAndFeelScriptOwned<juce::ImageEffectFilter> createGlowEffect();
    static LookAndFeelScriptOwned<juce::Drawable> createDrawableComposite();
    static LookAndFeelScriptOwned<juce::Drawable> createDrawableImage();
    static LookAndFeelScriptOwned<juce::Drawable> createDrawablePath();
    static LookAndFeelScriptOwned<juce::Drawable> createDrawableRectangle();
    static LookAndFeelScriptOwned<juce::Drawable> createDrawableText();

    //==============================================================================
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;
    juce::MouseCursor getMouseCursorFor (juce::Component&) override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool, bool) override;
    void changeToggleButtonWidthToFitText (juce::ToggleButton&) override;
    void drawTickBox (juce::Graphics&, juce::Component&, float, float, float, float, bool, bool, bool, bool) override;

    juce::AlertWindow* createAlertWindow (const juce::String&, const juce::String&, const juce::String&,
                                          const juce::String&, const juce::String&, juce::MessageBoxIconType,
                                          int, juce::Component*) override;
    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>&, juce::TextLayout&) override;
    int getAlertBoxWindowFlags() override;
    int getAlertWindowButtonHeight() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;

    void drawProgressBar (juce::Graphics&, juce::ProgressBar&, int, int, double, const juce::String&) override;
    void drawSpinningWaitAnimation (juce::Graphics&, const juce::Colour&, int, int, int, int) override;

    bool areScrollbarButtonsVisible() override;
    juce::ImageEffectFilter* getScrollbarEffect() override;
    int getMinimumScrollbarThumbSize (juce::ScrollBar&) override;
    int getDefaultScrollbarWidth() override;
    int getScrollbarButtonSize (juce::ScrollBar&) override;

    juce::Path getTickShape (float) override;
    juce::Path getCrossShape (float) override;

    void drawTreeviewPlusMinusBox (juce::Graphics&, const juce::Rectangle<float>&, juce::Colour, bool, bool) override;

    void fillTextEditorBackground (juce::Graphics&, int, int, juce::TextEditor&) override;
    void drawTextEditorOutline (juce::Graphics&, int, int, juce::TextEditor&) override;
    juce::CaretComponent* createCaretComponent (juce::Component*) override;

    const juce::Drawable* getDefaultFolderImage() override;
    const juce::Drawable* getDefaultDocumentFileImage() override;
    juce::AttributedString createFileChooserHeaderText (const juce::String&, const juce::String&) override;
    juce::Button* createFileBrowserGoUpButton() override;
    void layoutFileBrowserComponent (juce::FileBrowserComponent&, juce::DirectoryContentsDisplayComponent*,
                                     juce::FilePreviewComponent*, juce::ComboBox*, juce::TextEditor*,
                                     juce::Button*) override;

    void drawBubble (juce::Graphics&, juce::BubbleComponent&, const juce::Point<float>&,
                     const juce::Rectangle<float>&) override;
    void drawLasso (juce::Graphics&, juce::Component&) override;

    void drawPopupMenuBackground (juce::Graphics&, int, int) override;
    juce::Font getPopupMenuFont() override;
    void drawPopupMenuUpDownArrow (juce::Graphics&, int, int, bool) override;
    void getIdealPopupMenuItemSize (const juce::String&, bool, int, int&, int&) override;
    int getMenuWindowFlags() override;
    void drawMenuBarBackground (juce::Graphics&, int, int, bool, juce::MenuBarComponent&) override;
    int getMenuBarItemWidth (juce::MenuBarComponent&, int, const juce::String&) override;
    juce::Font getMenuBarFont (juce::MenuBarComponent&, int, const juce::String&) override;
    void drawMenuBarItem (juce::Graphics&, int, int, int, const juce::String&, bool, bool, bool,
                          juce::MenuBarComponent&) override;
    int getDefaultMenuBarHeight() override;

    void drawComboBox (juce::Graphics&, int, int, bool, int, int, int, int, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    juce::Label* createComboBoxTextBox (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    void drawLabel (juce::Graphics&, juce::Label&) override;

    void drawLinearSlider (juce::Graphics&, int, int, int, int, float, float, float, const juce::Slider::SliderStyle,
                           juce::Slider&) override;
    void drawLinearSliderBackground (juce::Graphics&, int, int, int, int, float, float, float,
                                     const juce::Slider::SliderStyle, juce::Slider&) override;
    void drawLinearSliderThumb (juce::Graphics&, int, int, int, int, float, float, float,
                                const juce::Slider::SliderStyle, juce::Slider&) override;
    int getSliderThumbRadius (juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int, int, int, int, float, float, float, juce::Slider&) override;
    juce::Button* createSliderButton (juce::Slider&, bool) override;
    juce::Label* createSliderTextBox (juce::Slider&) override;
    juce::ImageEffectFilter* getSliderEffect (juce::Slider&) override;

    juce::Rectangle<int> getTooltipBounds (const juce::String&, juce::Point<int>, juce::Rectangle<int>) override;
    void drawTooltip (juce::Graphics&, const juce::String&, int, int) override;

    juce::Button* createFilenameComponentBrowseButton (const juce::String&) override;
    void layoutFilenameComponent (juce::FilenameComponent&, juce::ComboBox*, juce::Button*) override;

    void drawConcertinaPanelHeader (juce::Graphics&, const juce::Rectangle<int>&, bool, bool, juce::ConcertinaPanel&,
                                    juce::Component&) override;

    void drawCornerResizer (juce::Graphics&, int, int, bool, bool) override;
    void drawResizableFrame (juce::Graphics&, int, int, const juce::BorderSize<int>&) override;
    void fillResizableWindowBackground (juce::Graphics&, int, int, const juce::BorderSize<int>&,
                                        juce::ResizableWindow&) override;
    void drawResizableWindowBorder (juce::Graphics&, int, int, const juce::BorderSize<int>&,
                                    juce::ResizableWindow&) override;
    void drawDocumentWindowTitleBar (juce::DocumentWindow&, juce::Graphics&, int, int, int, int, const juce::Image*,
                                     bool) override;
    juce::Button* createDocumentWindowButton (int) override;
    void positionDocumentWindowButtons (juce::DocumentWindow&, int, int, int, int, juce::Button*, juce::Button*,
                                        juce::Button*, bool) override;

    std::unique_ptr<juce::DropShadower> createDropShadowerForComponent (juce::Component&) override;
    void drawGroupComponentOutline (juce::Graphics&, int, int, const juce::String&, const juce::Justification&,
                                    juce::GroupComponent&) override;

    int getTabButtonSpaceAroundImage() override;
    int getTabButtonOverlap (int) override;
    int getTabButtonBestWidth (juce::TabBarButton&, int) override;
    juce::Rectangle<int> getTabButtonExtraComponentBounds (const juce::TabBarButton&, juce::Rectangle<int>&,
                                                           juce::Component&) override;
    void drawTabButton (juce::TabBarButton&, juce::Graphics&, bool, bool) override;
    void drawTabButtonText (juce::TabBarButton&, juce::Graphics&, bool, bool) override;
    void drawTabAreaBehindFrontButton (juce::TabbedButtonBar&, juce::Graphics&, int, int) override;
    void createTabButtonShape (juce::TabBarButton&, juce::Path&, bool, bool) override;
    juce::Button* createTabBarExtrasButton() override;

    void drawImageButton (juce::Graphics&, juce::Image*, int, int, int, int, const juce::Colour&, float,
                          juce::ImageButton&) override;
    void drawTableHeaderBackground (juce::Graphics&, juce::TableHeaderComponent&) override;

    void paintToolbarBackground (juce::Graphics&, int, int, juce::Toolbar&) override;
    juce::Button* createToolbarMissingItemsButton (juce::Toolbar&) override;
    void paintToolbarButtonBackground (juce::Graphics&, int, int, bool, bool, juce::ToolbarItemComponent&) override;
    void paintToolbarButtonLabel (juce::Graphics&, int, int, int, int, const juce::String&,
                                  juce::ToolbarItemComponent&) override;

    void drawPropertyPanelSectionHeader (juce::Graphics&, const juce::String&, bool, int, int) override;
    void drawPropertyComponentBackground (juce::Graphics&, int, int, juce::PropertyComponent&) override;
    void drawPropertyComponentLabel (juce::Graphics&, int, int, juce::PropertyComponent&) override;
    juce::Rectangle<int> getPropertyComponentContentPosition (juce::PropertyComponent&) override;

    void drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics&, const juce::Path&, juce::Image&) override;
    void drawStretchableLayoutResizerBar (juce::Graphics&, int, int, bool, bool, bool) override;
    void drawLevelMeter (juce::Graphics&, int, int, float) override;
    void drawKeymapChangeButton (juce::Graphics&, int, int, juce::Button&, const juce::String&) override;

    //==============================================================================
    // What a call of a stored function came to.
    enum class Outcome
    {
        notStored,      // no function under the name: the framework's operation runs
        done,           // called, and its result (if one is wanted) was usable
        failed,         // the function raised an error, or its arguments or result could not be passed
        gone            // the look-and-feel was deleted by its own function: touch nothing
    };

    // The name of a replaceable operation with a number of its own (each operation makes one, on its
    // first call), so that a call finds its stored function in a slot instead of hashing the name.
    struct Operation
    {
        explicit Operation (const char* operationName);

        const juce::String name;
        const int index;

        JUCE_DECLARE_NON_COPYABLE (Operation)
    };

    struct Call;

private:
    struct Entry
    {
        luabind::object function;
        juce::uint32 generation = 0;        // which setMethod stored it
        bool failureReported = false;
        luabind::object keptResult;         // a result the framework uses without taking it over
    };

    // What the message thread found under an operation's name, valid while the methods are as they
    // were then (version).
    struct Slot
    {
        Entry* entry = nullptr;
        juce::uint64 version = 0;
    };

    // Stores or (for nil) removes; true when the map changed.
    bool storeMethod (const juce::String& name, const luabind::object& value);

    // The components that use this look-and-feel keep their buffered pictures until they repaint
    // themselves: after a change of the functions those pictures are out of date, so they are
    // dropped (nothing is repainted) and the next repaint draws with the functions as they are now.
    // Components on the desktop, from the message thread.
    void forgetPicturesOfUsers();

    Entry* findEntry (const juce::String& name);
    Entry* findEntry (const Operation& operation, bool onMessageThread);
    void reportFailure (const juce::String& name, juce::uint32 generation, const juce::String& text);
    void keepResult (const juce::String& name, const luabind::object& result);

    juce::HashMap<juce::String, Entry> methods;
    juce::uint32 nextGeneration = 1;

    // The slots are written by the message thread only; a change of the methods (under the state's
    // lock, on any thread) moves the version on, which makes every slot stale.
    std::vector<Slot> slots;
    std::atomic<juce::uint64> methodsVersion { 1 };

    // The graphics context's script object of every drawing call but a nested one.
    VorelLuaReusableGraphics graphicsObject;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LookAndFeelBase)
};

// A script value as a look-and-feel: nil gives none; a value of another kind fails with the binding
// library's cast error text.
juce::Result lookAndFeelFromScript (const luabind::adl::object& value, LookAndFeelBase*& result);

// The same for the setters that scripts call: the look-and-feel, or null (and a warning in the log)
// when the value is not one; ok tells which.
LookAndFeelBase* lookAndFeelFromScriptOrWarn (const luabind::adl::object& value, bool& ok);
