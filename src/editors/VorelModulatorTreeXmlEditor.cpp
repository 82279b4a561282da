/*
 * Shows a value tree node as editable XML and writes the edited text back to the same node.
 * setTree fills the document and keeps a handle to the node; the button leads to applyXml, which
 * parses the text and then removes and sets properties through the undo manager. The node is left
 * untouched until the text has passed both checks.
 */
#include "editors/VorelModulatorTreeXmlEditor.h"
#include "core/VorelLog.h"
#include "core/VorelPanelFileFormat.h"

VorelModulatorTreeXmlEditor::VorelModulatorTreeXmlEditor (juce::UndoManager* undoManagerToUse)
    : undoManager (undoManagerToUse)
{
    editor = std::make_unique<juce::CodeEditorComponent> (document, nullptr);
    addAndMakeVisible (*editor);
    saveButton.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    saveButton.addListener (this);
    addAndMakeVisible (saveButton);
}

VorelModulatorTreeXmlEditor::~VorelModulatorTreeXmlEditor()
{
    saveButton.removeListener (this);
    editor.reset();
}

void VorelModulatorTreeXmlEditor::setTree (const juce::ValueTree& node)
{
    // An invalid node yields no XML: the old text stays, but tree becomes invalid below and
    // applyXml then returns false.
    if (auto xml = node.createXml())
    {
        auto format = juce::XmlElement::TextFormat();
        format.newLineChars = "\n";
        format.lineWrapLength = 60;
        document.replaceAllContent (xml->toString (format));
    }

    tree = node;
}

void VorelModulatorTreeXmlEditor::resized()
{
    editor->setBounds (0, 0, getWidth(), getHeight() - 24);
    saveButton.setBounds (0, getHeight() - 24, 64, 24);
}

void VorelModulatorTreeXmlEditor::buttonClicked (juce::Button* button)
{
    if (button == &saveButton)
        applyXml();
}

bool VorelModulatorTreeXmlEditor::applyXml()
{
    const auto xml = VorelPanelFileFormat::parseXml (document.getAllContent());

    if (xml == nullptr)
    {
        VorelLog::log ("XML is invalid, can't use it", VorelLogLevel::Warn);
        return false;
    }

    const auto edited = juce::ValueTree::fromXml (*xml);

    if (! edited.isValid())
    {
        VorelLog::log ("XML was valid, but can't make a ValueTree out of it", VorelLogLevel::Warn);
        return false;
    }

    if (! tree.isValid())
        return false;

    // Keeps the edits below apart from earlier ones. With a null manager they are made without
    // undo.
    if (undoManager != nullptr)
        undoManager->beginNewTransaction ("Apply XML");

    // Runs backwards because a removal shifts the indices after it: with three properties i is 2,
    // 1, 0.
    for (int i = tree.getNumProperties(); --i >= 0;)
    {
        const auto name = tree.getPropertyName (i);

        if (! edited.hasProperty (name))
            tree.removeProperty (name, undoManager);
    }

    for (int i = 0; i < edited.getNumProperties(); ++i)
    {
        const auto name = edited.getPropertyName (i);
        tree.setProperty (name, edited.getProperty (name), undoManager);
    }

    return true;
}
