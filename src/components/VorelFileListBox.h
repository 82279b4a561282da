#pragma once

#include "components/VorelComponent.h"

class VorelFileTreeComponent;

// A browser of the file system (uiFileListBox): a tree of folders and files under uiFileListCurrentRoot,
// scanned on a thread of its own. Clicks and double clicks on a file reach the script methods the
// tree names; it does not drive its modulator's value. Message thread, except the scan.
class VorelFileListBox : public VorelComponent,
                         public juce::FileBrowserListener
{
public:
    // The framework's look, kept apart so that setting it again makes the tree take new fonts.
    class VorelFileListBoxLF : public juce::LookAndFeel_V2
    {
    public:
        explicit VorelFileListBoxLF (VorelFileListBox& ownerToUse) : owner (ownerToUse) {}

    private:
        [[maybe_unused]] VorelFileListBox& owner;
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelFileListBoxLF)
    };

    VorelFileListBox (VorelModulator& owner, VorelCanvasOwner& canvasOwner);
    ~VorelFileListBox() override;

    void setComponentValue (double newValue, bool sendChangeMessage) override;
    double getComponentValue() override                     { return 1.0; }
    double getComponentMaxValue() override;
    int getComponentMidiValue() override                    { return 1; }
    juce::String getComponentText() override;
    void customLookAndFeelChanged (juce::LookAndFeel_V2*) override {}

    void paint (juce::Graphics&) override                   {}
    void resized() override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    //==============================================================================
    void selectionChanged() override                        {}
    void fileClicked (const juce::File& file, const juce::MouseEvent&) override;
    void fileDoubleClicked (const juce::File& file) override;
    void browserRootChanged (const juce::File&) override    {}

    //==============================================================================
    // The script members, on the tree.
    int getNumSelectedFiles() const;
    juce::File getSelectedFile (int index) const;
    void deselectAllFiles();
    void scrollToTop();
    void setSelectedFile (const juce::File& file);
    // Scans the folder again and rebuilds the tree.
    void refresh();

    // The folder the tree shows at its root.
    juce::File getRoot() const                              { return directoryList->getDirectory(); }
    // uiFileListBoxOutline, kept within what a component can show.
    int getOutlineThickness() const;
    // The outermost folder above the user's home folder.
    static juce::File getStartingFolder();

    VorelFileTreeComponent& getTree()                       { return *tree; }
    juce::DirectoryContentsList& getDirectoryList()         { return *directoryList; }

private:
    void insetTree();
    void applyScrollBarColours();
    void callFileMethod (const juce::WeakReference<VorelLuaMethod>& method, const juce::File& file);

    juce::TimeSliceThread scanThread { "VOREL FILE LIST BOX THREAD" };
    VorelFileListBoxLF lookAndFeel { *this };
    std::unique_ptr<juce::DirectoryContentsList> directoryList;
    std::unique_ptr<VorelFileTreeComponent> tree;
    juce::WeakReference<VorelLuaMethod> fileClickedMethod, fileDoubleClickedMethod;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelFileListBox)
};
