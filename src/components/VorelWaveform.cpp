/*
 * Keeps two stores of audio side by side: the thumbnail, which is what paint draws, and
 * audioBuffer, which is what saveToFile writes. addBlock feeds both, while loadFromFile and
 * setReader feed the thumbnail alone. Display settings live in componentTree; the setters write a
 * property, and valueTreePropertyChanged turns it into the members that paint reads. The thumbnail
 * is dereferenced without a null check nearly everywhere, so it has to exist from the
 * constructor's first step until the destructor. Scripts are reached through weak references,
 * resolved anew at every call.
 */
#include "components/VorelWaveform.h"
#include "components/VorelComponentHelpers.h"
#include "components/VorelCanvasOwner.h"
#include "lua/VorelLuaMethodManager.h"
#include "core/VorelDialogs.h"
#include "core/VorelLog.h"
#include "core/VorelIds.h"
#include <cmath>

namespace
{
    // Large enough for any audio a panel shows, small enough that a wrong number from a script or a
    // file cannot take the machine's memory.
    constexpr int maxChannels = 1024;
    // Counted over all channels together: 67,108,864 samples, which is 256 MiB as floats. Stereo
    // audio may therefore hold 33,554,432 samples per channel.
    constexpr juce::int64 maxSamplesInAll = 64 * 1024 * 1024;
    constexpr int maxSamplesPerThumbnailSample = 1 << 20;

    // A dismissed JUCE menu returns 0, so no item may use that id.
    enum MenuItem { loadItem = 4096, editShapeItem = 4097, saveItem = 4098 };

    // The bound lies just under 2^63 (about 9.223e18), because converting a double outside the
    // range of int64 is undefined behaviour in C++. NaN and infinity give 0 as well; a fraction is
    // cut off, so 3.9 becomes 3.
    juce::int64 toInt64 (double value)
    {
        // Scripts give hashes and positions as numbers; one outside the range of int64 is no position.
        if (! std::isfinite (value) || std::abs (value) >= 9.2e18)
            return 0;

        return (juce::int64) value;
    }
}

VorelWaveform::VorelWaveform (VorelModulator& ownerToUse, VorelCanvasOwner& canvasOwnerToUse)
    : VorelComponent (ownerToUse, canvasOwnerToUse)
{
    // Has to come before the properties below: the handler for a changed resolution uses the
    // thumbnail at once.
    makeThumbnail();

    const auto set = [this] (const juce::Identifier& name, const juce::var& value)
    {
        // Without an undo manager, so that the defaults are not steps the user can undo.
        componentTree.setProperty (name, value, nullptr);
    };

    set (Ids::uiWaveformColour, "0xff000000");
    set (Ids::uiWaveformBackgroundColour1, "0x79ffffff");
    set (Ids::uiWaveformBackgroundColour2, "0x79a0a0a0");
    set (Ids::uiWaveformOutlineColour, "0xff000000");
    set (Ids::uiWaveformOutlineThickness, 1);
    set (Ids::uiWaveformSourceSamplesPerThumbnailSample, 1);
    set (Ids::uiWaveFormVeritcalZoomFactor, 1.0);
    set (Ids::uiWaveFormDrawSecondsStart, 0.0);
    set (Ids::uiWaveFormDrawSecondsEnd, 1.0);
    set (Ids::uiWaveFormThumbnailChangedCallback, "-- None");
    set (Ids::uiWaveFormSourceChangedCallback, "-- None");
    set (Ids::uiWaveFormFilesDroppedCallback, "-- None");

    setSize (256, 128);
}

VorelWaveform::~VorelWaveform()
{
    // Done first, so that no property change can reach a handler that uses the thumbnail once it
    // is gone.
    componentTree.removeListener (this);

    // Stops the thumbnail's reading on the framework's thread before anything it reports to goes.
    if (thumbnail != nullptr)
        thumbnail->removeChangeListener (this);

    thumbnail.reset();
}

