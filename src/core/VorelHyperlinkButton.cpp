/*
 * Keeps the link unparsed in the base button's URL and hands it to VorelUrlLauncher on a click.
 */
#include "core/VorelHyperlinkButton.h"
#include "core/VorelUrlLauncher.h"

void VorelHyperlinkButton::setLink (const juce::String& address)
{
    setURL (juce::URL::createWithoutParsing (address));
}

void VorelHyperlinkButton::clicked()
{
    const auto address = getURL().toString (true);

    if (address.isNotEmpty())
        VorelUrlLauncher::openUrl (address);
}
