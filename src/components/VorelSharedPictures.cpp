#include "components/VorelSharedPictures.h"

JUCE_IMPLEMENT_SINGLETON (VorelSharedPictures)

VorelSharedPictures::~VorelSharedPictures()
{
    clearSingletonInstance();
}

// Pictures only: nothing in it refers to a widget, so widgets may come and go around it.
VorelSharedPictures& VorelSharedPictures::get()
{
    return *getInstance();
}

const juce::Image& VorelSharedPictures::add (const juce::String& key, juce::Image image)
{
    while ((int) pictures.size() >= maximumPictures && ! order.empty())
    {
        pictures.erase (order.back());
        order.pop_back();
    }

    order.push_front (key);
    auto& entry = pictures[key];
    entry.image = std::move (image);
    entry.position = order.begin();
    return entry.image;
}

void VorelSharedPictures::clear()
{
    JUCE_ASSERT_MESSAGE_THREAD
    pictures.clear();
    order.clear();
}
