#pragma once

#include "core/VorelFramework.h"

class VorelPanelResourceManager;

// What a resource file holds, decided once from its contents and name. Scoped: the plain names
// would clash with the window system's own Font and the like.
enum class VorelPanelResourceType
{
    Image = 0,
    Audio = 1,
    Text  = 2,
    Xml   = 3,
    Font  = 4,
    Data  = 5
};

// One file in a panel's resource folder, found by its name: its resource tree (hash, load time,
// size, file, source file, name and type), and the file handed out as an image, font, text, XML
// element, audio reader or byte block. The file stays on disk when the object goes. Message thread.
class VorelPanelResource : public juce::ValueTree::Listener
{
public:
    VorelPanelResource (VorelPanelResourceManager& owner, const juce::File& file, const juce::File& sourceFile,
                        const juce::String& name);
    ~VorelPanelResource() override;

    void load();
    void loadIfNeeded();
    void updateHash();

    const juce::String& getName() const                 { return name; }
    VorelPanelResourceType getType() const              { return type; }
    juce::String getTypeDescription() const;
    const juce::File& getFile() const                   { return file; }
    double getSize() const;
    juce::int64 getHashCode() const;
    juce::int64 getLoadedTime() const;
    juce::ValueTree getResourceTree() const             { return resourceTree; }
    void setProperty (const juce::Identifier& property, const juce::var& value);

    // Conversions; a resource of another kind gives a null image, a font on a typeface that failed
    // to load, a null element or a null reader.
    juce::Image asImage();
    juce::Font asFont();
    juce::String asText();
    std::unique_ptr<juce::XmlElement> asXml();
    // Owned by the resource until the next call or its destruction.
    juce::AudioFormatReader* asAudioFormat();
    juce::MemoryBlock& asData();

    void setSourceFile (const juce::File& sourceFile);
    // The stored source resolved inside the panel's resources folder; an empty file when it leads elsewhere.
    juce::File getSourceFile() const;

    // A copy of the resource tree with the file's bytes as resourceData; invalid when the file is missing.
    juce::ValueTree createExportTree();

    // The framework's 64-bit text hash (h = h * 101 + c over the code points).
    static juce::int64 hashOfText (const juce::String& text);

private:
    juce::ValueTree resourceTree;
    juce::MemoryBlock data;
    juce::String name;
    juce::File file;
    bool loaded = false;
    std::unique_ptr<juce::AudioFormatReader> audioReader;
    VorelPanelResourceType type;
    VorelPanelResourceManager& owner;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VorelPanelResource)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelPanelResource)
};
