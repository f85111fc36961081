-- Reopens the session that session.lua saved and prints the plug-in's
-- parameters as restored from its stored chunk.
-- Usage: ardour7-lua reload.lua <plugin-dir> <session-dir>

local pluginDir, sessionDir = arg[1], arg[2]

-- One result line, tab-separated, for the driver script to check.
local function emit(...)
  local fields = {}
  for k, v in ipairs({...}) do fields[k] = tostring(v) end
  print(table.concat(fields, "\t"))
end

ARDOUR.config():set_plugin_path_lxvst(pluginDir)
local backend = AudioEngine:set_backend("None (Dummy)", "", "")
assert(backend, "no dummy back end")
assert(AudioEngine:start(false) == 0, "engine did not start")

local session = load_session(sessionDir, "tanglo")
assert(session, "session did not load")
local track = session:route_by_name("Tone")
assert(not track:isnil(), "track missing")

local i = 0
while true do
  local proc = track:nth_plugin(i)
  if proc:isnil() then break end
  if proc:display_name() == "Tanglo" then
    for k = 0, 16 do
      emit("RESTORED", k, (ARDOUR.LuaAPI.get_processor_param(proc, k, true)))
    end
  end
  i = i + 1
end
AudioEngine:stop(false)
