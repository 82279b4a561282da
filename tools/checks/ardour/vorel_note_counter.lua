ardour { ["type"] = "dsp", name = "Vorel note counter", category = "Utility", license = "MIT", author = "Vorel",
         description = "Counts the MIDI events that reach it, for the plug-in check" }

function dsp_ioconfig ()
    return { { midi_in = 1, midi_out = 1, audio_in = -1, audio_out = -1 } }
end

function dsp_init (rate)
    self:shmem ():allocate (1)
    self:shmem ():clear ()
end

function dsp_run (_, _, n_samples)
    local count = self:shmem ():to_int (0):array ()
    for _, _ in ipairs (midiin) do count[1] = count[1] + 1 end
end
