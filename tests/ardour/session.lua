-- Drives the plug-in inside a headless Ardour session (dummy audio back end):
-- loads it, renders a test tone through it, sets a parameter, lists the
-- programs, and saves the session so that the plug-in's chunk is stored.
-- Usage: ardour7-lua session.lua <plugin-dir> <session-dir>

local pluginDir, sessionDir = arg[1], arg[2]

dofile(debug.getinfo(1, "S").source:sub(2):match("(.*/)") .. "common.lua")
startEngine(pluginDir)

local session = create_session(sessionDir, "tanglo", 48000)
assert(session, "no session")

local tracks = session:new_audio_track(1, 2, nil, 1, "Tone", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
local track = tracks:front()

-- Ardour's own sine generator in front of the plug-in: 441 Hz at -12 dBFS.
local tone = ARDOUR.LuaAPI.new_luaproc(session, "SinGen")
assert(not tone:isnil(), "no tone source")
ARDOUR.LuaAPI.set_processor_param(tone, 0, 441)
ARDOUR.LuaAPI.set_processor_param(tone, 1, -12)
track:add_processor_by_index(tone, 0, nil, true)

local plugin = ARDOUR.LuaAPI.new_plugin(session, "Tanglo", ARDOUR.PluginType.LXVST, "")
assert(not plugin:isnil(), "Tanglo not found")
track:add_processor_by_index(plugin, 1, nil, true)

local insert = plugin:to_insert()
local p = insert:plugin(0)
emit("NAME", p:name())
emit("MAKER", p:maker())
emit("UNIQUE_ID", p:unique_id())
emit("PARAMETERS", p:parameter_count())
for i = 0, p:parameter_count() - 1 do
  local _, t = p:get_parameter_descriptor(i, ARDOUR.ParameterDescriptor())
  emit("PARAM", i, t[2].label, (ARDOUR.LuaAPI.get_processor_param(plugin, i, true)))
end

for preset in p:get_info():get_presets(false):iter() do
  emit("PROGRAM", preset.label)
end

ARDOUR.LuaAPI.set_processor_param(plugin, 10, 0.25)
emit("DECAY_SET", (ARDOUR.LuaAPI.get_processor_param(plugin, 10, true)))

-- Play for a while and read the track's output meter behind the plug-in.
session:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
ARDOUR.LuaAPI.usleep(1500000)
for c = 0, 1 do
  emit("OUTPUT_PEAK_DB", c, track:peak_meter():meter_level(c, ARDOUR.MeterType.MeterPeak))
end
session:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
ARDOUR.LuaAPI.usleep(200000)

session:save_state("", false, false, false, false, false)
emit("SAVED")
AudioEngine:stop(false)
