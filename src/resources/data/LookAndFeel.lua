class '__method_name' (LookAndFeel)

function __method_name:__init()
	--
	-- This is needed for luabind, please don't remove this line
	-- Add as much code as you like here, just leave this
	--
	LookAndFeel.__init(self)
end

-- function __method_name:findColour (--[[ int p.colourId --]] p)
--	 return Colour(0xff000000)
-- end

-- function __method_name:setColour (--[[ int p.colourId, Colour p.colour --]] p)
-- end

-- function __method_name:isColourSpecified (--[[ int p.colourId --]] p)
--	 return bool
-- end

-- function __method_name:getTypefaceForFont (--[[ Font p.font --]] p)
--	 return Typeface::Ptr
-- end

-- function __method_name:getMouseCursorFor (--[[ Component p.component --]] p)
--	 return MouseCursor()
-- end

-- function __method_name:drawButtonBackground (--[[ Graphics p.g, Button p.button, Colour p.backgroundColourRef, bool p.isMouseOverButton, bool p.isButtonDown --]] p)
-- end

-- function __method_name:drawButtonText (--[[ Graphics p.g, TextButton p.button, bool p.isMouseOverButton, bool p.isButtonDown --]] p)
-- end

-- function __method_name:drawToggleButton (--[[ Graphics p.g, ToggleButton p.button, bool p.isMouseOverButton, bool p.isButtonDown --]] p)
-- end

-- function __method_name:changeToggleButtonWidthToFitText (--[[ ToggleButton p.button --]] p)
-- end

-- function __method_name:drawTickBox (--[[ Graphics p.g, Component p.component, float p.x, float p.y, float p.w, float p.h, bool p.ticked, bool p.isEnabled, bool p.isMouseOverButton, bool p.isButtonDown --]] p)
-- end

-- function __method_name:createAlertWindow (--[[ String p.title, String p.message, String p.button1, String p.button2, String p.button3, AlertIconType p.iconType, int p.numButtons, Component p.associatedComponent --]] p)
--	 return AlertWindow*
-- end

-- function __method_name:drawAlertBox (--[[ Graphics p.g, AlertWindow p.alert, Rectangle p.textArea, TextLayout p.textLayout --]] p)
-- end

-- function __method_name:getAlertBoxWindowFlags (--[[  --]] p)
--	 return int
-- end

-- function __method_name:getAlertWindowButtonHeight (--[[  --]] p)
--	 return int
-- end

-- function __method_name:getAlertWindowMessageFont (--[[  --]] p)
--	 return Font
-- end

-- function __method_name:getAlertWindowFont (--[[  --]] p)
--	 return Font
-- end

-- function __method_name:drawProgressBar (--[[ Graphics p.g, ProgressBar p.progressBar, int p.width, int p.height, double p.progress, String p.textToShow --]] p)
-- end

-- function __method_name:drawSpinningWaitAnimation (--[[ Graphics p.g, Colour p.colour, int p.x, int p.y, int p.w, int p.h --]] p)
-- end

-- function __method_name:areScrollbarButtonsVisible (--[[  --]] p)
--	 return bool
-- end

-- function __method_name:getScrollbarEffect (--[[  --]] p)
--	 return ImageEffectFilter*
-- end

-- function __method_name:getMinimumScrollbarThumbSize (--[[ ScrollBar p.scrollbar --]] p)
--	 return int
-- end

-- function __method_name:getDefaultScrollbarWidth (--[[  --]] p)
--	 return int
-- end

-- function __method_name:getScrollbarButtonSize (--[[ ScrollBar p.scrollbar --]] p)
--	 return int
-- end

-- function __method_name:getTickShape (--[[ float p.height --]] p)
--	 return Path()
-- end

-- function __method_name:getCrossShape (--[[ float p.height --]] p)
--	 return Path()
-- end

-- function __method_name:drawTreeviewPlusMinusBox (--[[ Graphics p.g, RectangleFloat p.area, Colour p.backgroundColour, bool p.isOpen, bool p.isMouseOver --]] p)
-- end

-- function __method_name:fillTextEditorBackground (--[[ Graphics p.g, int p.width, int p.height, TextEditor p.textEditor --]] p)
-- end

