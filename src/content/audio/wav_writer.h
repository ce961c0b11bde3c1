#pragma once
// Writes a clip as a 16-bit PCM WAV file, to listen to the synthesiser's output.

#include <string>

#include "platform/audio/audio.h"

// False when the clip has no sensible format or the file cannot be written. A last
// partial frame is left out.
bool WriteWav(const SoundClip& clip, const std::string& path);
