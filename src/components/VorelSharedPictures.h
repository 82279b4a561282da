#pragma once

#include "core/VorelFramework.h"
#include <list>
#include <unordered_map>

// Pictures of widget parts that many widgets of one look draw alike (a knob's moving part at one
// value, a value box with one text), drawn once and kept for every widget of the process that asks
// by the same key. Holds at most a fixed number, the least recently used go first. Message thread.
class VorelSharedPictures : private juce::DeletedAtShutdown
{
public:
    // Made on first use, gone when the framework shuts down.
    static VorelSharedPictures& get();

    // The picture kept under the key, or one made by draw into a clear picture of the size (and
    // kept). The reference stays valid until the next call.
    template <typename Draw>
    const juce::Image& find (const juce::String& key, int width, int height, Draw&& draw)
    {
        JUCE_ASSERT_MESSAGE_THREAD

        if (auto found = pictures.find (key); found != pictures.end())
        {
            order.splice (order.begin(), order, found->second.position);
            return found->second.image;
        }

        juce::Image image (juce::Image::ARGB, juce::jmax (1, width), juce::jmax (1, height), true);
        {
            juce::Graphics g (image);
            draw (g);
        }

        return add (key, std::move (image));
    }

    void clear();
    int size() const noexcept                       { return (int) pictures.size(); }

    static constexpr int maximumPictures = 1024;

private:
    VorelSharedPictures() = default;
    ~VorelSharedPictures() override;
    const juce::Image& add (const juce::String& key, juce::Image image);

    struct Entry
    {
        juce::Image image;
        std::list<juce::String>::iterator position;
    };

    struct KeyHash
    {
        size_t operator() (const juce::String& key) const noexcept   { return (size_t) key.hashCode64(); }
    };

    std::list<juce::String> order;                  // most recently used first
    std::unordered_map<juce::String, Entry, KeyHash> pictures;

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (VorelSharedPictures)
    JUCE_DECLARE_NON_COPYABLE (VorelSharedPictures)
};
