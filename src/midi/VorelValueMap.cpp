/*
 * Keeps a list of entries in text order beside a sorted list of their numbers, so that positions
 * come from the first and limits from the second. Parsing fills both, and replacing or adding a
 * pair must update both. Headings and separators are stored by the position of the entry they
 * precede and are used when a combo box is filled. The current position is a bare index, checked
 * when its number or text is read.
 */
#include "midi/VorelValueMap.h"
#include "midi/VorelSysexValueKinds.h"

// Written out because juce::HashMap cannot be copied, which rules out the default copy operations.
VorelValueMap::VorelValueMap (const VorelValueMap& other)
{
    copyFrom (other);
}

VorelValueMap& VorelValueMap::operator= (const VorelValueMap& other)
{
    copyFrom (other);
    return *this;
}

void VorelValueMap::parseString (const juce::String& text)
{
    values.clear();
    numericValues.clear();
    additionalData.clear();

    juce::StringArray lines;
    // Line breaks between quotes do not split. The trim drops blank lines at both ends, so line
    // numbers count from the first line with text.
    lines.addTokens (text.trim(), "\n", "\"'");

    for (int i = 0; i < lines.size(); ++i)
    {
        const auto& line = lines.getReference (i);

        if (line.startsWith ("__"))
        {
            // The number of entries so far is the position the next entry will take. The line adds
            // no entry but still counts as a line: after "A=5" and "__SEPARATOR", a plain "B" sits
            // at position 1 with number 2.
            addAdditionalData (values.size(), line);
            continue;
        }

        juce::StringArray pieces;
        pieces.addTokens (line, "=", "\"'");

        // "text=number"; a line without "=" is its own text with its line number. An empty line,
        // or one with more than one "=", has no text of its own and takes its line number too.
        VorelValue entry;

        // "Saw=12" gives the text Saw and the number 12; "Saw=" gives 0, as no digits follow.
        if (pieces.size() == 2)
            entry = VorelValue (parseLeadingInteger (pieces[1]), pieces[0]);
        else if (pieces.size() == 1)
            entry = VorelValue (i, line);
        else
            entry = VorelValue (i, juce::String());

        values.add (entry);
        numericValues.add (entry.numericValue);
    }

    // The limits are read from the two ends of this list, so it must be in order before anyone
    // asks for them.
    if (numericValues.size() >= 2)
        numericValues.sort();
}

void VorelValueMap::copyFrom (const VorelValueMap& other)
{
    // Without this, copying a map onto itself would clear the headings before the loop below could
    // read them.
    if (&other == this)
        return;

    values = other.values;
    numericValues = other.numericValues;
    currentIndex = other.currentIndex;
    additionalData.clear();

    for (juce::HashMap<int, juce::String>::Iterator i (other.additionalData); i.next();)
        additionalData.set (i.getKey(), i.getValue());
}

void VorelValueMap::clear()
{
    currentIndex = 0;
    values.clear();
    numericValues.clear();
    additionalData.clear();
}

void VorelValueMap::setPair (int index, int number, const juce::String& text)
{
    if (juce::isPositiveAndBelow (index, values.size()))
    {
        // The replaced entry's number leaves the sorted numbers, or the mapped limits would keep it.
        numericValues.removeFirstMatchingValue (values.getReference (index).numericValue);
        values.set (index, VorelValue (number, text));
    }
    else if (index >= values.size())
    {
        // The new entry goes to the end whatever the index was: index 10 on a map of three entries
        // fills position 3.
        values.add (VorelValue (number, text));
    }

    juce::DefaultElementComparator<int> comparator;
    numericValues.addSorted (comparator, number);
}