// A juce::AudioThumbnail takes its resolution only when it is built, so a new resolution means a
// new object, and the picture of the old one is lost. References handed out by getThumbnail are
// dangling after this call. The thumbnail keeps references to the canvas owner's format manager
// and cache, which must outlive it.
void VorelWaveform::makeThumbnail()
{
    if (thumbnail != nullptr)
        thumbnail->removeChangeListener (this);

    // A missing property counts as 1, and values out of range are pulled in: 0 or -5 becomes 1,
    // and 2,000,000 becomes 1,048,576.
    const int resolution = juce::jlimit (1, maxSamplesPerThumbnailSample,
                                         (int) componentTree.getProperty (Ids::uiWaveformSourceSamplesPerThumbnailSample, 1));
    thumbnail.reset();
    thumbnail = std::make_unique<juce::AudioThumbnail> (resolution, canvasOwner.getCanvasAudioFormatManager(),
                                                        canvasOwner.getCanvasAudioThumbnailCache());
    thumbnail->addChangeListener (this);
}

// Does nothing when no method is set, when the method has been deleted since (the weak reference
// is then null), when it is not valid, or when the canvas has no method manager. Callers therefore
// need no checks of their own.
void VorelWaveform::callMethod (const juce::WeakReference<VorelLuaMethod>& method)
{
    auto* target = method.get();

    if (target == nullptr || ! target->isValid())
        return;

    if (auto* methods = canvasOwner.getCanvasMethodManager())
        methods->call (target, static_cast<VorelComponent*> (this));
}

// The log gets the text in every case; the message box appears only when the canvas allows
// dialogs.
void VorelWaveform::tellUser (const juce::String& text)
{
    VorelLog::log ("VorelWaveform: " + text, VorelLogLevel::Warn);

    if (canvasOwner.getCanvasShowDialogs())
        VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, "WARNING", text, "OK");
}

//==============================================================================
void VorelWaveform::setReader (juce::AudioFormatReader* reader, double hashCode)
{
    // The thumbnail takes ownership of the reader, so the caller must not delete it. The hash is
    // the key under which the thumbnail cache finds a picture made earlier. Neither currentFile
    // nor audioBuffer changes, and the source-changed script is not called.
    thumbnail->setReader (reader, toInt64 (hashCode));
    repaint();
}

// Starts an empty source of a known size: audioBuffer becomes silence of that length and the
// thumbnail waits for blocks. Rejected arguments leave the old audio, file and rate untouched and
// call no script. The size test truncates as the later conversion to int does, so 2 channels of
// 33,554,432.7 samples still pass.
void VorelWaveform::reset (int numChannels, double newSampleRate, double totalSamples)
{
    if (numChannels < 0 || numChannels > maxChannels || ! std::isfinite (totalSamples) || totalSamples < 0
        || (double) numChannels * std::trunc (totalSamples) > (double) maxSamplesInAll
        || ! std::isfinite (newSampleRate) || newSampleRate <= 0)
    {
        VorelLog::log ("VorelWaveform::reset: " + juce::String (numChannels) + " channels of "
                           + juce::String (totalSamples) + " samples at " + juce::String (newSampleRate)
                           + " Hz is no audio a waveform may hold",
                       VorelLogLevel::Warn);
        return;
    }

    currentFile = juce::File();
    sampleRate = newSampleRate;
    const auto samples = (int) totalSamples;
    audioBuffer.setSize (numChannels, samples, false, true, false);
    audioBuffer.clear();
    thumbnail->reset (numChannels, sampleRate, samples);
    // Last, so that the script already sees the new rate, buffer and thumbnail.
    callMethod (sourceChangedMethod);
}

