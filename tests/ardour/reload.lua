-- Reopens the session that session.lua saved and prints the plug-in's
-- parameters as restored from its stored chunk.
-- Usage: ardour7-lua reload.lua <plugin-dir> <session-dir>

local pluginDir, sessionDir = arg[1], arg[2]

dofile(debug.getinfo(1, "S").source:sub(2):match("(.*/)") .. "common.lua")
startEngine(pluginDir)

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
