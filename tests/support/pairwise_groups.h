#pragma once

#include <vector>

#include "hashing/file_item.h"

// Numbers the identical groups by comparing every two records, the plain
// quadratic way: the reference the fast marking must agree with, and its peer
// in the benchmark.
void pairwiseGroups(std::vector<FileItem>& items);
