#pragma once

#include "components/VorelComponent.h"

// The waveform view (uiWaveform): draws an audio file, or audio that a script hands over block by
// block, through the framework's thumbnail. It keeps the script's audio in a buffer of its own and
// can save that buffer as an audio file; three method properties name the scripts told when the
// picture or its source changes and when files are dropped on it. Message thread; the thumbnail reads
// files on the framework's thread and reports back by change messages.
class VorelWaveform : public VorelComponent,
                      public juce::ChangeListener,
                      public juce::FileDragAndDropTarget
{
public:
    VorelWaveform (VorelModulator& owner, VorelCanvasOwner& canvasOwner);
    ~VorelWaveform() override;

    void mouseDown (const juce::MouseEvent&) override      {}
    void paint (juce::Graphics& g) override;
    void resized() override                                 { VorelComponent::resized(); }

    void setComponentValue (double, bool) override          {}
    double getComponentValue() override                     { return 1.0; }
    double getComponentMaxValue() override;
    int getComponentMidiValue() override                    { return 1; }
    juce::String getComponentText() override                { return currentFile.getFullPathName(); }
    juce::PopupMenu getComponentPopupMenu() override;
    void handlePopupMenuResult (int itemId) override;
    void customLookAndFeelChanged (juce::LookAndFeel_V2*) override {}

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    bool isInterestedInFileDrag (const juce::StringArray&) override     { return true; }
    void fileDragEnter (const juce::StringArray&, int, int) override    {}
    void fileDragMove (const juce::StringArray&, int, int) override     {}
    void fileDragExit (const juce::StringArray&) override               {}
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    //==============================================================================
    // The script members.
    void setReader (juce::AudioFormatReader* reader, double hashCode);
    void reset (int numChannels, double sampleRate, double totalSamples);
    void addBlock (double sampleNumberInSource, const juce::AudioBuffer<float>& block, int startOffset, int numSamples);
    bool loadFromFile (const juce::File& file);
    bool loadFromFile (const juce::String& path);
    juce::File getCurrentFile() const                       { return currentFile; }
    juce::AudioBuffer<float>& getCurrentAudioBuffer()       { return audioBuffer; }
    void setVerticalZoomFactor (float zoom);
    void setSourceSamplesPerThumbnailSample (int samples);
    void setStart (double seconds);
    void setEnd (double seconds);
    void clear();
    int getNumChannels() const;
    double getHashCode() const;
    void getApproximateMinMax (double startTime, double endTime, int channel, float& minimum, float& maximum) const;
    float getApproximatePeak() const;
    double getNumSamplesFinished() const;
    bool isFullyLoaded() const;
    double getTotalLength() const;

    // Writes the buffer as an audio file of the format the extension names, through a temporary
    // file beside it that replaces the file only once everything is written: a save that fails
    // leaves an existing file as it was. The reason when it fails.
    juce::Result saveToFile (const juce::File& file);

    // Used for saving until a script's reset gives the audio its own rate.
    static constexpr double defaultSampleRate = 44100.0;

    juce::AudioThumbnail& getThumbnail() noexcept           { return *thumbnail; }
    double getSampleRate() const noexcept                   { return sampleRate; }

private:
    void makeThumbnail();
    void callMethod (const juce::WeakReference<VorelLuaMethod>& method);
    void tellUser (const juce::String& text);

    juce::WeakReference<VorelLuaMethod> thumbnailChangedMethod, sourceChangedMethod, filesDroppedMethod;
    juce::File currentFile;
    double sampleRate = defaultSampleRate;
    std::unique_ptr<juce::AudioThumbnail> thumbnail;
    juce::AudioBuffer<float> audioBuffer { 1, 0 };
    double drawStart = 0.0, drawEnd = 1.0, verticalZoom = 1.0;
    juce::StringPairArray metadata { true };   // keys compared without regard to case
    int qualityOptionIndex = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelWaveform)
};
