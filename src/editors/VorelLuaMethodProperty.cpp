/*
 * Lets the user choose which of a panel's script methods a property names. refresh fills the
 * selector from the panel's method manager, a choice flows back into the shared value through
 * comboBoxChanged, and the buttons lead to the method editor or to a name dialog. The panel, its
 * script manager and the editor window may each be missing, and the actions then end without
 * touching the property.
 */
#include "editors/VorelLuaMethodProperty.h"
#include "editors/VorelDrawableButtonFromSvg.h"
#include "editors/lua/VorelLuaMethodEditor.h"
#include "editors/lua/VorelLuaMethodIcons.h"
#include "editors/lua/VorelLuaMethodNameDialog.h"
#include "core/VorelDialogs.h"
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaMethodManager.h"
#include "panel/VorelPanel.h"
#include "panel/VorelPanelWindowManager.h"

namespace
{
    // Gives null when there is no panel or the panel has no script manager, so callers test one
    // pointer instead of two.
    VorelLuaMethodManager* methodsOf (VorelPanel* panel)
    {
        auto* lua = panel != nullptr ? panel->getLuaManager() : nullptr;
        return lua != nullptr ? &lua->getMethodManager() : nullptr;
    }
}

VorelLuaMethodProperty::VorelLuaMethodProperty (const juce::Value& valueToEdit, const juce::Identifier& property, VorelPanel* owner)
    : propertyName (property), panel (owner)
{
    // referTo shares the caller's value source, so the assignment in comboBoxChanged reaches the
    // edited property; a plain assignment would only copy the present content.
    value.referTo (valueToEdit);

    methodSelector = std::make_unique<juce::ComboBox> ("methodSelectorCombo");
    addAndMakeVisible (*methodSelector);
    methodSelector->setEditableText (false);
    methodSelector->setJustificationType (juce::Justification::centredLeft);
    methodSelector->setTextWhenNothingSelected ({});
    methodSelector->setTextWhenNoChoicesAvailable ("(no choices)");
    methodSelector->addListener (this);

    // Each row holds the address of the member that is to own the button, so one loop can create
    // and set up all three.
    const struct { const char* name; juce::String svg; const char* tooltip; std::unique_ptr<juce::DrawableButton>* button; } buttons[] =
    {
        { "Edit Metod",    VorelLuaMethodIcons::edit(),        "Edit selected method",   &editButton },
        { "New Method",    VorelLuaMethodIcons::description(), "Add new method",         &newButton },
        { "Delete Method", VorelLuaMethodIcons::clear(),       "Remove selected method", &deleteButton }
    };

    for (const auto& b : buttons)
    {
        *b.button = createDrawableButtonFromSvg (b.name, b.svg, {}, juce::MouseCursor::PointingHandCursor);
        addAndMakeVisible (**b.button);
        (*b.button)->setTooltip (b.tooltip);
        (*b.button)->addListener (this);
    }

    setSize (200, 25);
}

VorelLuaMethodProperty::~VorelLuaMethodProperty()
{
    methodSelector->removeListener (this);
}

void VorelLuaMethodProperty::refresh()
{
    auto* manager = methodsOf (panel);

    if (manager == nullptr)
        return;

    // The notifications have to be asynchronous: by the time comboBoxChanged runs, the text is
    // back to the stored name and nothing is written. A synchronous one would report the emptied
    // box and overwrite the property with an empty text.
    methodSelector->clear (juce::sendNotificationAsync);
    methodSelector->addItem ("-- None", 1);

    // Ids start at 2 because 1 is "-- None" and JUCE reserves 0 for no selection: method 0 gets id
    // 2, method 3 gets id 5.
    for (int i = 0; i < manager->getNumMethods(); ++i)
        if (auto* method = manager->getMethod (i))
            methodSelector->addItem (method->getName(), i + 2);

    // Set by text and not by id, so a stored name that matches no item still shows.
    methodSelector->setText (value.toString(), juce::sendNotificationAsync);
}

void VorelLuaMethodProperty::comboBoxChanged (juce::ComboBox* box)
{
    // The comparison keeps refresh's own notifications from writing the value again. Choosing "--
    // None" stores that very text.
    if (box == methodSelector.get() && value.toString() != box->getText())
        value = box->getText();
}

void VorelLuaMethodProperty::buttonClicked (juce::Button* button)
{
    if (button == editButton.get())
        editMethod();
    else if (button == newButton.get())
        addNewMethod();
    else if (button == deleteButton.get())
        refresh();      // removes nothing: a method is removed in the method editor's tree
}

void VorelLuaMethodProperty::editMethod()
{
    const auto name = methodSelector->getText();

    if (name.isEmpty() || name == "-- None" || panel == nullptr)
        return;

    // The name is handed over last, once the window is known to exist and its frame has been made
    // visible.
    auto& windows = panel->getWindowManager();

    if (windows.getWindow (LuaMethodEditor) == nullptr)
        return;

    if (auto* frame = windows.getFrameworkWindow (LuaMethodEditor))
        frame->setVisible (true);

    if (auto* editor = dynamic_cast<VorelLuaMethodEditor*> (windows.getContent (LuaMethodEditor)))
        editor->setCurrentMethod (name);
}

void VorelLuaMethodProperty::addNewMethod()
{
    VorelLuaMethodNameDialog dialog ("Method name", "New method name", juce::AlertWindow::QuestionIcon, this);
    auto& window = dialog.getWindow();
    window.addTextEditor ("methodName", "myMethod", "Method");

    // A result of 0 skips the adding, but the list below is filled again either way.
    if (dialog.run() != 0)
    {
        if (auto* manager = methodsOf (panel))
        {
            const auto name = window.getTextEditorContents ("methodName");

            // A method's name is its script function's: one that no script could call is refused.
            if (name.isEmpty() || ! VorelLuaMethodManager::isValidMethodName (name))
                VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, "WARNING", "Invalid method name, please correct", "OK");
            else
                manager->addMethod ({}, name, {}, propertyName.toString(), juce::Uuid::null(), false);
        }
    }

    refresh();
}

void VorelLuaMethodProperty::resized()
{
    editButton->setBounds (0, 0, 24, getHeight());
    newButton->setBounds (24, 0, 24, getHeight());
    deleteButton->setBounds (48, 0, 24, getHeight());
    methodSelector->setBounds (72, 0, getWidth() - 72, getHeight());
}