-- function __method_name:drawTextEditorOutline (--[[ Graphics p.g, int p.width, int p.height, TextEditor p.textEditor --]] p)
-- end

-- function __method_name:createCaretComponent (--[[ Component p.keyFocusOwner --]] p)
--	 return CaretComponent*
-- end

-- function __method_name:getDefaultFolderImage (--[[  --]] p)
--	 return Drawable*
-- end

-- function __method_name:getDefaultDocumentFileImage (--[[  --]] p)
--	 return Drawable*
-- end

-- function __method_name:createFileChooserHeaderText (--[[ String p.title, String p.instructions --]] p)
--	 return AttributedString()
-- end

-- function __method_name:drawFileBrowserRow (--[[ Graphics p.g, int p.width, int p.height, String p.filename, Image p.icon, String p.fileSizeDescription, String p.fileTimeDescription, bool p.isDirectory, bool p.isItemSelected, int p.itemIndex, DirectoryContentsDisplayComponent p.component --]] p)
-- end

-- function __method_name:createFileBrowserGoUpButton (--[[  --]] p)
--	 return Button()
-- end

-- function __method_name:layoutFileBrowserComponent (--[[ FileBrowserComponent p.browserComp, DirectoryContentsDisplayComponent p.fileListComponent, FilePreviewComponent p.previewComp, ComboBox p.currentPathBox, TextEditor p.filenameBox, Button p.goUpButton --]] p)
-- end

-- function __method_name:drawBubble (--[[ Graphics p.g, BubbleComponent p.bubble, Point p.tip, RectangleFloat p.body --]] p)
-- end

-- function __method_name:drawLasso (--[[ Graphics p.g, Component p.lassoComp --]] p)
-- end

-- function __method_name:drawPopupMenuBackground (--[[ Graphics p.g, int p.width, int p.height --]] p)
-- end

-- function __method_name:drawPopupMenuItem (--[[ Graphics p.g, Rectangle p.area, bool p.isSeparator, bool p.isActive, bool p.isHighlighted, bool p.isTicked, bool p.hasSubMenu, String p.text, String p.shortcutKeyText, Drawable p.icon, Colour p.textColour --]] p)
-- end

-- function __method_name:getPopupMenuFont (--[[  --]] p)
--	 return Font
-- end

-- function __method_name:drawPopupMenuUpDownArrow (--[[ Graphics p.g, int p.width, int p.height, bool p.isScrollUpArrow --]] p)
-- end

-- function __method_name:getIdealPopupMenuItemSize (--[[ String p.text, bool p.isSeparator, int p.standardMenuItemHeight, int p.idealWidth, int p.idealHeight --]] p)
-- end

-- function __method_name:getMenuWindowFlags (--[[  --]] p)
--	 return int
-- end

-- function __method_name:drawMenuBarBackground (--[[ Graphics p.g, int p.width, int p.height, bool p.isMouseOverBar, MenuBarComponent p.menuBar --]] p)
-- end

-- function __method_name:getMenuBarItemWidth (--[[ MenuBarComponent p.menuBar, int p.itemIndex, String p.itemText --]] p)
--	 return int
-- end

-- function __method_name:getMenuBarFont (--[[ MenuBarComponent p.menuBar, int p.itemIndex, String p.itemText --]] p)
--	 return Font
-- end

-- function __method_name:drawMenuBarItem (--[[ Graphics p.g, int p.width, int p.height, int p.itemIndex, String p.itemText, bool p.isMouseOverItem, bool p.isMenuOpen, bool p.isMouseOverBar, MenuBarComponent p.menuBar --]] p)
-- end

-- function __method_name:drawComboBox (--[[ Graphics p.g, int p.width, int p.height, bool p.isButtonDown, int p.buttonX, int p.buttonY, int p.buttonW, int p.buttonH, ComboBox p.box --]] p)
-- end

-- function __method_name:getComboBoxFont (--[[ ComboBox p.box --]] p)
--	 return Font
-- end

-- function __method_name:createComboBoxTextBox (--[[ ComboBox p.box --]] p)
--	 return Label()
-- end

-- function __method_name:positionComboBoxText (--[[ ComboBox p.box, Label p.labelToPosition --]] p)
-- end

-- function __method_name:drawLabel (--[[ Graphics p.g, Label p.label --]] p)
-- end

