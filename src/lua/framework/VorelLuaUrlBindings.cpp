// Script class of the framework's URL ("URL"). Reading a URL that is a local file reads the file;
// any other URL goes to the network with a bounded time to connect, so that a machine without a
// network (or a host that never answers) gives an empty result rather than a script that hangs.
// Runs on the thread that runs the script.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/framework/LMemoryBlock.h"

namespace
{
    using juce::URL;
    using juce::String;

    // Long enough for a real server, short enough for a script call.
    constexpr int connectionTimeOutMs = 3000;

    // The largest body a script reads into memory at once.
    constexpr juce::int64 maxBytes = 256 * 1024 * 1024;

    // The caller owns the stream and must test it for null, which stands for a file or connection
    // that could not be opened.
    std::unique_ptr<juce::InputStream> openStream (const URL& url, bool usePost)
    {
        // A local file is read directly, so neither the choice of POST nor the time-out plays a
        // part.
        if (url.isLocalFile())
            return url.getLocalFile().createInputStream();

        // Decides where the URL's parameters travel: in the body of a POST, or as part of the
        // address.
        const auto handling = usePost ? URL::ParameterHandling::inPostData : URL::ParameterHandling::inAddress;
        // The 3000 ms limit is for connecting; it does not bound how long the body then takes to
        // arrive.
        return url.createInputStream (URL::InputStreamOptions (handling).withConnectionTimeoutMs (connectionTimeOutMs));
    }

    // Shared by the text and the binary reader. When it returns false the target has not been
    // touched, because both refusals come before the output stream is made.
    bool readInto (const URL& url, bool usePost, juce::MemoryBlock& target)
    {
        auto in = openStream (url, usePost);

        if (in == nullptr)
            return false;

        // The length is negative when the source does not state it, and such a stream passes the
        // test below. A stated 300 MB (314572800) is refused against 268435456, while a body of
        // unknown length is cut off at that size by the copy.
        const auto size = in->getTotalLength();

        if (size > maxBytes)
            return false;

        // The flag appends to what the block holds; both callers pass an empty one. The stream
        // grows the block with room to spare and trims it to the written size when it is
        // destroyed, so the block is right only once this function has returned.
        juce::MemoryOutputStream out (target, true);
        out.writeFromInputStream (*in, maxBytes);
        // The number of bytes copied is not looked at: an empty body counts as success, and a
        // transfer that breaks off leaves what had arrived.
        return true;
    }

    // The bytes are taken as UTF-8. A script gets an empty string both for a failed read and for
    // an empty body, and cannot tell them apart here; readBinary reports the difference.
    String readText (const URL& url, bool usePost)
    {
        juce::MemoryBlock data;
        return readInto (url, usePost, data) ? data.toString() : String();
    }

    bool readBinary (const URL& url, juce::MemoryBlock& target, bool usePost)
    {
        // Reads into a block of its own first, so a failed read leaves the script's block as it
        // was. A successful one replaces its content and adds nothing to the old.
        juce::MemoryBlock data;

        if (! readInto (url, usePost, data))
            return false;

        target = std::move (data);
        return true;
    }

    String toString (const URL& u, bool withParameters)        { return u.toString (withParameters); }
    bool isWellFormed (const URL& u)                            { return u.isWellFormed(); }
    String domain (const URL& u)                                { return u.getDomain(); }
    String subPath (const URL& u, bool withParameters)          { return u.getSubPath (withParameters); }
    String scheme (const URL& u)                                { return u.getScheme(); }
    // This and the other "with" functions return a changed copy and leave the URL they are called
    // on alone, so a script must keep the result: u = u:withParameter ("a", "1").
    URL withNewSubPath (const URL& u, const String& p)          { return u.withNewSubPath (p); }
    URL withParameter (const URL& u, const String& n, const String& v) { return u.withParameter (n, v); }
    URL withFileToUpload (const URL& u, const String& n, const juce::File& f, const String& mime)
    {
        return u.withFileToUpload (n, f, mime);
    }
    URL withPostText (const URL& u, const String& d)                    { return u.withPOSTData (d); }
    URL withPostData (const URL& u, const juce::MemoryBlock& d)         { return u.withPOSTData (d); }
    String postData (const URL& u)                                      { return u.getPostData(); }
    bool launch (const URL& u, bool)                                    { return u.launchInDefaultBrowser(); }

    bool isWebsite (const String& s)                                    { return URL::isProbablyAWebsiteURL (s); }
    bool isEmail (const String& s)                                      { return URL::isProbablyAnEmailAddress (s); }
    String addEscapes (const String& s, bool isParameter, bool roundBrackets) { return URL::addEscapeChars (s, isParameter, roundBrackets); }
    String removeEscapes (const String& s)                              { return URL::removeEscapeChars (s); }
}

void VorelLuaManager::wrapURL (lua_State* L)
{
    using namespace luabind;

    // The two withPOSTData forms take the same number of arguments and are told apart by type:
    // text goes to withPostText, a memory block to withPostData.
    module (L)
    [
        class_<URL> ("URL")
            .def (constructor<const String&>())
            .def ("toString", &toString)
            .def ("isWellFormed", &isWellFormed)
            .def ("getDomain", &domain)
            .def ("getSubPath", &subPath)
            .def ("getScheme", &scheme)
            .def ("withNewSubPath", &withNewSubPath)
            .def ("withParameter", &withParameter)
            .def ("withFileToUpload", &withFileToUpload)
            .def ("withPOSTData", &withPostText)
            .def ("withPOSTData", &withPostData)
            .def ("getPostData", &postData)
            .def ("launchInDefaultBrowser", &launch)
            .def ("readEntireTextStream", &readText)
            .def ("readEntireBinaryStream", &readBinary)
            .def ("isProbablyAWebsiteURL", &isWebsite)
            .def ("isProbablyAnEmailAddress", &isEmail)
            .def ("addEscapeChars", &addEscapes)
            .def ("removeEscapeChars", &removeEscapes)
    ];
}
