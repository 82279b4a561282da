#include "core/VorelTreeHelpers.h"

void copyValueTreeProperties (const juce::ValueTree& source, juce::ValueTree destination,
                              const juce::String& prefix)
{
    if (source.getNumProperties() == 0 || ! destination.isValid())
        return;

    // Last to first: properties new to the destination end up in reverse order, as stored states expect.
    for (int i = source.getNumProperties(); --i >= 0;)
    {
        const juce::Identifier name (source.getPropertyName (i));

        if (prefix.isNotEmpty() && ! name.toString().startsWith (prefix))
            continue;

        // Without undo; the tree itself stays silent when the value is unchanged.
        destination.setProperty (name, source.getProperty (name), nullptr);
    }
}

void mergeSavedValueTree (const juce::ValueTree& source, juce::ValueTree destination)
{
    if (! source.isValid())
        return;

    for (int i = 0; i < source.getNumProperties(); ++i)
        destination.setProperty (source.getPropertyName (i), source.getProperty (source.getPropertyName (i)), nullptr);

    for (const auto& child : source)
        destination.appendChild (child.createCopy(), nullptr);
}

juce::String valueTreeToXmlText (const juce::ValueTree& tree)
{
    auto xml = tree.createXml();

    if (xml == nullptr)
        return {};

    juce::XmlElement::TextFormat format;
    format.lineWrapLength = 60;
    format.newLineChars = "\r\n";
    format.customEncoding = "UTF-8";
    return xml->toString (format);
}