void VorelValueMap::addAdditionalData (int position, const juce::String& line)
{
    if (line.startsWith ("__SECTION"))
    {
        const int start = line.indexOf ("__SECTION ");
        // The 10 is the length of "__SECTION " with its blank, so "__SECTION Filter" keeps
        // "Filter". A bare "__SECTION" keeps an empty text, which is shown as a separator. A
        // second line for the same position replaces the first.
        additionalData.set (position, start >= 0 ? line.substring (start + 10) : juce::String());
    }
    else if (line.startsWith ("__SEPARATOR"))
    {
        additionalData.set (position, juce::String());
    }
}

int VorelValueMap::getMappedMin() const noexcept
{
    return numericValues.isEmpty() ? 0 : numericValues.getFirst();
}

int VorelValueMap::getMappedMax() const noexcept
{
    return numericValues.isEmpty() ? 0 : numericValues.getLast();
}

// Searches the entries, not the sorted numbers, whose order says nothing about positions. With
// duplicate numbers the first entry wins.
int VorelValueMap::getIndexForValue (int number) const noexcept
{
    for (int i = 0; i < values.size(); ++i)
        if (values.getReference (i).numericValue == number)
            return i;

    return -1;
}

bool VorelValueMap::mappedValueExists (int number) const noexcept
{
    return getIndexForValue (number) >= 0;
}

// Unknown text gives -1, which may also be an entry's own number; getNonMappedValue tells the two
// apart.
int VorelValueMap::getMappedValue (const juce::String& text) const
{
    const int index = getNonMappedValue (text);
    return index >= 0 ? values.getReference (index).numericValue : -1;
}

int VorelValueMap::getMappedValue (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, values.size()) ? values.getReference (index).numericValue : 0;
}

int VorelValueMap::getNonMappedValue (const juce::String& text) const
{
    for (int i = 0; i < values.size(); ++i)
        if (values.getReference (i).textRepresentation == text)
            return i;

    return -1;
}

juce::String VorelValueMap::getTextForIndex (int index) const
{
    return juce::isPositiveAndBelow (index, values.size()) ? values.getReference (index).textRepresentation
                                                           : juce::String();
}

int VorelValueMap::getCurrentMappedValue() const noexcept
{
    return getMappedValue (currentIndex);
}

void VorelValueMap::setCurrentMappedValue (int number) noexcept
{
    // A number that is not in the map leaves the position at -1. The current number then reads as
    // 0 and the text as empty, and increment moves on to the first entry.
    currentIndex = getIndexForValue (number);
}

juce::String VorelValueMap::getCurrentText() const
{
    return getTextForIndex (currentIndex);
}

void VorelValueMap::increment() noexcept
{
    // Wraps round: with three entries, position 2 is followed by 0.
    currentIndex = currentIndex == values.size() - 1 ? 0 : currentIndex + 1;
}

void VorelValueMap::decrement() noexcept
{
    currentIndex = currentIndex == 0 ? values.size() - 1 : currentIndex - 1;
}

void VorelValueMap::fillCombo (juce::ComboBox& combo, bool clearFirst) const
{
    if (clearFirst)
        combo.clear (juce::sendNotification);

    // Ids follow positions even when entries without text are skipped, so the third entry has id 3
    // either way. They start at 1 because a ComboBox uses 0 for no selection.
    for (int i = 0; i < values.size(); ++i)
    {
        if (additionalData.contains (i))
        {
            const auto heading = additionalData[i];

            if (heading.isNotEmpty())
                combo.addSectionHeading (heading);
            else
                combo.addSeparator();
        }

        const auto& text = values.getReference (i).textRepresentation;

        if (text.isNotEmpty())
            combo.addItem (text, i + 1);
    }
}

juce::String VorelValueMap::toString() const
{
    juce::String text ("MAP: ");
    text << " mappedMax=" << getMappedMax() << ", mappedMin=" << getMappedMin() << ", values:\n";

    for (int i = 0; i < values.size(); ++i)
    {
        const auto& entry = values.getReference (i);
        text << "{" << i << "}: ( \"" << entry.textRepresentation << "\" [" << entry.numericValue << "] )\n";
    }

    return text;
}
