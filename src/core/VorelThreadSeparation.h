#pragma once

#include <cstddef>

// How far apart the fields of one object that different threads keep to themselves must lie so
// that neither thread takes the other's cache lines: two 64-byte lines, since the processor's
// prefetcher fetches lines in aligned pairs, and a line one thread reads would otherwise bring its
// neighbour, which the other thread writes next, over to its core.
constexpr std::size_t vorelThreadSeparation = 128;
