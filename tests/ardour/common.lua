-- Shared by the Ardour driver scripts: result lines and the headless engine.

-- One result line, tab-separated, for the driver script to check.
function emit(...)
  local fields = {}
  for k, v in ipairs({...}) do fields[k] = tostring(v) end
  print(table.concat(fields, "\t"))
end

-- Plug-ins from pluginDir only, on Ardour's dummy audio back end (no sound card, no JACK).
function startEngine(pluginDir)
  ARDOUR.config():set_plugin_path_lxvst(pluginDir)
  local backend = AudioEngine:set_backend("None (Dummy)", "", "")
  assert(backend, "no dummy back end")
  backend:set_sample_rate(48000)
  backend:set_buffer_size(512)
  assert(AudioEngine:start(false) == 0, "engine did not start")
end
