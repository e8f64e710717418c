// Where a setup archive's member stream is cut into volumes. Every volume
// but the last must end inside a member's stored data: the reader reads the
// next entry header raw, and a volume that ended on a member boundary would
// look like the end of the archive.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace mfarc {

// One piece of the member stream: an entry header (never cut) or stored data.
struct StreamItem {
    size_t size;
    bool data;
};

// The stream offsets at which volumes 2, 3, ... start, for volumes of at most
// capacity bytes of stream each (0: one volume); nothing when no cut can be
// placed inside stored data.
std::optional<std::vector<size_t>> PlaceCuts(const std::vector<StreamItem>& items, size_t capacity);

}  // namespace mfarc