// Appends the samples to the end of audioBuffer; sampleNumberInSource places them in the thumbnail
// only. The buffer grows by the block's whole length: 512 samples held plus a block of 256 make
// 768.
void VorelWaveform::addBlock (double sampleNumberInSource, const juce::AudioBuffer<float>& block, int startOffset,
                              int numSamples)
{
    const int blockChannels = block.getNumChannels();
    const int blockLength = block.getNumSamples();
    const int oldLength = audioBuffer.getNumSamples();
    // Audio already held never loses a channel: a mono block added to stereo audio leaves two
    // channels, the second silent for that stretch. An empty buffer simply takes the block's
    // channel count.
    const int channels = oldLength > 0 ? juce::jmax (audioBuffer.getNumChannels(), blockChannels) : blockChannels;
    const auto newLength = (juce::int64) oldLength + blockLength;

    // Sums and products are formed in 64 bits so that large ints from a script cannot wrap round
    // and pass. For a block of 512, offset 256 with 256 samples is accepted, with 257 refused.
    if (startOffset < 0 || numSamples < 0 || (juce::int64) startOffset + numSamples > blockLength
        || ! std::isfinite (sampleNumberInSource) || sampleNumberInSource < 0
        || sampleNumberInSource > (double) maxSamplesInAll || channels > maxChannels
        || (juce::int64) channels * newLength > maxSamplesInAll)
    {
        VorelLog::log ("VorelWaveform::addBlock: samples " + juce::String (startOffset) + " to "
                           + juce::String ((juce::int64) startOffset + numSamples) + " of a block of "
                           + juce::String (blockLength) + " at " + juce::String (sampleNumberInSource)
                           + " are not audio the waveform can take",
                       VorelLogLevel::Warn);
        return;
    }

    if (oldLength > 0)
    {
        // Keeps the existing samples and zeroes the added space, which is why channels or samples
        // that the block does not supply are silent.
        audioBuffer.setSize (channels, (int) newLength, true, true, false);
    }
    else
    {
        audioBuffer.setSize (blockChannels, blockLength, false, true, false);
        audioBuffer.clear();
    }

    for (int channel = 0; channel < blockChannels; ++channel)
    {
        if (block.hasBeenCleared())
            audioBuffer.clear (channel, oldLength, numSamples);
        else
            audioBuffer.copyFrom (channel, oldLength, block, channel, startOffset, numSamples);
    }

    thumbnail->addBlock ((juce::int64) sampleNumberInSource, block, startOffset, numSamples);
    repaint();
}

// Leaves audioBuffer alone, so a save afterwards does not write the loaded file's audio. On false
// the thumbnail keeps its earlier picture, yet currentFile already names the new file and the
// script has been called.
bool VorelWaveform::loadFromFile (const juce::File& file)
{
    currentFile = file;
    std::unique_ptr<juce::AudioFormatReader> reader (canvasOwner.getCanvasAudioFormatManager().createReaderFor (file));

    // Told before it is known whether the file can be read at all.
    callMethod (sourceChangedMethod);

    if (reader == nullptr)
        return false;

    // The thumbnail owns the reader from here on. A random hash keeps the cache from answering
    // with an older picture, so a file that changed on disk is read again.
    thumbnail->setReader (reader.release(), juce::Random::getSystemRandom().nextInt64());
    repaint();
    return true;
}

// The absolute path is checked first because juce::File expects one; "drums.wav" is refused. When
// a check here fails, currentFile stays and no script is called, unlike a failure in the overload
// for files.
bool VorelWaveform::loadFromFile (const juce::String& path)
{
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path))
        return false;

    const juce::File file (path);

    if (! file.existsAsFile())
        return false;

    return loadFromFile (file);
}

// Like the setters below, writes only the property; the member that paint uses is updated in
// valueTreePropertyChanged.
void VorelWaveform::setVerticalZoomFactor (float zoom)
{
    setProperty (Ids::uiWaveFormVeritcalZoomFactor, zoom, false);
}

// Handling this change rebuilds the thumbnail and silences audioBuffer, so choose the resolution
// before supplying audio.
void VorelWaveform::setSourceSamplesPerThumbnailSample (int samples)
{
    setProperty (Ids::uiWaveformSourceSamplesPerThumbnailSample, samples, false);
}

void VorelWaveform::setStart (double seconds)
{
    setProperty (Ids::uiWaveFormDrawSecondsStart, seconds, false);
}

void VorelWaveform::setEnd (double seconds)
{
    setProperty (Ids::uiWaveFormDrawSecondsEnd, seconds, false);
}

// Zeroes the samples but keeps the buffer's channels and length; currentFile and sampleRate stay
// too.
void VorelWaveform::clear()
{
    audioBuffer.clear();
    thumbnail->clear();
}

int VorelWaveform::getNumChannels() const                  { return thumbnail->getNumChannels(); }
// A double holds whole numbers exactly only up to 2^53, so a larger hash comes back rounded.
double VorelWaveform::getHashCode() const                   { return (double) thumbnail->getHashCode(); }
float VorelWaveform::getApproximatePeak() const             { return thumbnail->getApproximatePeak(); }
double VorelWaveform::getNumSamplesFinished() const         { return (double) thumbnail->getNumSamplesFinished(); }
bool VorelWaveform::isFullyLoaded() const                   { return thumbnail->isFullyLoaded(); }
double VorelWaveform::getTotalLength() const                { return thumbnail->getTotalLength(); }
// Rounded to a whole number: a peak of 0.4 gives 0, a peak of 0.7 gives 1.
double VorelWaveform::getComponentMaxValue()                { return std::round (thumbnail->getApproximatePeak()); }

