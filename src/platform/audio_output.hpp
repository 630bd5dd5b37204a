#pragma once
// Whether the machine has a sound output the audio library can open. Asked
// once, before the first sound object: without a device every sound object
// the library makes prints an error block, so the client then makes none.

// True when an output device opens. The first call probes (the library's own
// complaints are kept off the terminal) and, without a device, says once on
// the error stream that sound is off; later calls return the same answer.
bool audioOutputAvailable();