-- function __method_name:drawLinearSlider (--[[ Graphics p.g, int p.x, int p.y, int p.width, int p.height, float p.sliderPos, float p.minSliderPos, float p.maxSliderPos, SliderStyle p.style, Slider p.slider --]] p)
-- end

-- function __method_name:drawLinearSliderBackground (--[[ Graphics p.g, int p.x, int p.y, int p.width, int p.height, float p.sliderPos, float p.minSliderPos, float p.maxSliderPos, SliderStyle p.style, Slider p.slider --]] p)
-- end

-- function __method_name:drawLinearSliderThumb (--[[ Graphics p.g, int p.x, int p.y, int p.width, int p.height, float p.sliderPos, float p.minSliderPos, float p.maxSliderPos, SliderStyle p.style, Slider p.slider --]] p)
-- end

-- function __method_name:getSliderThumbRadius (--[[ Slider p.slider --]] p)
--	 return int
-- end

-- function __method_name:drawRotarySlider (--[[ Graphics p.g, int p.x, int p.y, int p.width, int p.height, float p.sliderPosProportional, float p.rotaryStartAngle, float p.rotaryEndAngle, Slider p.slider --]] p)
-- end

-- function __method_name:createSliderButton (--[[ Slider p.slider, bool p.isIncrement --]] p)
--	 return Button()
-- end

-- function __method_name:createSliderTextBox (--[[ Slider p.slider --]] p)
--	 return Label()
-- end

-- function __method_name:getSliderEffect (--[[ Slider p.slider --]] p)
--	 return ImageEffectFilter*
-- end

-- function __method_name:getTooltipSize (--[[ String p.tipText, int p.width, int p.height --]] p)
-- end

-- function __method_name:drawTooltip (--[[ Graphics p.g, String p.text, int p.width, int p.height --]] p)
-- end

-- function __method_name:createFilenameComponentBrowseButton (--[[ String p.text --]] p)
--	 return Button()
-- end

-- function __method_name:layoutFilenameComponent (--[[ FilenameComponent p.filenameComp, ComboBox p.filenameBox, Button p.browseButton --]] p)
-- end

-- function __method_name:drawConcertinaPanelHeader (--[[ Graphics p.g, Rectangle p.area, bool p.isMouseOver, bool p.isMouseDown, ConcertinaPanel p.concertina, Component p.panel --]] p)
-- end

-- function __method_name:drawCornerResizer (--[[ Graphics p.g, int p.w, int p.h, bool p.isMouseOver, bool p.isMouseDragging --]] p)
-- end

-- function __method_name:drawResizableFrame (--[[ Graphics p.g, int p.w, int p.h, BorderSize p.borders --]] p)
-- end

-- function __method_name:fillResizableWindowBackground (--[[ Graphics p.g, int p.w, int p.h, BorderSize p.borders, ResizableWindow p.window --]] p)
-- end

-- function __method_name:drawResizableWindowBorder (--[[ Graphics p.g, int p.w, int p.h, BorderSize p.borders, ResizableWindow p.window --]] p)
-- end

-- function __method_name:drawDocumentWindowTitleBar (--[[ DocumentWindow p.window, Graphics p.g, int p.w, int p.h, int p.titleSpaceX, int p.titleSpaceW, Image p.icon, bool p.drawTitleTextOnLeft --]] p)
-- end

-- function __method_name:createDocumentWindowButton (--[[ int p.buttonType --]] p)
--	 return Button()
-- end

-- function __method_name:positionDocumentWindowButtons (--[[ DocumentWindow p.window, int p.titleBarX, int p.titleBarY, int p.titleBarW, int p.titleBarH, Button p.minimiseButton, Button p.maximiseButton, Button p.closeButton, bool p.positionTitleBarButtonsOnLeft --]] p)
-- end

-- function __method_name:getDefaultMenuBarHeight (--[[  --]] p)
--	 return int
-- end

-- function __method_name:createDropShadowerForComponent (--[[ Component p.component --]] p)
--	 return DropShadower*
-- end

-- function __method_name:drawGroupComponentOutline (--[[ Graphics p.g, int p.w, int p.h, String p.text, Justification p.justification, GroupComponent p.group --]] p)
-- end