void VorelWaveform::getApproximateMinMax (double startTime, double endTime, int channel, float& minimum,
                                          float& maximum) const
{
    thumbnail->getApproximateMinMax (startTime, endTime, channel, minimum, maximum);
}

//==============================================================================
juce::Result VorelWaveform::saveToFile (const juce::File& file)
{
    auto& formats = canvasOwner.getCanvasAudioFormatManager();
    auto* format = formats.findFormatForFileExtension (file.getFileExtension());

    if (format == nullptr)
        return juce::Result::fail ("Can't find AudioFormat for the file: " + file.getFileName());

    // The channels of the buffer that is written (the thumbnail may show another number, and a
    // writer reads as many channels as it was made for); the framework's writers take at most 255.
    const int channels = audioBuffer.getNumChannels();
    // Built once here because three different checks below return it.
    const auto failedWriter = juce::Result::fail ("Can't create AudioFormatWriter sampleRate=" + juce::String (sampleRate)
                                                  + ", channels=" + juce::String (channels)
                                                  + ", bitsPerSample=32, qualityIndex=" + juce::String (qualityOptionIndex));

    if (channels <= 0 || channels > 255)
        return failedWriter;

    // Written beside the file and moved over it only when complete.
    juce::TemporaryFile temporary (file, juce::TemporaryFile::useHiddenFile);
    // Declared after the temporary file so that an early return closes the stream before the
    // temporary file is deleted; Windows does not delete a file that is open.
    auto stream = std::make_unique<juce::FileOutputStream> (temporary.getFile(), 32768);

    if (! stream->openedOk())
        return failedWriter;

    // The writer takes over the stream only when it is created. Until then the unique_ptr keeps
    // it, so a refused format, rate or bit depth leaks nothing.
    std::unique_ptr<juce::AudioFormatWriter> writer (format->createWriterFor (stream.get(), sampleRate, (unsigned int) channels,
                                                                              32, metadata, qualityOptionIndex));

    if (writer == nullptr)
        return failedWriter;

    stream.release();   // the writer owns it now

    const bool written = writer->writeFromAudioSampleBuffer (audioBuffer, 0, audioBuffer.getNumSamples());
    writer.reset();     // flushes and closes the file

    if (! written)
        return juce::Result::fail ("Can't write the audio to the file: " + file.getFullPathName());

    // Needs the writer gone already: otherwise unflushed audio would be missing from the moved
    // file.
    if (! temporary.overwriteTargetFileWithTemporary())
        return juce::Result::fail ("Can't replace the file: " + file.getFullPathName());

    return juce::Result::ok();
}

juce::PopupMenu VorelWaveform::getComponentPopupMenu()
{
    const bool loaded = thumbnail->isFullyLoaded();

    juce::PopupMenu menu;
    menu.addSectionHeader ("Waveform");
    // One id with two meanings, told apart by the loading state. handlePopupMenuResult asks for
    // that state again, so if loading ends while the menu is open, choosing "Stop loading" opens
    // the file chooser.
    menu.addItem (loadItem, loaded ? "Load from file" : "Stop loading");
    menu.addItem (editShapeItem, "Edit shape", loaded);
    menu.addItem (saveItem, "Save to file", loaded);
    return menu;
}

void VorelWaveform::handlePopupMenuResult (int itemId)
{
    const auto wildcard = canvasOwner.getCanvasAudioFormatManager().getWildcardForAllFormats();
    // Lives until the method returns, so it governs both file choosers below.
    const VorelDialogs::ScopedFileChooserKind kind (canvasOwner.getCanvasApplicationSettings());

    if (itemId == loadItem)
    {
        if (! thumbnail->isFullyLoaded())
        {
            thumbnail->clear();
            return;
        }

        const auto chosen = VorelDialogs::get().chooseFileToOpen ("Load a file", currentFile.getParentDirectory(), wildcard);

        if (chosen != juce::File())
            loadFromFile (chosen);
    }
    else if (itemId == editShapeItem)
    {
        VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, "WARNING", "Not implemented yet :(", "OK");
    }
    else if (itemId == saveItem)
    {
        const auto chosen = VorelDialogs::get().chooseFileToSave ("Save to an audio file", currentFile.getParentDirectory(),
                                                                 wildcard);

        if (chosen == juce::File())
            return;

        const auto result = saveToFile (chosen);

        if (result.failed())
            tellUser (result.getErrorMessage());
    }
}

