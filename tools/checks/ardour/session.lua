-- Drives the plug-in in a headless Ardour session (Dummy back-end). The step comes from the
-- environment: "discover" only starts a session so that Ardour notes the plug-in, "create" makes the session with a MIDI track that runs a note source, Mirovo and a
-- counter, "thru" reloads it after the check put a passing panel into Mirovo's state, "reload"
-- opens it once more. Every result is printed as a line "VOREL <what> <value>".
local step = os.getenv ("VOREL_STEP")
local folder = os.getenv ("VOREL_SESSION")

function report (what, value) print ("VOREL " .. what .. " " .. tostring (value)) io.stdout:flush () end

AudioEngine:set_backend ("None (Dummy)", "", "")

if step == "discover" then
    create_session (folder .. "-discover", "discover", 48000)
    close_session ()
    return
end

local s

if step == "create" then
    s = create_session (folder, "check", 48000)
    local tracks = s:new_midi_track (ARDOUR.ChanCount (ARDOUR.DataType ("midi"), 1), ARDOUR.ChanCount (ARDOUR.DataType ("audio"), 2),
                                     true, ARDOUR.PluginInfo (), nil, nil, 1, "check", ARDOUR.PresentationInfo.max_order,
                                     ARDOUR.TrackMode.Normal, true, false)
    local track = tracks:front ()
    local plugin = ARDOUR.LuaAPI.new_plugin (s, os.getenv ("VOREL_PLUGIN"), ARDOUR.PluginType.LXVST, "")
    report ("plugin-found", not plugin:isnil ())
    track:add_processor_by_index (ARDOUR.LuaAPI.new_luaproc (s, "Vorel note source"), 0, nil, true)
    track:add_processor_by_index (plugin, 1, nil, true)
    track:add_processor_by_index (ARDOUR.LuaAPI.new_luaproc (s, "Vorel note counter"), 2, nil, true)
else
    s = load_session (folder, "check")
end

report ("session", s ~= nil)

local track = nil
for r in s:get_routes ():iter () do
    if not r:to_track ():isnil () then track = r end
end

local mirovo = track:nth_plugin (1)
local counter = track:nth_plugin (2)
local plugin = mirovo:to_insert ():plugin (0)
report ("name", plugin:name ())
report ("parameters", plugin:parameter_count ())

ARDOUR.LuaAPI.usleep (1000000)
report ("midi-through", counter:to_insert ():plugin (0):to_luaproc ():shmem ():to_int (0):array ()[1])

if step == "thru" then
    report ("parameter-5-name", plugin:parameter_label (5))
    ARDOUR.LuaAPI.set_processor_param (mirovo, 5, 0.25)
    ARDOUR.LuaAPI.usleep (200000)
end

if step ~= "create" then
    report ("parameter-5", string.format ("%.3f", ARDOUR.LuaAPI.get_processor_param (mirovo, 5, true)))
end

s:save_state ("", false, false, false, false, false)
report ("saved", true)
close_session ()
