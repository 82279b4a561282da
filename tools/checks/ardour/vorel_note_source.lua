ardour { ["type"] = "dsp", name = "Vorel note source", category = "Utility", license = "MIT", author = "Vorel",
         description = "Sends one note-on in every cycle, for the plug-in check" }

function dsp_ioconfig ()
    return { { midi_in = 1, midi_out = 1, audio_in = 0, audio_out = 0 } }
end

function dsp_run (_, _, n_samples)
    midiout[1] = { time = 1, data = { 0x92, 60, 100 } }
end