void VorelWaveform::filesDropped (const juce::StringArray& files, int x, int y)
{
    // A script method that still exists replaces the built-in loading completely, even when it is
    // not valid and so is not called. Without one, a single dropped file is loaded and a drop of
    // several is ignored.
    if (auto* method = filesDroppedMethod.get())
    {
        if (method->isValid())
            if (auto* methods = canvasOwner.getCanvasMethodManager())
                methods->call (method, files, x, y);

        return;
    }

    if (files.size() == 1)
        loadFromFile (files[0]);
}

//==============================================================================
void VorelWaveform::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == thumbnail.get())
    {
        callMethod (thumbnailChangedMethod);
        repaint();
    }
}

void VorelWaveform::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Changes in child trees also arrive here; they are not passed on to the base class.
    if (tree != componentTree)
        return;

    const auto& value = tree.getProperty (property);

    if (property == Ids::uiWaveformBackgroundColour1 || property == Ids::uiWaveformBackgroundColour2
        || property == Ids::uiWaveformOutlineColour || property == Ids::uiWaveformColour
        || property == Ids::uiWaveformOutlineThickness)
    {
        repaint();
    }
    else if (property == Ids::uiWaveformSourceSamplesPerThumbnailSample)
    {
        makeThumbnail();
        thumbnail->clear();
        audioBuffer.clear();
        repaint();
    }
    else if (property == Ids::uiWaveFormDrawSecondsStart)
    {
        drawStart = finiteOr (value, 0.0);
        repaint();
    }
    else if (property == Ids::uiWaveFormDrawSecondsEnd)
    {
        drawEnd = finiteOr (value, 1.0);
        repaint();
    }
    else if (property == Ids::uiWaveFormVeritcalZoomFactor)
    {
        verticalZoom = finiteOr (value, 1.0);
        repaint();
    }
    else if (property == Ids::uiWaveFormThumbnailChangedCallback || property == Ids::uiWaveFormSourceChangedCallback
             || property == Ids::uiWaveFormFilesDroppedCallback)
    {
        const auto name = value.toString();

        // An empty name keeps the method set before and skips the layout and the base class below.
        if (name.isEmpty())
            return;

        auto* method = findMethod (name);

        if (property == Ids::uiWaveFormThumbnailChangedCallback)
            thumbnailChangedMethod = method;
        else if (property == Ids::uiWaveFormSourceChangedCallback)
            sourceChangedMethod = method;
        else
            filesDroppedMethod = method;
    }

    if (! restoring)
        resized();

    VorelComponent::valueTreePropertyChanged (tree, property);
}

void VorelWaveform::paint (juce::Graphics& g)
{
    const auto r = getUsableRect();
    const auto w = r.getWidth();
    const auto h = r.getHeight();

    // Both gradient points share the same x, so the colour runs from top to bottom. Sizes are held
    // at 0 or more because a very small component may leave a negative usable size.
    g.setGradientFill (juce::ColourGradient (colourFromText (componentTree.getProperty (Ids::uiWaveformBackgroundColour1).toString()),
                                             (float) (w / 2), 0.0f,
                                             colourFromText (componentTree.getProperty (Ids::uiWaveformBackgroundColour2).toString()),
                                             (float) (w / 2), (float) juce::jmax (0, h), false));
    g.fillRect (r.getX(), r.getY(), juce::jmax (0, w), juce::jmax (0, h));

    g.setColour (colourFromText (componentTree.getProperty (Ids::uiWaveformOutlineColour).toString()));
    g.drawRect (r, juce::jmax (0, (int) componentTree.getProperty (Ids::uiWaveformOutlineThickness)));

    g.setColour (colourFromText (componentTree.getProperty (Ids::uiWaveformColour).toString()));
    // A negative end means the end of the audio: with start 0.5, end -1 and 3 seconds of audio,
    // 0.5 to 3 seconds are drawn.
    thumbnail->drawChannels (g, r, drawStart, drawEnd < 0.0 ? thumbnail->getTotalLength() : drawEnd, (float) verticalZoom);
}