-- function __method_name:getTabButtonSpaceAroundImage (--[[  --]] p)
--	 return int
-- end

-- function __method_name:getTabButtonOverlap (--[[ int p.tabDepth --]] p)
--	 return int
-- end

-- function __method_name:getTabButtonBestWidth (--[[ TabBarButton p.button, int p.tabDepth --]] p)
--	 return int
-- end

-- function __method_name:getTabButtonExtraComponentBounds (--[[ TabBarButton p.button, Rectangle p.textArea, Component p.extraComp --]] p)
--	 return Rectangle()
-- end

-- function __method_name:drawTabButton (--[[ TabBarButton p.button, Graphics p.g, bool p.isMouseOver, bool p.isMouseDown --]] p)
-- end

-- function __method_name:drawTabButtonText (--[[ TabBarButton p.button, Graphics p.g, bool p.isMouseOver, bool p.isMouseDown --]] p)
-- end

-- function __method_name:drawTabAreaBehindFrontButton (--[[ TabbedButtonBar p.bar, Graphics p.g, int p.w, int p.h --]] p)
-- end

-- function __method_name:createTabButtonShape (--[[ TabBarButton p.button, Path p.path, bool p.isMouseOver, bool p.isMouseDown --]] p)
-- end

-- function __method_name:fillTabButtonShape (--[[ TabBarButton p.button, Graphics p.g, Path p.path, bool p.isMouseOver, bool p.isMouseDown --]] p)
-- end

-- function __method_name:createTabBarExtrasButton (--[[  --]] p)
--	 return Button()
-- end

-- function __method_name:drawImageButton (--[[ Graphics p.g, Image p.image, int p.imageX, int p.imageY, int p.imageW, int p.imageH, Colour p.overlayColour, float p.imageOpacity, ImageButton p.button --]] p)
-- end

-- function __method_name:drawTableHeaderBackground (--[[ Graphics p.g, TableHeaderComponent p.header --]] p)
-- end

-- function __method_name:drawTableHeaderColumn (--[[ Graphics p.g, String p.columnName, int p.columnId, int p.width, int p.height, bool p.isMouseOver, bool p.isMouseDown, int p.columnFlags --]] p)
-- end

-- function __method_name:paintToolbarBackground (--[[ Graphics p.g, int p.width, int p.height, Toolbar p.toolbar --]] p)
-- end

-- function __method_name:createToolbarMissingItemsButton (--[[ Toolbar p.toolbar --]] p)
--	 return Button()
-- end

-- function __method_name:paintToolbarButtonBackground (--[[ Graphics p.g, int p.width, int p.height, bool p.isMouseOver, bool p.isMouseDown, ToolbarItemComponent p.component --]] p)
-- end

-- function __method_name:paintToolbarButtonLabel (--[[ Graphics p.g, int p.x, int p.y, int p.width, int p.height, String p.text, ToolbarItemComponent p.component --]] p)
-- end

-- function __method_name:drawStretchableLayoutResizerBar (--[[ Graphics p.g, int p.w, int p.h, bool p.isVerticalBar, bool p.isMouseOver, bool p.isMouseDragging --]] p)
-- end

-- function __method_name:drawPropertyPanelSectionHeader (--[[ Graphics p.g, String p.name, bool p.isOpen, int p.width, int p.height --]] p)
-- end

-- function __method_name:drawPropertyComponentBackground (--[[ Graphics p.g, int p.width, int p.height, PropertyComponent p.component --]] p)
-- end

-- function __method_name:drawPropertyComponentLabel (--[[ Graphics p.g, int p.width, int p.height, PropertyComponent p.component --]] p)
-- end

-- function __method_name:getPropertyComponentContentPosition (--[[ PropertyComponent p.component --]] p)
--	 return Rectangle()
-- end

-- function __method_name:drawCallOutBoxBackground (--[[ CallOutBox p.box, Graphics p.g, Path p.path, Image p.cachedImage --]] p)
-- end

-- function __method_name:drawLevelMeter (--[[ Graphics p.g, int p.width, int p.height, float p.level --]] p)
-- end

-- function __method_name:drawKeymapChangeButton (--[[ Graphics p.g, int p.width, int p.height, Button p.button, String p.keyDescription --]] p)
-- end
